#include "platform/foundation/RecordingURLOpener.hpp"
#include "tests/support/TemporaryDirectory.hpp"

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
           "leak:librsvg-2.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    // Mark the process as a test host, as the game's start-up and tweaks expect.
    setenv("XCTestConfigurationFilePath", "", 0);
    // Keep every store, cache and data file of the run in a folder of its own, so that no
    // test reads or writes the real user's settings.
    TemporaryDirectory home;
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    // Sound goes to SDL's silent driver, so no test needs a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Links "opened" by tests are only recorded; no browser starts.
    platform::URLOpener::setShared(std::make_shared<platform::RecordingURLOpener>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
