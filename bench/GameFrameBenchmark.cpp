// How long one frame of the game screen takes while the player draws: the real game scene
// in its banner scene on a navigation stack, as the gallery opens it, on a 390 × 844-point
// window at scale 2 (780 × 1688 pixels), one thread. The level is the fourth, a picture
// riddle (a doodle answer under an expression picture), with 50 finished strokes on the
// canvas. Each iteration adds one touch to the stroke in progress, runs the main loop and
// draws the window (what changed since the last frame), as the SDL window does for a frame; the virtual clock moves a
// sixtieth of a second per frame, so the toolbar's beat runs as it would. Every 100 touches
// the stroke is lifted and the sketch put back to 50 strokes, outside the timing, so the
// stroke in progress stays between 1 and 100 points long. Goal: at most 4 ms a frame
// (median and p99, reported as counters next to the mean, with the medians of the touch's
// handling and of the drawing apart).
//
// Also measured: the same frames with the finished strokes drawn again every frame (each
// by its own view, as before they were kept in one bitmap), and a frame of the win popup
// over the game, its confetti falling.
//
//   RIDDLES_RESOURCES=Resources taskset -c 2 build/release/bench/GameFrameBenchmark

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/View/CanvasView.hpp"
#include "Sources/Scenes/Banner/AdsBannerScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Scenes/Game/GameViewModel.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/app/WindowSurface.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace platform;

namespace {

constexpr int finishedStrokes = 50;
constexpr int touchesPerStroke = 100;
constexpr double frameSeconds = 1.0 / 60;

enum class FinishedStrokes { cached, redrawnEachFrame };

// The game of the fourth level on the window, with the clock under the benchmark's hand.
class GameFrame {
public:
    GameFrame()
    {
        DeviceProfile::setCurrent(DeviceProfile {});
        loop_.resetForTesting(clock_);
        loop_.bindToCurrentThread();
        AppWorld& world = AppWorld::shared();
        world.date = [clock = clock_] { return Date::fromTimeIntervalSince1970(std::chrono::duration<double>(clock->now().time_since_epoch()).count()); };
        world.settings.app->riddles = Riddles::States {};

        riddle_ = world.riddles.all()->at(3);
        screen_ = GameViewController::create(GameViewModel::create(riddle_));
        scene_ = GameScene::create(screen_);
        auto banner = AdsBannerScene::create(scene_, Background::image(ImageAsset { "paper_texture" }.image()));
        window_->setRootViewController(BaseNavigationController::create({ banner }));
        window_->makeKeyAndVisible();
        advance(1);
        const CGRect canvas = screen_->canvasView()->contentView()->convertRectTo(screen_->canvasView()->contentView()->bounds(), nullptr);
        area_ = canvas.insetBy(20, 20);
    }

    // The sketch back to `finishedStrokes` wavy strokes of 30 points each, spread over the
    // canvas, then a new stroke begun.
    void resetSketch(FinishedStrokes finished)
    {
        screen_->sketchViewController()->clear();
        for (int s = 0; s < finishedStrokes; ++s) {
            const double x0 = area_.minX() + std::fmod(s * 37.0, area_.width() - 120);
            const double y0 = area_.minY() + std::fmod(s * 53.0, area_.height() - 120);
            const double angle = s * 0.7;
            for (int i = 0; i < 30; ++i) {
                const double along = i * 4.0, across = 8 * std::sin(i * 0.5 + s);
                const CGPoint point { x0 + 60 + along * std::cos(angle) - across * std::sin(angle),
                    y0 + 60 + along * std::sin(angle) + across * std::cos(angle) };
                touch(i == 0 ? UITouch::Phase::began : i == 29 ? UITouch::Phase::ended : UITouch::Phase::moved, point);
            }
        }
        if (finished == FinishedStrokes::redrawnEachFrame) {
            for (const auto& view : screen_->sketchViewController()->shapesViews())
                view->setHidden(false);
            screen_->sketchViewController()->view()->layer().setContents(std::nullopt);
        }
        step_ = 0;
        touch(UITouch::Phase::began, nextPoint());
    }

    // One frame: a touch of the stroke in progress, the loop, the window drawn.
    void frame()
    {
        const auto start = std::chrono::steady_clock::now();
        touch(UITouch::Phase::moved, nextPoint());
        const auto touched = std::chrono::steady_clock::now();
        surface_.draw(*window_);
        benchmark::DoNotOptimize(surface_.data());
        touchMilliseconds.push_back(std::chrono::duration<double, std::milli>(touched - start).count());
        drawMilliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - touched).count());
    }
    // Each frame's two parts: handling the touch (with the loop), drawing the window.
    std::vector<double> touchMilliseconds, drawMilliseconds;
    // A frame with nothing touched: the clock moves and the window is drawn.
    void stillFrame()
    {
        advance(frameSeconds);
        surface_.draw(*window_);
        benchmark::DoNotOptimize(surface_.data());
    }
    void endStroke() { touch(UITouch::Phase::ended, currentPoint()); }

    // The riddle solved and the win popup's entrance over; the window has drawn it, as the
    // game's window draws every frame of the entrance.
    void solve()
    {
        scene_->didSolve(riddle_);
        advance(1);
        surface_.draw(*window_);
    }
    bool showsWinPopup() const { return scene_->winViewController() != nullptr; }
    // The pixels the last frame cleared and drew again.
    long long redrawnPixels() const { return surface_.redrawnArea().area(); }

