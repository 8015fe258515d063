#pragma once

// The game's release executable as the window benchmarks start it (LaunchBenchmark.cpp,
// LevelRunBenchmark.cpp): on one Xvfb server for the whole run, in a given home, with SDL's
// silent audio driver and no session bus.

#include "tests/support/GameWindow.hpp"
#include "tests/support/XvfbServer.hpp"

#include <filesystem>

// The renderer SDL picks (on Xvfb, OpenGL through Mesa's software rasteriser), or SDL's own
// software renderer.
enum class Renderer { sdlChoice, software };

XvfbServer& launchBenchmarkServer();
GameWindow::Launch launchBenchmarkGame(const std::filesystem::path& home, Renderer renderer);
