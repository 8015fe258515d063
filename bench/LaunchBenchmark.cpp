// The game as a player starts it: the release executable in its window on an Xvfb server
// that the benchmark starts, played through the X server (tests/support/GameWindow).
//
//   firstFrame/firstLaunch, firstFrame/returningPlayer: from the exec to the first frame
//   on the X server (the window stops showing the root's weave), with an empty home and
//   with the home a first game left after consent; ten runs each, the median is the
//   figure (goal ≤ 250 ms).
//   peakMemory/consentGalleryAnd20Levels (LevelRunBenchmark.cpp): the game's peak resident
//   memory over consent, the gallery and the first 20 levels won in a row (goal ≤ 150 MB).
//
// The game runs with SDL's silent audio driver and no session bus, as in the end-to-end
// test. Run from the release build:
//
//   build/release/bench/LaunchBenchmark

#include "bench/GameLaunch.hpp"
#include "tests/support/GameScript.hpp"
#include "tests/support/GameWindow.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/XvfbServer.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

using namespace GameScript;

XvfbServer& launchBenchmarkServer(int desktopScale)
{
    if (desktopScale == 2) {
        static XvfbServer doubled(XvfbServer::Screen { 2048, 2048 });
        return doubled;
    }
    static XvfbServer server;
    return server;
}

GameWindow::Launch launchBenchmarkGame(const std::filesystem::path& home, Renderer renderer, int desktopScale)
{
    const char* resources = std::getenv("RIDDLES_RESOURCES");
    GameWindow::Launch launch { RIDDLES_GAME_EXECUTABLE, launchBenchmarkServer(desktopScale).display(), home,
        { { "RIDDLES_RESOURCES", resources ? resources : RIDDLES_SHIPPED_RESOURCES }, { "SDL_AUDIODRIVER", "dummy" },
            // Only the sanitizer build reads it: its leak report at exit is the libraries' caches.
            { "ASAN_OPTIONS", "detect_leaks=0" } },
        {}, desktopScale };
    if (desktopScale != 1)
        launch.environment["GDK_SCALE"] = std::to_string(desktopScale);
    if (renderer == Renderer::openGL)
        launch.environment["SDL_RENDER_DRIVER"] = "opengl";
    return launch;
}

namespace {


// A home after one first game: consent agreed and the notification question answered,
// then the window closed. Made once; none, with the reason, when that game failed.
const std::filesystem::path* returningHome(std::string& error)
{
    static TemporaryDirectory home;
    static std::string failure = [] {
        std::string reason;
        auto game = GameWindow::start(launchBenchmarkGame(home.path(), Renderer::gameDefault), reason);
        if (!game || !game->waitForWindow(std::chrono::seconds(30)))
            return reason.empty() ? std::string("no window") : reason;
        if (!passConsent(*game, reason))
            return reason;
        game->requestClose();
        return game->waitForExit(std::chrono::seconds(30)) == 0 ? std::string() : std::string("the first game did not end cleanly");
    }();
    error = failure;
    return failure.empty() ? &home.path() : nullptr;
}

enum class Player { firstLaunch, returning };

void firstFrame(benchmark::State& state, Player player, Renderer renderer)
{
    if (launchBenchmarkServer().display().empty()) {
        state.SkipWithError(launchBenchmarkServer().error().c_str());
        return;
    }
    std::string error;
    const std::filesystem::path* kept = player == Player::returning ? returningHome(error) : nullptr;
    if (player == Player::returning && !kept) {
        state.SkipWithError(("no returning player: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        TemporaryDirectory home;
        if (kept)
            std::filesystem::copy(*kept, home.path(), std::filesystem::copy_options::recursive);
        auto game = GameWindow::start(launchBenchmarkGame(home.path(), renderer), error);
        if (!game || !game->waitForWindow(std::chrono::seconds(30))) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        const auto deadline = GameWindow::Clock::now() + std::chrono::seconds(30);
        while (!game->hasDrawn() && GameWindow::Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (!game->hasDrawn()) {
            state.SkipWithError("no frame within 30 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(GameWindow::Clock::now() - game->startTime()).count());
        // The game's own work until then, apart from waiting for the machine's other work.
        state.counters["game_cpu_ms"] = game->processorSeconds().value_or(0) * 1000;
    }
}

} // namespace

#define RIDDLES_FIRST_FRAME(name, player, renderer)                                                                     \
    BENCHMARK_CAPTURE(firstFrame, player##renderer, Player::player, Renderer::renderer)                                  \
        ->Name(name)                                                                                                    \
        ->UseManualTime()                                                                                               \
        ->Iterations(1)                                                                                                 \
        ->Repetitions(10)                                                                                               \
        ->ReportAggregatesOnly(true)                                                                                    \
        ->Unit(benchmark::kMillisecond)
RIDDLES_FIRST_FRAME("firstFrame/firstLaunch", firstLaunch, gameDefault);
RIDDLES_FIRST_FRAME("firstFrame/returningPlayer", returning, gameDefault);
RIDDLES_FIRST_FRAME("firstFrame/firstLaunch/openGLRenderer", firstLaunch, openGL);
RIDDLES_FIRST_FRAME("firstFrame/returningPlayer/openGLRenderer", returning, openGL);

BENCHMARK_MAIN();
