#include "Sources/Catalogue/Assets/ResourceCheck.hpp"

#include <cstdio>

int main()
{
    ResourceCheck::requireResourceRoot();
    std::printf("%s %s\n", RIDDLES_NAME, RIDDLES_VERSION);
    return 0;
}
