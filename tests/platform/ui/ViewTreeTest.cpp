/*
 * Checks the view tree itself: moving views in and out, their order, geometry and coordinate
 * conversion, hit testing, layout scheduling, and the tint and safe area values passed down from
 * ancestors. A recording view logs hierarchy callbacks and counts its layout passes, so tests can
 * compare what happened after each step. Layout tests run on a VirtualMainLoop, where a pass waits
 * for runUntilIdle or an explicit layoutIfNeeded. The last test makes calls from a second thread
 * and expects the process to stop with a message.
 */
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Records the hierarchy callbacks it receives.
class RecordingView : public UIView {
public:
    static std::shared_ptr<RecordingView> create(const CGRect& frame = CGRect::zero())
    {
        return make<RecordingView>(frame);
    }
    std::vector<std::string> calls;
    int layouts = 0;

    // A null argument means the view is leaving, and the entry says so. The didMove callbacks
    // carry no argument, so their entries read the same for entering and leaving.
    void willMoveToSuperview(UIView* s) override { calls.push_back(s ? "willMoveToSuperview" : "willMoveToSuperview(nil)"); }
    void didMoveToSuperview() override { calls.push_back("didMoveToSuperview"); }
    void willMoveToWindow(UIWindow* w) override { calls.push_back(w ? "willMoveToWindow" : "willMoveToWindow(nil)"); }
    void didMoveToWindow() override { calls.push_back("didMoveToWindow"); }
    // Only counts; a test compares the count before and after a step to see whether that step
    // caused a pass.
    void layoutSubviews() override { ++layouts; }
};

} // namespace

TEST(ViewTree, HierarchyAndCallbacks)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 390, 844));
    auto parent = UIView::create(rect(0, 0, 100, 100));
    auto child = RecordingView::create();
    parent->addSubview(child);
    EXPECT_EQ(child->calls, (std::vector<std::string> { "willMoveToSuperview", "didMoveToSuperview" }));
    EXPECT_EQ(child->superview(), parent.get());
    EXPECT_EQ(child->window(), nullptr);

    child->calls.clear();
    window->addSubview(parent);
    // The child's own superview has not changed, so it hears only about the window, which reaches
    // it through its parent.
    EXPECT_EQ(child->calls, (std::vector<std::string> { "willMoveToWindow", "didMoveToWindow" }));
    EXPECT_EQ(child->window(), window.get());

    child->calls.clear();
    parent->removeFromSuperview();
    EXPECT_EQ(child->calls, (std::vector<std::string> { "willMoveToWindow(nil)", "didMoveToWindow" }));
    EXPECT_EQ(child->window(), nullptr);

    // Ordering: insert, bring to front, send to back; layers follow the views.
    parent = UIView::create(rect(0, 0, 100, 100));
    parent->addSubview(child);
    auto a = UIView::create(), b = UIView::create(), c = UIView::create();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 2); // child, a, c, b
    EXPECT_EQ(parent->subviews()[3], b);
    EXPECT_EQ(parent->subviews()[2], c);
    // The order goes from child, a, c, b to child, c, b, a; sending a to the back then gives a,
    // child, c, b.
    parent->bringSubviewToFront(a.get());
    EXPECT_EQ(parent->subviews().back(), a);
    parent->sendSubviewToBack(a.get());
    EXPECT_EQ(parent->subviews().front(), a);
    // Compares addresses at each index, so a layer left in its old place fails even when the
    // number of layers is right.
    for (std::size_t i = 0; i < parent->subviews().size(); ++i)
        EXPECT_EQ(parent->layer().sublayers()[i].get(), &parent->subviews()[i]->layer());

    // A view cannot become its own ancestor.
    a->addSubview(parent);
    EXPECT_EQ(parent->superview(), nullptr);
    EXPECT_TRUE(child->isDescendant(parent.get()));

    // Views that outlive their window (a screen held elsewhere) keep no link to it.
    window->addSubview(parent);
    ASSERT_EQ(child->window(), window.get());
    // The test still holds parent and child, so they outlive the window, and both their superview
    // and window links must be cleared rather than left dangling.
    window.reset();
    EXPECT_EQ(parent->superview(), nullptr);
    EXPECT_EQ(parent->window(), nullptr);
    EXPECT_EQ(child->window(), nullptr);
}

