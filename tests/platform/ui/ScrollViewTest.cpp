#include "platform/ui/collections/UIScrollView.hpp"

#include "platform/runloop/Timer.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/TouchDriver.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records what the scroll view tells its delegate.
class RecordingDelegate : public UIScrollViewDelegate {
public:
    std::vector<std::string> calls;
    int scrolls = 0;
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(UIScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override
    {
        calls.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override { calls.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { calls.push_back("didEndScrollingAnimation"); }
};

// Records the touches it is sent, then calls through so the scroll view above can drag.
class TouchView : public UIView {
public:
    static std::shared_ptr<TouchView> create(const CGRect& frame) { return make<TouchView>(frame); }
    std::vector<UITouch::Phase> phases;
    void touchesBegan(const UITouchSet& t, const UIEvent& e) override
    {
        phases.push_back(t.front()->phase());
        UIView::touchesBegan(t, e);
    }
    void touchesMoved(const UITouchSet& t, const UIEvent& e) override
    {
        phases.push_back(t.front()->phase());
        UIView::touchesMoved(t, e);
    }
    void touchesEnded(const UITouchSet& t, const UIEvent& e) override
    {
        phases.push_back(t.front()->phase());
        UIView::touchesEnded(t, e);
    }
    void touchesCancelled(const UITouchSet& t, const UIEvent& e) override
    {
        phases.push_back(t.front()->phase());
        UIView::touchesCancelled(t, e);
    }
};

// A 300 × 400 scroll view over 2000 points of content, in a window, with a delegate.
struct ScrollFixture : ::testing::Test {
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 300, 400));
    std::shared_ptr<UIScrollView> scrollView = UIScrollView::create(rect(0, 0, 300, 400));
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    TouchDriver touches { *window, loop };

    ScrollFixture()
    {
        window->addSubview(scrollView);
        scrollView->setContentSize({ 300, 2000 });
        scrollView->setDelegate(delegate);
        window->layoutPass();
    }

    RunLoop::Mode mode() const { return loop.loop().currentMode(); }
    double offsetY() const { return scrollView->contentOffset().y; }
    // Drags the content by `distance` points upwards (content moves up, offset grows) in
    // ten 10 ms moves after a 12-point move that starts the drag.
    void flickUp(CGPoint from, CGFloat distance, bool lift = true)
    {
        touches.down(from);
        const CGPoint started { from.x, from.y - 12 };
        touches.move(started, 0.01);
        const CGPoint to { from.x, started.y - distance };
        touches.moveBy(started, to, 10, 0.01);
        if (lift)
            touches.up(to);
    }
};

const double lambda = -1000.0 * std::log(0.998);

} // namespace

TEST_F(ScrollFixture, DragMovesTheOffsetAndAFlickGlidesToAStopInTrackingMode)
{
    bool fired = false;
    auto timer = Timer::scheduled(0.05, Timer::Repeat::once, [&](Timer&) { fired = true; });

    flickUp({ 150, 350 }, 200, /*lift*/ false);
    EXPECT_TRUE(scrollView->isTracking());
    EXPECT_TRUE(scrollView->isDragging());
    EXPECT_DOUBLE_EQ(offsetY(), 200); // the 12 points that started the drag do not count
    EXPECT_EQ(scrollView->contentOffset().x, 0);
    EXPECT_EQ(mode(), RunLoop::Mode::tracking);
    EXPECT_FALSE(fired); // 0.11 s passed, but default-mode timers wait

    touches.up({ 150, 138 });
    EXPECT_FALSE(scrollView->isTracking());
    EXPECT_FALSE(scrollView->isDragging());
    EXPECT_TRUE(scrollView->isDecelerating());
    loop.advance(0.5);
    EXPECT_TRUE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::tracking);
    EXPECT_FALSE(fired);
    EXPECT_GT(offsetY(), 600);

    loop.advance(5);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
    EXPECT_TRUE(fired); // once the tracking mode ended
    // Released at 2000 points per second: the glide covers about v / λ, less the slow tail.
    EXPECT_NEAR(offsetY() - 200, 2000 / lambda, 10);
    const double rest = offsetY();
    loop.advance(1);
    EXPECT_EQ(offsetY(), rest);
    EXPECT_EQ(delegate->calls,
        (std::vector<std::string> { "willBeginDragging", "didEndDragging(decelerate)", "didEndDecelerating" }));
    EXPECT_GT(delegate->scrolls, 30);
}

TEST_F(ScrollFixture, ReleasesThatDoNotGlide)
{
    // A pause before lifting: the content stays where the finger left it.
    flickUp({ 150, 350 }, 100, false);
    touches.up({ 150, 238 }, 0.3);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
    EXPECT_DOUBLE_EQ(offsetY(), 100);

    // A touch that moves less than the drag threshold is not a drag.
    touches.down({ 150, 200 });
    touches.move({ 150, 195 }, 0.01);
    EXPECT_TRUE(scrollView->isTracking());
    EXPECT_FALSE(scrollView->isDragging());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
    touches.up({ 150, 195 }, 0.01);
    EXPECT_DOUBLE_EQ(offsetY(), 100);

    // A touch on gliding content stops it where it is, without tracking mode.
    flickUp({ 150, 350 }, 200);
    loop.advance(0.2);
    const double stopped = offsetY();
    touches.down({ 150, 200 });
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
    loop.advance(1);
    touches.up({ 150, 200 });
    EXPECT_EQ(offsetY(), stopped);

    // A cancelled drag does not glide either.
    flickUp({ 150, 350 }, 100, false);
    touches.cancel({ 150, 238 });
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
}

