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

// One server for each desktop scale, started on first use: at 1 a screen of 1024 × 1024, at
// 2 one of 2048 × 2048, where the window opens at two pixels per point.
XvfbServer& launchBenchmarkServer(int desktopScale = 1);
// The game on that scale's server, the desktop's scale given as GDK_SCALE; the script's
// points are the window's points.
GameWindow::Launch launchBenchmarkGame(const std::filesystem::path& home, Renderer renderer, int desktopScale = 1);
