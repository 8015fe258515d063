/*
 * Plays a small fixture animation of a sliding bar and finds out which frame is showing by probing
 * pixels of a window snapshot. Stage puts the view into a window and records its completions,
 * barAt reads the picture, and the virtual loop moves the clock between probes. Since a frame is
 * recognised by where the bar lies, a test pairs a point inside the expected span with one outside
 * it. The last test feeds in files that can't be played and expects an empty view that still
 * answers its callers.
 */
#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// The fixture: 100 × 100 points, ten frames at 10 per second; a red bar 50 points wide
// and the full height whose centre slides from x = 25 (frame 0) by 5 points a frame.
const char* const barAnimation = "sliding_bar.json";

Bundle fixtures() { return Bundle(UI_TEST_FIXTURES); }

// Whether the window shows the bar at a point on its middle row.
bool barAt(UIWindow& window, int x)
{
    // Drawn at scale 1, so a pixel's x is the point's x. Row 50 is the middle of the
    // 100-point-high stage.
    auto image = window.snapshot(1);
    if (!image)
        return false;
    // Both alpha and red must be full, so a pixel the bar's edge covers only partly counts as
    // outside.
    const auto pixel = image->pixel(x, 50);
    return (pixel >> 24) == 255 && ((pixel >> 16) & 0xFF) == 255;
}

// The window is twice as wide as the animation, which leaves room to probe beyond the view and to
// widen it.
struct Stage {
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 200, 100));
    std::shared_ptr<AnimationView> view = AnimationView::named(barAnimation, fixtures());
    std::vector<bool> completions;

    Stage() { window->addSubview(view); }
    // The callback holds a pointer to this Stage, so the Stage has to outlive any completion still
    // queued.
    std::function<void(bool)> recorder()
    {
        return [this](bool finished) { completions.push_back(finished); };
    }
};

} // namespace

TEST(AnimationView, PlaysOnceByTheClockAndRestsOnTheLastFrame)
{
    VirtualMainLoop loop;
    Stage stage;
    ASSERT_TRUE(stage.view->hasAnimation());
    // Ten frames at 10 per second.
    EXPECT_DOUBLE_EQ(stage.view->animationDuration(), 1.0);
    EXPECT_EQ(stage.view->frame(), rect(0, 0, 100, 100)) << "sized like its animation";
    EXPECT_EQ(stage.view->intrinsicContentSize(), (CGSize { 100, 100 }));

    // Not playing: the first frame.
    EXPECT_TRUE(barAt(*stage.window, 10));
    // Frame 0 has the bar's centre at 25, so it spans 0 to 50: 10 is inside and 60 outside.
    EXPECT_FALSE(barAt(*stage.window, 60));

    stage.view->play(stage.recorder());
    EXPECT_TRUE(stage.view->isAnimationPlaying());
    loop.advance(0.5); // frame 5: the bar spans 25 to 75
    EXPECT_FALSE(barAt(*stage.window, 10));
    EXPECT_TRUE(barAt(*stage.window, 30));
    EXPECT_TRUE(barAt(*stage.window, 70));
    EXPECT_FALSE(barAt(*stage.window, 80));
    EXPECT_TRUE(stage.completions.empty());

    loop.advance(0.5);
    EXPECT_EQ(stage.completions, (std::vector<bool> { true }));
    EXPECT_FALSE(stage.view->isAnimationPlaying());
    // The view stays at the end after finishing and doesn't rewind. The last frame's centre is 25
    // + 9 × 5 = 70.
    EXPECT_EQ(stage.view->currentProgress(), 1);
    EXPECT_TRUE(barAt(*stage.window, 90)); // frame 9: 45 to 95
    EXPECT_FALSE(barAt(*stage.window, 40));
}