private:
    void advance(double seconds)
    {
        const auto target = deadlineAfter(clock_->now(), durationFromSeconds(seconds));
        loop_.runUntilIdle();
        while (auto next = loop_.nextDeadline()) {
            if (*next > target)
                break;
            clock_->advanceTo(*next);
            loop_.runUntilIdle();
        }
        clock_->advanceTo(target);
        loop_.runUntilIdle();
    }
    void touch(UITouch::Phase phase, CGPoint point)
    {
        advance(frameSeconds);
        window_->sendTouch(phase, point);
        loop_.runUntilIdle();
        last_ = point;
    }
    // Round and round a circle in the middle of the canvas, 3 points a touch.
    CGPoint nextPoint()
    {
        ++step_;
        return currentPoint();
    }
    CGPoint currentPoint() const
    {
        const double radius = std::min(area_.width(), area_.height()) / 3;
        const double angle = step_ * 3.0 / radius;
        return { area_.midX() + radius * std::cos(angle), area_.midY() + radius * std::sin(angle) };
    }

    std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>();
    RunLoop& loop_ = RunLoop::main();
    std::shared_ptr<UIWindow> window_ = UIWindow::create(CGRect::fromXYWH(0, 0, 390, 844));
    WindowSurface surface_ { 780, 1688, 2 };
    Riddle riddle_;
    std::shared_ptr<GameViewController> screen_;
    std::shared_ptr<GameScene> scene_;
    CGRect area_;
    CGPoint last_;
    int step_ = 0;
};

// Median and 99th percentile of the frames, in milliseconds, as counters.
void report(benchmark::State& state, std::vector<double>& milliseconds)
{
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    auto at = [&](double fraction) {
        return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(fraction * milliseconds.size()))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["frames"] = static_cast<double>(milliseconds.size());
}

void drawingFrames(benchmark::State& state, FinishedStrokes finished)
{
    GameFrame game;
    game.resetSketch(finished);
    std::vector<double> milliseconds;
    int touches = 0;
    for (auto _ : state) {
        if (++touches > touchesPerStroke) {
            state.PauseTiming();
            game.endStroke();
            game.resetSketch(finished);
            touches = 1;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        game.frame();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, milliseconds);
    std::sort(game.touchMilliseconds.begin(), game.touchMilliseconds.end());
    std::sort(game.drawMilliseconds.begin(), game.drawMilliseconds.end());
    if (!game.touchMilliseconds.empty()) {
        state.counters["touch_median_ms"] = game.touchMilliseconds[game.touchMilliseconds.size() / 2];
        state.counters["draw_median_ms"] = game.drawMilliseconds[game.drawMilliseconds.size() / 2];
    }
}

void BM_GameFrameWhileDrawingOver50Strokes(benchmark::State& state) { drawingFrames(state, FinishedStrokes::cached); }
BENCHMARK(BM_GameFrameWhileDrawingOver50Strokes)->Unit(benchmark::kMillisecond);

void BM_GameFrameWhileDrawingOver50StrokesRedrawnEachFrame(benchmark::State& state)
{
    drawingFrames(state, FinishedStrokes::redrawnEachFrame);
}
BENCHMARK(BM_GameFrameWhileDrawingOver50StrokesRedrawnEachFrame)->Unit(benchmark::kMillisecond);

// The win popup over the game, its entrance over, the confetti falling: the clock moves a
// frame's time and the window is drawn.
void BM_WinPopupFrameWithConfetti(benchmark::State& state)
{
    GameFrame game;
    game.solve();
    if (!game.showsWinPopup()) {
        state.SkipWithError("the win popup did not show");
        return;
    }
    std::vector<double> milliseconds;
    std::vector<long long> redrawn;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.stillFrame();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        redrawn.push_back(game.redrawnPixels());
    }
    report(state, milliseconds);
    // What the time is spent on: the area drawn again, which follows the confetti's and the
    // doodles' ink.
    if (!redrawn.empty()) {
        std::sort(redrawn.begin(), redrawn.end());
        state.counters["median_redrawn_px"] = static_cast<double>(redrawn[redrawn.size() / 2]);
    }
}
BENCHMARK(BM_WinPopupFrameWithConfetti)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The game's stores and sounds stay out of the user's own: settings in a folder of
    // their own, sound to SDL's silent driver.
    char folder[] = "/tmp/riddles-game-frame-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    for (const char* variable : { "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME" })
        setenv(variable, folder, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
