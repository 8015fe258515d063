#pragma once

// The game's release executable as the window benchmarks start it (LaunchBenchmark.cpp,
// LevelRunBenchmark.cpp): on one Xvfb server for the whole run, in a given home, with SDL's
// silent audio driver and no session bus.

#include "tests/support/GameWindow.hpp"
#include "tests/support/XvfbServer.hpp"

#include <filesystem>

// The renderer the game picks (SDL's software renderer), or SDL's OpenGL renderer chosen
// through SDL_RENDER_DRIVER (on Xvfb, Mesa's software rasteriser), which SDL would pick on its own.
enum class Renderer { gameDefault, openGL };

XvfbServer& launchBenchmarkServer();
GameWindow::Launch launchBenchmarkGame(const std::filesystem::path& home, Renderer renderer);
