// How long one frame of a popup's entrance takes to draw: a normal ContentPopup (the
// 318 × 450 paper card with its media, icon, title, message, close button and a button
// action, over the dimmed screen) halfway through its scale transition (card at 0.9,
// popup at half opacity) above a screen with a full-screen paper background, on a
// 390 × 844-point window at scale 2 (780 × 1688 pixels), one thread. Time stands still
// on a virtual clock, so every iteration draws the same mid-transition frame, as the
// window backend draws each frame of the animation. Goal: at most 4 ms.
//
//   RIDDLES_RESOURCES=Resources taskset -c 2 build/release/bench/PopupFrameBenchmark

#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/app/WindowSurface.hpp"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// How far into the entrance the frame is drawn; no popup at all for the screen alone.
enum class Moment { screenOnly, halfwayIn, shown };

void popupFrames(benchmark::State& state, Moment moment)
{
    DeviceProfile::setCurrent(DeviceProfile {});
    auto clock = std::make_shared<VirtualClock>();
    RunLoop& loop = RunLoop::main();
    loop.resetForTesting(clock);
    loop.bindToCurrentThread();

    auto window = UIWindow::create(CGRect::fromXYWH(0, 0, 390, 844));
    auto screen = BaseViewController::create(Background::image(ImageAsset { "canvas" }.image()));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    loop.runUntilIdle();

    auto button = makeImageButton({ .title = "Skip", .titleColor = UIColor::black(), .font = UIFont::systemFont(24) });
    button->setBackgroundImage(ImageAsset { "green_button" }.image(), UIControl::State::normal);
    auto popup = ContentPopup::create({ .media = ImageAsset { "yellow_pencil" }.image(),
                                          .icon = ImageAsset { "play_icon" }.image(),
                                          .action = ContentPopup::ButtonAction { button },
                                          .title = "Skip this riddle?",
                                          .message = "Skipping costs two hints. The riddle stays open in the gallery." },
        { .closable = true, .autoDismissable = true }, nullptr);
    if (moment != Moment::screenOnly) {
        screen->present(popup, true);
        loop.runUntilIdle();
        clock->advanceTo(deadlineAfter(clock->now(), durationFromSeconds(moment == Moment::halfwayIn ? 0.175 / 2 : 1)));
        loop.runUntilIdle();
    }

    WindowSurface surface(780, 1688, 2);
    for (auto _ : state) {
        surface.draw(*window);
        benchmark::DoNotOptimize(surface.data());
    }
    if (moment != Moment::screenOnly) {
        state.counters["opacity"] = popup->view()->layer().presentation(clock->now()).opacity;
        state.counters["cardScale"] = popup->canvasView()->layer().presentation(clock->now()).transform.a;
    }
}

void BM_PopupFrameHalfwayIn(benchmark::State& state) { popupFrames(state, Moment::halfwayIn); }
BENCHMARK(BM_PopupFrameHalfwayIn)->Unit(benchmark::kMillisecond);

// The parts alone, to see where the time goes: the screen under the popup, and the popup
// at rest once its entrance has ended.
void BM_PaperScreenAlone(benchmark::State& state) { popupFrames(state, Moment::screenOnly); }
BENCHMARK(BM_PaperScreenAlone)->Unit(benchmark::kMillisecond);
void BM_PopupFrameShown(benchmark::State& state) { popupFrames(state, Moment::shown); }
BENCHMARK(BM_PopupFrameShown)->Unit(benchmark::kMillisecond);

} // namespace
