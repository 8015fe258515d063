#include "Sources/App/AppDelegate.hpp"
#include "Sources/Common/Model/Classification/Classifier.hpp"
#include "Sources/Generated/ResourceCheck.hpp"
#include "platform/ui/sdl/UIApplicationMain.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // A missing or broken resource ends the program here, with one message naming it,
    // rather than on the first screen or at the first answer check.
    ResourceCheck::requireResourceRoot();
    if (auto problem = ClassifierModels::loadSharedAtStartUp()) {
        std::fprintf(stderr, "riddles: %s\n", problem->c_str());
        return EXIT_FAILURE;
    }
    return platform::UIApplicationMain(argc, argv, std::make_shared<AppDelegate>());
}