TEST_F(ScrollFixture, PulledPastAnEdgeTheContentStretchesAndSpringsBack)
{
    // Dragging down at the top: the content follows by less than the finger.
    touches.down({ 150, 100 });
    touches.moveBy({ 150, 100 }, { 150, 212 }, 4, 0.05);
    EXPECT_LT(offsetY(), -30);
    EXPECT_GT(offsetY(), -100);
    touches.up({ 150, 212 }, 0.2);
    EXPECT_TRUE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::tracking);
    loop.advance(2);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);

    // A flick that glides into the bottom edge overshoots it, then settles exactly on it.
    scrollView->setContentOffset({ 0, 1400 });
    flickUp({ 150, 350 }, 100);
    double furthest = 0;
    for (int i = 0; i < 120; ++i) {
        loop.advance(1.0 / 60);
        furthest = std::max(furthest, offsetY());
    }
    EXPECT_GT(furthest, 1600 + 5);
    loop.advance(3);
    EXPECT_EQ(offsetY(), 1600);

    // Without bouncing, the content stops at the edge.
    scrollView->setBounces(false);
    scrollView->setContentOffset({ 0, 0 });
    touches.down({ 150, 100 });
    touches.moveBy({ 150, 100 }, { 150, 212 }, 4, 0.05);
    EXPECT_EQ(offsetY(), 0);
    touches.up({ 150, 212 });
    scrollView->setContentOffset({ 0, 1400 });
    flickUp({ 150, 350 }, 100);
    for (int i = 0; i < 240; ++i) {
        loop.advance(1.0 / 60);
        EXPECT_LE(offsetY(), 1600);
    }
    EXPECT_EQ(offsetY(), 1600);
}

TEST_F(ScrollFixture, ContentThatFitsMovesOnlyWhenItAlwaysBounces)
{
    scrollView->setContentSize({ 300, 100 });
    touches.down({ 150, 300 });
    touches.moveBy({ 150, 300 }, { 150, 100 }, 4, 0.02);
    EXPECT_FALSE(scrollView->isDragging());
    EXPECT_EQ(offsetY(), 0);
    touches.up({ 150, 100 });

    scrollView->setAlwaysBounceVertical(true);
    touches.down({ 150, 300 });
    touches.moveBy({ 150, 300 }, { 150, 100 }, 4, 0.02);
    EXPECT_TRUE(scrollView->isDragging());
    EXPECT_GT(offsetY(), 20);
    EXPECT_EQ(scrollView->contentOffset().x, 0); // the width fits and does not bounce
    touches.up({ 150, 100 });
    loop.advance(2);
    EXPECT_EQ(offsetY(), 0);
}

TEST_F(ScrollFixture, ADragTakesTheTouchAwayFromTheSubviewItStartedIn)
{
    auto row = TouchView::create(rect(0, 300, 300, 50));
    scrollView->addSubview(row);
    window->layoutPass();
    flickUp({ 150, 320 }, 100, false);
    touches.move({ 150, 150 }, 0.01);
    touches.up({ 150, 150 }, 0.01);
    // The move that starts the drag still passes through the row.
    EXPECT_EQ(row->phases,
        (std::vector<UITouch::Phase> { UITouch::Phase::began, UITouch::Phase::moved, UITouch::Phase::cancelled }));
    EXPECT_DOUBLE_EQ(offsetY(), 158); // every move after the drag began reached the scroll view
}

TEST_F(ScrollFixture, TheWheelScrollsWithinTheRangeAndPassesOnAtTheEdge)
{
    auto outer = UIScrollView::create(rect(0, 0, 300, 400));
    outer->setContentSize({ 300, 800 });
    window->insertSubview(outer, 0);
    scrollView->removeFromSuperview();
    outer->addSubview(scrollView);
    window->layoutPass();

    EXPECT_TRUE(window->scrollWheel({ 150, 200 }, { 30, 120 }));
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint { 0, 120 })); // no sideways scrolling
    EXPECT_EQ(outer->contentOffset(), (CGPoint { 0, 0 }));
    EXPECT_FALSE(scrollView->isDecelerating());

    EXPECT_TRUE(window->scrollWheel({ 150, 200 }, { 0, 5000 }));
    EXPECT_EQ(offsetY(), 1600);
    // Nothing left to scroll inside: the enclosing scroll view takes the wheel.
    EXPECT_TRUE(window->scrollWheel({ 150, 200 }, { 0, 50 }));
    EXPECT_EQ(outer->contentOffset().y, 50);
    EXPECT_TRUE(window->scrollWheel({ 150, 200 }, { 0, -200 }));
    EXPECT_EQ(offsetY(), 1400);
    EXPECT_EQ(outer->contentOffset().y, 50);

    // Nothing under the point scrolls.
    EXPECT_FALSE(window->scrollWheel({ 150, 500 }, { 0, 50 }));
    outer->setContentOffset({ 0, 400 });
    scrollView->setContentOffset({ 0, 1600 });
    EXPECT_FALSE(window->scrollWheel({ 150, 200 }, { 0, 50 }));
}

