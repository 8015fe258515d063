#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"

#include <cstdio>

int main()
{
    // The string tables first: the catalogue reads its questions from them.
    ResourceCheck::requireResourceRoot();
    ResourceCheck::requireResourceRoot(ResourceCheck::imageFiles(Riddles::pictureNames()));
    std::printf("%s %s\n", RIDDLES_NAME, RIDDLES_VERSION);
    return 0;
}