TEST(ViewTree, GeometryAndConversion)
{
    auto root = UIView::create(rect(0, 0, 300, 300));
    auto view = UIView::create(rect(10, 20, 100, 50));
    root->addSubview(view);
    EXPECT_EQ(view->center(), (CGPoint { 60, 45 }));
    EXPECT_EQ(view->bounds(), rect(0, 0, 100, 50));

    view->setTransform(CGAffineTransform::makeScale(2, 2));
    // Twice the size about the same centre: x is 60 - 200 / 2 = -40 and y is 45 - 100 / 2 = -5.
    EXPECT_EQ(view->frame(), rect(-40, -5, 200, 100)); // scaled about the centre (60, 45)
    EXPECT_EQ(view->bounds(), rect(0, 0, 100, 50));     // bounds untouched
    EXPECT_EQ(view->convertPointTo({ 0, 0 }, root.get()), (CGPoint { -40, -5 }));
    // The centre is the fixed point of the scale, so it maps to the middle of the bounds, (50,
    // 25).
    EXPECT_EQ(view->convertPointFrom({ 60, 45 }, root.get()), (CGPoint { 50, 25 }));
    view->setTransform(CGAffineTransform::identity());

    // A bounds origin shifts the subviews, as a scroll does.
    auto inner = UIView::create(rect(5, 5, 10, 10));
    view->addSubview(inner);
    view->setBounds(rect(0, 30, 100, 50));
    // The view's position adds and its bounds origin subtracts: x is 10 + 5 = 15 and y is 20 + 5 -
    // 30 = -5.
    EXPECT_EQ(inner->convertPointTo({ 0, 0 }, root.get()), (CGPoint { 15, -5 }));
    EXPECT_EQ(inner->convertRectTo(inner->bounds(), root.get()), rect(15, -5, 10, 10));

    int changes = 0;
    {
        // The token keeps the observation alive, so the inner block sets its lifetime. The new
        // frame and the first new centre make two calls, although the frame changes both position
        // and size.
        auto token = view->observeGeometry([&](UIView&) { ++changes; });
        view->setFrame(rect(0, 0, 10, 10));
        view->setCenter({ 50, 50 });
        view->setCenter({ 50, 50 }); // no change, no call
    }
    view->setCenter({ 1, 1 }); // observation ended with its token
    EXPECT_EQ(changes, 2);
}

TEST(ViewTree, HitTestingTable)
{
    auto root = UIView::create(rect(0, 0, 200, 200));
    auto panel = UIView::create(rect(50, 50, 100, 100));
    auto button = UIView::create(rect(10, 10, 20, 20));
    auto hidden = UIView::create(rect(0, 0, 100, 100));
    // This view covers the whole panel and lies above the button, so the button cases also show
    // that hidden views are passed over.
    hidden->setHidden(true);
    // In root coordinates it spans 140 to 180 each way, while the panel ends at 150. So (145, 145)
    // hits it, but (170, 170) does not, although the point lies within its frame.
    auto outside = UIView::create(rect(90, 90, 40, 40)); // sticks out of the panel
    root->addSubview(panel);
    panel->addSubview(button);
    panel->addSubview(hidden);
    panel->addSubview(outside);

    struct Case {
        CGPoint point;
        UIView* expected;
        const char* what;
    };
    // Points are in root coordinates. The button lies at 50 + 10 = 60 and is 20 wide, so it covers
    // 60 up to but not including 80.
    const Case cases[] = {
        { { 65, 65 }, button.get(), "inside the button" },
        { { 60, 60 }, button.get(), "button's top-left edge counts" },
        { { 80, 80 }, panel.get(), "button's far edge does not" },
        { { 145, 145 }, outside.get(), "topmost subview wins" },
        { { 170, 170 }, root.get(), "outside the panel: subviews beyond it are not searched" },
        { { 250, 10 }, nullptr, "outside the root" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(root->hitTest(c.point, nullptr).get(), c.expected) << c.what;

    // A view with interaction turned off is passed over, and the touch falls to the panel behind
    // it.
    button->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({ 65, 65 }, nullptr).get(), panel.get());
    // A fully transparent view drops out together with its subviews, so the point now reaches the
    // root.
    panel->setAlpha(0);
    EXPECT_EQ(root->hitTest({ 65, 65 }, nullptr).get(), root.get());
}

TEST(ViewTree, LayoutRunsOnTheNextTurnOncePerPass)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 390, 844));
    auto view = RecordingView::create(rect(0, 0, 10, 10));
    window->addSubview(view);
    loop.runUntilIdle();
    // The first layout may take more than one pass, so later checks compare with this count
    // instead of a fixed number.
    const int after = view->layouts;
    EXPECT_GE(after, 1);

    view->setNeedsLayout();
    // Two requests before the loop turns must merge into a single pass.
    view->setNeedsLayout();
    EXPECT_EQ(view->layouts, after); // nothing until the loop turns
    loop.runUntilIdle();
    EXPECT_EQ(view->layouts, after + 1);

    view->setFrame(rect(0, 0, 20, 20)); // a size change marks it
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, after + 2);
    // The pass above cleared the mark, so a second call has nothing to do.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, after + 2);
    view->setFrame(rect(5, 5, 20, 20)); // moving alone does not
    loop.runUntilIdle();
    EXPECT_EQ(view->layouts, after + 2);
}