TEST(AnimationView, LoopsUntilStoppedAndKeepsTheWindowDrawing)
{
    VirtualMainLoop loop;
    Stage stage;
    stage.view->setLoopMode(AnimationView::LoopMode::loop);
    stage.view->play(stage.recorder());
    loop.advance(1.25); // a quarter into the second run: frame 2, 10 to 60
    EXPECT_TRUE(stage.view->isAnimationPlaying());
    EXPECT_NEAR(stage.view->currentProgress(), 0.25, 1e-9);
    // Whole frames are drawn: 2.5 frames in, the view shows frame 2, starting at 10. A position
    // between frames would start at 12.5 and cover this pixel only partly.
    EXPECT_TRUE(barAt(*stage.window, 12));
    EXPECT_FALSE(barAt(*stage.window, 65));
    EXPECT_TRUE(stage.completions.empty());

    std::vector<std::uint32_t> pixels(200 * 100);
    // The surface draws straight into the vector without owning it, so the vector must live until
    // the surface is destroyed. The row length is 200 pixels × 4 bytes = 800.
    auto* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
        CAIRO_FORMAT_ARGB32, 200, 100, 800);
    auto* cr = cairo_create(surface);
    // The result of render tells whether another frame is wanted: true while playing, false once
    // stopped.
    EXPECT_TRUE(stage.window->render(cr, 1)) << "playing asks for the next frame";

    // A new play replaces the running one, which ends unfinished; stop ends the new one.
    stage.view->play(stage.recorder());
    stage.view->stop();
    loop.runUntilIdle();
    // One entry for the play that was replaced and one for the play that was stopped, both
    // unfinished.
    EXPECT_EQ(stage.completions, (std::vector<bool> { false, false }));
    EXPECT_FALSE(stage.view->isAnimationPlaying());
    EXPECT_EQ(stage.view->currentProgress(), 0);
    EXPECT_FALSE(stage.window->render(cr, 1));
    EXPECT_TRUE(barAt(*stage.window, 10)); // back on the first frame
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(AnimationView, AViewOutOfTheWindowKeepsNoFrameAndDrawsItAgainWhenBack)
{
    VirtualMainLoop loop;
    Stage stage;
    stage.view->play();
    loop.advance(0.5);
    EXPECT_TRUE(barAt(*stage.window, 50));
    // One kept frame takes at least 100 × 100 pixels at 4 bytes each, 40000 bytes.
    EXPECT_GE(stage.view->keptFrameBytes(), 100u * 100 * 4);

    const double duration = stage.view->animationDuration();

    // Covered by another screen: its view leaves the window.
    stage.view->removeFromSuperview();
    EXPECT_EQ(stage.view->keptFrameBytes(), 0u);
    // The loaded animation is let go along with the frame, yet the view still knows its duration
    // and that it is playing.
    EXPECT_FALSE(stage.view->holdsLoadedAnimation());
    EXPECT_TRUE(stage.view->hasAnimation());
    EXPECT_EQ(stage.view->animationDuration(), duration);
    EXPECT_TRUE(stage.view->isAnimationPlaying());

    stage.window->addSubview(stage.view);
    // The clock hasn't moved since the removal, so this is frame 5 again, spanning 25 to 75.
    EXPECT_TRUE(barAt(*stage.window, 50)) << "the same frame, drawn again";
    EXPECT_FALSE(barAt(*stage.window, 10));
    EXPECT_GT(stage.view->keptFrameBytes(), 0u);
    EXPECT_TRUE(stage.view->holdsLoadedAnimation());
}

TEST(AnimationView, ContentModePlacesTheFrame)
{
    VirtualMainLoop loop;
    Stage stage;
    stage.view->setFrame(rect(0, 0, 200, 100));
    // The fit scale is the smaller of 200/100 and 100/100, so 1, and the spare 100 points are
    // split into 50 on either side. Frame 0's bar then spans 50 to 100.
    stage.view->setContentMode(UIViewContentMode::scaleAspectFit); // the square drawn at 50 to 150
    EXPECT_FALSE(barAt(*stage.window, 40));
    EXPECT_TRUE(barAt(*stage.window, 60));
    EXPECT_FALSE(barAt(*stage.window, 110));
    stage.view->setContentMode(UIViewContentMode::scaleToFill); // stretched: the bar spans 0 to 100
    EXPECT_TRUE(barAt(*stage.window, 90));
    EXPECT_FALSE(barAt(*stage.window, 110));
}

TEST(AnimationView, MissingOrBrokenFilesGiveAnEmptyView)
{
    VirtualMainLoop loop;
    TemporaryDirectory folder;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // view reads it.
    std::ofstream(folder / "stub.json") << R"({"v": "5.5.2"})";
    std::ofstream(folder / "garbage.json") << "not an animation";
    const std::vector<std::shared_ptr<AnimationView>> views {
        AnimationView::named("missing_animation.json", fixtures()),
        AnimationView::named("../fixtures/sliding_bar.json", fixtures()), // names stay inside the resources
        AnimationView::create(folder / "stub.json"),
        AnimationView::create(folder / "garbage.json"),
        AnimationView::create(folder.path()),
    };
    auto window = UIWindow::create(rect(0, 0, 20, 20));
    for (const auto& view : views) {
        EXPECT_FALSE(view->hasAnimation());
        EXPECT_EQ(view->animationDuration(), 0);
        EXPECT_EQ(view->intrinsicContentSize().width, UIView::noIntrinsicMetric);
        view->setFrame(rect(0, 0, 20, 20));
        window->addSubview(view);
        // Starts empty so that a completion that never came differs from one that came with false:
        // an empty optional is not equal to false.
        std::optional<bool> completed;
        view->play([&](bool finished) { completed = finished; });
        loop.runUntilIdle();
        EXPECT_EQ(completed, false);
        EXPECT_FALSE(view->isAnimationPlaying());
        auto image = window->snapshot(1);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixel(10, 10), 0u);
        // Leaves the window empty, so the next snapshot shows only the next view.
        view->removeFromSuperview();
    }
}