TEST_F(ScrollFixture, TheSafeAreaJoinsTheContentInset)
{
    window->setWindowSafeAreaInsets({ 44, 0, 34, 0 });
    scrollView->setContentInset({ 10, 0, 30, 0 });
    window->layoutPass();
    EXPECT_EQ(scrollView->adjustedContentInset(), (UIEdgeInsets { 54, 0, 64, 0 }));
    EXPECT_EQ(offsetY(), -54); // content resting at the top stays at the top
    EXPECT_EQ(scrollView->minimumContentOffset(), (CGPoint { 0, -54 }));
    EXPECT_EQ(scrollView->maximumContentOffset(), (CGPoint { 0, 2000 + 64 - 400 }));

    struct Case {
        UIScrollViewContentInsetAdjustmentBehavior behavior;
        CGSize content;
        UIEdgeInsets expected;
    };
    const Case cases[] = {
        // Automatic: top and bottom always; the sides only when the content scrolls sideways.
        { UIScrollViewContentInsetAdjustmentBehavior::automatic, { 300, 100 }, { 54, 0, 64, 0 } },
        // Scrollable axes: content that fits gets no safe area.
        { UIScrollViewContentInsetAdjustmentBehavior::scrollableAxes, { 300, 100 }, { 10, 0, 30, 0 } },
        { UIScrollViewContentInsetAdjustmentBehavior::scrollableAxes, { 300, 2000 }, { 54, 0, 64, 0 } },
        { UIScrollViewContentInsetAdjustmentBehavior::never, { 300, 2000 }, { 10, 0, 30, 0 } },
        { UIScrollViewContentInsetAdjustmentBehavior::always, { 300, 100 }, { 54, 0, 64, 0 } },
    };
    for (const auto& c : cases) {
        scrollView->setContentSize(c.content);
        scrollView->setContentInsetAdjustmentBehavior(c.behavior);
        EXPECT_EQ(scrollView->adjustedContentInset(), c.expected) << static_cast<int>(c.behavior);
        EXPECT_EQ(offsetY(), -c.expected.top) << static_cast<int>(c.behavior);
    }

    // A resting offset is kept within the range when the content shrinks.
    scrollView->setContentSize({ 300, 2000 });
    scrollView->setContentOffset({ 0, 1500 });
    scrollView->setContentSize({ 300, 1000 });
    EXPECT_EQ(offsetY(), 1000 + 64 - 400);
}

TEST_F(ScrollFixture, ScrollingToARectangleMovesAsLittleAsNeeded)
{
    scrollView->setContentInset({ 20, 0, 0, 0 });
    EXPECT_EQ(offsetY(), -20);
    scrollView->scrollRectToVisible(rect(0, 500, 300, 50), UIScrollView::Animated::no);
    EXPECT_EQ(offsetY(), 150); // its bottom at the bottom edge
    scrollView->scrollRectToVisible(rect(0, 100, 300, 50), UIScrollView::Animated::no);
    EXPECT_EQ(offsetY(), 80); // its top just below the inset
    scrollView->scrollRectToVisible(rect(0, 150, 300, 50), UIScrollView::Animated::no);
    EXPECT_EQ(offsetY(), 80); // already visible
    scrollView->scrollRectToVisible(rect(0, 1990, 300, 50), UIScrollView::Animated::no);
    EXPECT_EQ(offsetY(), 1600); // never past the end

    // Animated: the offset eases there off the tracking mode, then the delegate hears of it.
    scrollView->scrollRectToVisible(rect(0, 0, 10, 10), UIScrollView::Animated::yes);
    EXPECT_EQ(offsetY(), 1600);
    loop.advance(0.1);
    EXPECT_GT(offsetY(), -20);
    EXPECT_LT(offsetY(), 1600);
    EXPECT_FALSE(scrollView->isDecelerating());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
    loop.advance(0.3);
    EXPECT_EQ(offsetY(), -20);
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "didEndScrollingAnimation" }));
}

TEST_F(ScrollFixture, LeavingTheWindowEndsTheTrackingMode)
{
    flickUp({ 150, 350 }, 200);
    EXPECT_EQ(mode(), RunLoop::Mode::tracking);
    scrollView->removeFromSuperview();
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
    EXPECT_FALSE(scrollView->isDecelerating());

    // And so does a scroll view that goes away mid-drag.
    window->addSubview(scrollView);
    window->layoutPass();
    flickUp({ 150, 350 }, 100, false);
    EXPECT_EQ(mode(), RunLoop::Mode::tracking);
    std::weak_ptr<UIScrollView> weak = scrollView;
    scrollView->removeFromSuperview();
    scrollView.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(mode(), RunLoop::Mode::defaultMode);
}
