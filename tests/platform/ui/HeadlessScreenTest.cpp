#include "platform/ui/app/HeadlessScreen.hpp"

#include "platform/runloop/Timer.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records every touch it receives: phase, location in its own space, time on the clock.
class TouchView : public UIView {
public:
    static std::shared_ptr<TouchView> create(const CGRect& frame) { return make<TouchView>(frame); }
    struct Sample {
        UITouch::Phase phase;
        CGPoint location;
        double seconds;
    };
    std::vector<Sample> received;
    void touchesBegan(const UITouchSet& t, const UIEvent&) override { record(t); }
    void touchesMoved(const UITouchSet& t, const UIEvent&) override { record(t); }
    void touchesEnded(const UITouchSet& t, const UIEvent&) override { record(t); }
    void touchesCancelled(const UITouchSet& t, const UIEvent&) override { record(t); }

private:
    void record(const UITouchSet& touches)
    {
        const auto& touch = *touches.front();
        received.push_back({ touch.phase(), touch.location(this),
            std::chrono::duration<double>(touch.timestamp().time_since_epoch()).count() });
    }
};

std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

} // namespace

TEST(HeadlessScreen, SyntheticTouchesReachTheViewUnderThemOnTheVirtualClock)
{
    HeadlessUI ui;
    auto target = TouchView::create(rect(100, 200, 100, 100));
    ui.window().addSubview(target);

    ui.screen().tap({ 110, 220 }, 0.25);
    ASSERT_EQ(target->received.size(), 2u);
    EXPECT_EQ(target->received[0].phase, UITouch::Phase::began);
    EXPECT_EQ(target->received[0].location, (CGPoint { 10, 20 }));
    EXPECT_EQ(target->received[1].phase, UITouch::Phase::ended);
    EXPECT_DOUBLE_EQ(target->received[1].seconds - target->received[0].seconds, 0.25);

    // A drag samples every interval; a timer due in the middle fires in between.
    target->received.clear();
    std::vector<std::string> order;
    auto timer = Timer::scheduled(0.05, Timer::Repeat::once, [&](Timer&) { order.push_back("timer"); });
    ui.screen().drag({ { 120, 220 }, { 130, 220 }, { 140, 230 }, { 300, 400 } }, 0.02);
    ASSERT_EQ(target->received.size(), 5u);
    const double start = target->received[0].seconds;
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(target->received[i].seconds - start, 0.02 * static_cast<double>(i), 1e-9);
    EXPECT_EQ(target->received[3].location, (CGPoint { 200, 200 })); // outside, still its touch
    EXPECT_EQ(target->received[4].phase, UITouch::Phase::ended);
    EXPECT_EQ(order, (std::vector<std::string> { "timer" }));

    // Taps outside every subview reach the window only.
    target->received.clear();
    ui.screen().tap({ 5, 5 });
    EXPECT_TRUE(target->received.empty());
}

TEST(HeadlessScreen, FramesAreDrawnOnlyWhenSomethingChanged)
{
    HeadlessUI ui;
    ui.window().setBackgroundColor(UIColor::white());
    auto box = UIView::create(rect(10, 10, 50, 50));
    box->setBackgroundColor(UIColor::red());
    ui.window().addSubview(box);

    EXPECT_EQ(ui.pixelAt({ 20, 20 }), opaque(0xFF0000));
    const int frames = ui.screen().frameCount();
    ui.screen().render();
    ui.advance(1);
    ui.screen().render();
    EXPECT_EQ(ui.screen().frameCount(), frames);

    box->setBackgroundColor(UIColor::blue());
    EXPECT_EQ(ui.pixelAt({ 20, 20 }), opaque(0x0000FF));
    EXPECT_EQ(ui.screen().frameCount(), frames + 1);
    EXPECT_EQ(ui.pixelAt({ 70, 70 }), opaque(0xFFFFFF));
}

TEST(HeadlessScreen, SavesTheWindowOrOneViewAsAReadablePNG)
{
    HeadlessUI ui;
    ui.window().setBackgroundColor(UIColor::white());
    auto box = UIView::create(rect(10, 20, 30, 40));
    box->setBackgroundColor(UIColor::green());
    ui.window().addSubview(box);
    TemporaryDirectory folder;

    ASSERT_TRUE(ui.screen().savePNG(folder / "window.png"));
    auto window = CGImage::fromPNGFile(folder / "window.png");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width(), 780);
    EXPECT_EQ(window->height(), 1688);
    EXPECT_EQ(window->pixel(30, 50), opaque(0x00FF00));
    EXPECT_EQ(window->pixel(10, 10), opaque(0xFFFFFF));

    ASSERT_TRUE(ui.screen().savePNG(folder / "box.png", box.get()));
    auto alone = CGImage::fromPNGFile(folder / "box.png");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->width(), 60);
    EXPECT_EQ(alone->height(), 80);
    EXPECT_EQ(alone->pixel(0, 0), opaque(0x00FF00));

    EXPECT_FALSE(ui.screen().savePNG(folder / "missing" / "folder" / "x.png"));
}
