#include <cstdio>

int main()
{
    std::printf("%s %s\n", RIDDLES_NAME, RIDDLES_VERSION);
    return 0;
}