TEST(ViewTree, TintIsInherited)
{
    auto root = UIView::create();
    auto child = UIView::create();
    root->addSubview(child);
    root->setTintColor(UIColor::red());
    // The child has no tint of its own yet and reads its parent's; once it sets one, that wins.
    EXPECT_EQ(child->tintColor().cgColor(), UIColor::red().cgColor());
    child->setTintColor(UIColor::green());
    EXPECT_EQ(child->tintColor().cgColor(), UIColor::green().cgColor());
}

TEST(ViewTree, AdditionalSafeAreaInsetsAddToWhatIsInherited)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 100, 200));
    window->setWindowSafeAreaInsets({ 20, 0, 30, 0 });
    auto outer = UIView::create(rect(0, 0, 100, 200));
    auto inner = UIView::create(rect(0, 100, 100, 100));
    window->addSubview(outer);
    outer->addSubview(inner);
    EXPECT_EQ(outer->safeAreaInsets(), (UIEdgeInsets { 20, 0, 30, 0 }));
    outer->setAdditionalSafeAreaInsets({ 0, 5, 50, 0 });
    // The view's own insets add edge by edge to those from the window: 20 + 0 at the top, 0 + 5 at
    // the left, 30 + 50 at the bottom.
    EXPECT_EQ(outer->safeAreaInsets(), (UIEdgeInsets { 20, 5, 80, 0 }));
    // inner starts 100 points down, past the 20-point top inset, so its top is 0 rather than
    // negative. It shares outer's bottom edge and gets the full 80 there.
    EXPECT_EQ(inner->safeAreaInsets(), (UIEdgeInsets { 0, 5, 80, 0 })); // inherited, in its own space
    inner->setAdditionalSafeAreaInsets({ 10, 0, 0, 0 });
    EXPECT_EQ(inner->safeAreaInsets(), (UIEdgeInsets { 10, 5, 80, 0 }));
}

TEST(ViewTreeDeathTest, TreeAndWindowCallsFromAnotherThreadStopWithAMessage)
{
    // This style runs the test binary again for each death check instead of only forking, which
    // suits statements that start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 100, 100));
    auto parent = UIView::create(rect(0, 0, 100, 100));
    auto child = UIView::create();
    parent->addSubview(child);
    // The name is that of the function whose check fires, not always the one called: addSubview is
    // reported as insertSubview.
    const struct {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        { "UIView::insertSubview", [&] { parent->addSubview(UIView::create()); } },
        { "UIView::removeFromSuperview", [&] { child->removeFromSuperview(); } },
        { "UIView::bringSubviewToFront", [&] { parent->bringSubviewToFront(child.get()); } },
        { "UIView::sendSubviewToBack", [&] { parent->sendSubviewToBack(child.get()); } },
        { "UIWindow::create", [] { UIWindow::create(rect(0, 0, 10, 10)); } },
        { "UIWindow::makeKeyAndVisible", [&] { window->makeKeyAndVisible(); } },
        { "UIWindow::layoutPass", [&] { window->layoutPass(); } },
    };
    for (const auto& c : cases) {
        // The call runs in the child process, so this test's own views stay untouched for the next
        // case. Joining matters: destroying a thread that is still joinable would end the process
        // by itself, whatever the call did.
        EXPECT_DEATH(std::thread(c.call).join(),
            "Fatal error: " + std::string(c.operation) + " must be called on the main thread")
            << c.operation;
    }
}
