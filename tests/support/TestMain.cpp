#include <cstdlib>
#include <gtest/gtest.h>

// Fontconfig, Pango, GLib and friends keep process-wide caches that they never free; the
// leak checker would report them at exit. Leaks of our own objects are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libcairo.so\n"
           "leak:librsvg-2.so\n";
}

int main(int argc, char** argv)
{
    // Mark the process as a test host, as the game's start-up and tweaks expect.
    setenv("XCTestConfigurationFilePath", "", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
