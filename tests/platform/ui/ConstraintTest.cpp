/*
 * Checks the constraint solver by the frames it produces in a 390 × 844 window, both for
 * constraints built directly from anchors and for those built through the maker functions. A test
 * adds views to the window, describes their relations, runs the main loop until it is idle and
 * then compares frames, which are relative to the superview. Changing a constraint, a priority, an
 * intrinsic size or a frame takes effect in the next such run, so a frame read before it would
 * still be the old one. Some tests also look into the window's layout engine, to see how many
 * constraints are installed or whether a solve is pending.
 */
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/FixedSizeView.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/ScopedProblemLog.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Screen {
    // Declared before the window so that the loop already exists when the window is created, and
    // outlives it on destruction.
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 390, 844));
    void settle() { loop.runUntilIdle(); }
};

} // namespace

// Mixes a container placed by its frame with children placed by anchors, so the frame has to enter
// the solver as a known value. In the 300-point container, top is 300 - 16 - 16 = 268 wide. The
// view below is half of that, 134, and square; it starts at 10 + 40 + 8 = 58 down and 150 - 67 =
// 83 across.
TEST(Constraints, AnchorsPlaceViewsInsideAndBesideEachOther)
{
    Screen screen;
    auto container = UIView::create(rect(20, 100, 300, 200)); // placed by frame, referenced by constraints
    screen.window->addSubview(container);
    auto top = UIView::create();
    auto below = UIView::create();
    container->addSubview(top);
    container->addSubview(below);
    // Anchors are used directly here, so the views give up their autoresizing constraints by hand;
    // otherwise those could conflict with the ones activated next.
    for (auto* v : { top.get(), below.get() })
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({
        top->topAnchor().constraintEqualTo(container->topAnchor(), 10),
        top->leadingAnchor().constraintEqualTo(container->leadingAnchor(), 16),
        top->trailingAnchor().constraintEqualTo(container->trailingAnchor(), -16),
        top->heightAnchor().constraintEqualToConstant(40),
        below->topAnchor().constraintEqualTo(top->bottomAnchor(), 8),
        below->centerXAnchor().constraintEqualTo(container->centerXAnchor()),
        below->widthAnchor().constraintEqualTo(top->widthAnchor(), 0.5, 0),
        below->heightAnchor().constraintEqualTo(below->widthAnchor()),
    });
    screen.settle();
    EXPECT_EQ(top->frame(), rect(16, 10, 268, 40));
    EXPECT_EQ(below->frame(), rect(83, 58, 134, 134));

    // Moving the frame-placed container moves nothing inside (frames are relative), but
    // resizing it re-solves.
    container->setFrame(rect(0, 0, 200, 200));
    screen.settle();
    EXPECT_EQ(top->frame(), rect(16, 10, 168, 40));
}

// The guide's edges stand in for the superview's: content starts 47 down and is 844 - 47 - 34 =
// 763 high, though root itself fills the window.
TEST(Constraints, SafeAreaGuideFollowsTheWindowInsets)
{
    Screen screen;
    screen.window->setWindowSafeAreaInsets({ 47, 0, 34, 0 });
    auto root = UIView::create(screen.window->bounds());
    screen.window->addSubview(root);
    auto content = UIView::create();
    root->addSubview(content);
    makeConstraints(*content, [&](ConstraintMaker& make) { make.edges().equalTo(root->safeAreaLayoutGuide()); });
    screen.settle();
    EXPECT_EQ(content->frame(), rect(0, 47, 390, 844 - 47 - 34));
}

// The two views and the gap form a chain across the row, so their widths must add up to the row's
// width less 8. Intrinsic sizes supply the widths, and the priorities decide which view departs
// from its own.
TEST(Constraints, IntrinsicSizeWithHuggingAndCompression)
{
    Screen screen;
    auto row = UIView::create(rect(0, 0, 200, 50));
    screen.window->addSubview(row);
    auto label = FixedSizeView::create({ 120, 20 });
    auto value = FixedSizeView::create({ 60, 20 });
    row->addSubview(label);
    row->addSubview(value);
    makeConstraints(*label, [&](ConstraintMaker& make) {
        make.leading().centerY().equalToSuperview();
    });
    makeConstraints(*value, [&](ConstraintMaker& make) {
        make.leading().equalTo(label->trailingAnchor()).offset(8);
        make.trailing().centerY().equalToSuperview();
    });
    screen.settle();
    // 200 = label + 8 + value: the row is wider than both; the lower hugging stretches.
    value->setContentHuggingPriority({ 251 }, UILayoutConstraintAxis::horizontal);
    // The views want 120 + 8 + 60 = 188 of 200 points. The value now hugs harder, so the spare 12
    // go to the label, making it 132.
    screen.settle();
    EXPECT_EQ(value->frame().width(), 60);
    EXPECT_EQ(label->frame().width(), 132);
    EXPECT_EQ(label->frame().height(), 20);
    EXPECT_EQ(label->frame().minY(), 15);

    // Too narrow: the lower compression resistance gives way.
    label->setContentCompressionResistancePriority({ 700 }, UILayoutConstraintAxis::horizontal);
    row->setFrame(rect(0, 0, 150, 50));
    // Now 38 points are missing: 150 - 8 - 60 leaves the label 82 of its 120.
    screen.settle();
    EXPECT_EQ(value->frame().width(), 60);
    EXPECT_EQ(label->frame().width(), 82);

    // A new intrinsic size is picked up on the next pass.
    value->setSize({ 30, 20 });
    screen.settle();
    EXPECT_EQ(value->frame().width(), 30);
}

TEST(Constraints, BuilderMakeRemakeUpdateAndHandles)
{
    Screen screen;
    auto view = UIView::create();
    screen.window->addSubview(view);
    ConstraintHandle topHandle;
    makeConstraints(*view, [&](ConstraintMaker& make) {
        // The handle is kept so that this one constraint can be changed later without rebuilding
        // the others.
        topHandle = make.top().equalToSuperview().offset(10).constraint();
        make.horizontalEdges().equalToSuperview().inset(20);
        make.height().equalTo(44);
    });
    screen.settle();
    EXPECT_EQ(view->frame(), rect(20, 10, 350, 44));

    topHandle.updateOffset(30);
    screen.settle();
    EXPECT_EQ(view->frame().minY(), 30);

    // Finds the existing height constraint and changes 44 to 60. The count stays at four: top, the
    // two horizontal edges and height.
    updateConstraints(*view, [](ConstraintMaker& make) { make.height().equalTo(60); });
    screen.settle();
    EXPECT_EQ(view->frame().height(), 60);
    EXPECT_EQ(view->affectingConstraints().size(), 4u); // updated in place, not added

    // Drops the earlier four constraints first, which is why the handle to the top one ends up
    // inactive. Centring gives (390 - 100) / 2 = 145 and (844 - 50) / 2 = 397.
    remakeConstraints(*view, [](ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.size().equalTo(CGSize { 100, 50 });
    });
    screen.settle();
    EXPECT_EQ(view->frame(), rect(145, 397, 100, 50));
    EXPECT_FALSE(topHandle.isActive());
}

// Constraints can be made before the views reach a window; they are installed in its engine once
// the parent is added.
TEST(Constraints, ConstraintsWaitForTheWindowAndLeaveWithTheView)
{
    Screen screen;
    auto parent = UIView::create(rect(0, 0, 100, 100));
    auto a = UIView::create();
    auto b = UIView::create();
    parent->addSubview(a);
    parent->addSubview(b);
    makeConstraints(*a, [](ConstraintMaker& make) { make.edges().equalToSuperview().inset(10); });
    makeConstraints(*b, [&](ConstraintMaker& make) {
        make.top().equalTo(a->bottomAnchor());
        make.left().width().height().equalTo(*a);
    });
    screen.settle();
    EXPECT_EQ(a->frame(), CGRect::zero()); // not in a window yet: nothing solved

    screen.window->addSubview(parent);
    screen.settle();
    EXPECT_EQ(a->frame(), rect(10, 10, 80, 80));
    EXPECT_EQ(b->frame(), rect(10, 90, 80, 80));
    // Four edges for a, plus top, left, width and height for b. The parent is placed by its frame
    // and adds nothing to the count.
    EXPECT_EQ(screen.window->layoutEngine().installedCount(), 8u);

    // Removing a drops the constraints that tie it to its old superview and sibling.
    a->removeFromSuperview();
    // No settle is needed: removal uninstalls at once. All eight constraints involve a, so b loses
    // its four as well and the engine is left empty.
    EXPECT_TRUE(a->affectingConstraints().empty());
    EXPECT_EQ(b->affectingConstraints().size(), 0u);
    EXPECT_EQ(screen.window->layoutEngine().installedCount(), 0u);
}

// The clash is confined to the width, so the height must still be solved.
TEST(Constraints, ConflictingRequirementsDoNotStopLayout)
{
    Screen screen;
    auto view = UIView::create();
    screen.window->addSubview(view);
    makeConstraints(*view, [](ConstraintMaker& make) {
        make.left().top().equalToSuperview();
        make.width().equalTo(100);
        make.width().equalTo(200); // contradicts the line above
        make.height().equalTo(10);
    });
    screen.settle();
    EXPECT_EQ(view->frame().height(), 10);
    // Either width is accepted, since the test does not fix which of the two requirements wins.
    EXPECT_TRUE(view->frame().width() == 100 || view->frame().width() == 200);
}

TEST(Constraints, DividedByZeroKeepsAMultiplierOfOneAndIsReported)
{
    using Report = ScopedProblemLog::Report;
    const struct {
        CGFloat divisor;
        CGFloat width;
        std::vector<Report> reports;
    } cases[] = {
        { 4, 50, {} },
        { 0, 200, { { "layout: a constraint divided by 0", "its multiplier stays 1" } } },
    };
    for (const auto& c : cases) {
        Screen screen;
        // Created anew for each case and before the constraints, so it catches the report made
        // while building them and carries nothing over from the previous case.
        ScopedProblemLog problems;
        auto parent = UIView::create(rect(0, 0, 200, 100));
        auto view = UIView::create();
        screen.window->addSubview(parent);
        parent->addSubview(view);
        makeConstraints(*view, [&](ConstraintMaker& make) {
            make.left().top().equalToSuperview();
            make.width().equalToSuperview().dividedBy(c.divisor);
            make.height().equalTo(10);
        });
        screen.settle();
        // A quarter of the parent's 200 is 50; with a divisor of 0 the multiplier stays 1 and the
        // view is the full 200 wide.
        EXPECT_EQ(view->frame(), rect(0, 0, c.width, 10)) << c.divisor;
        EXPECT_EQ(problems.reports, c.reports) << c.divisor;
    }
}

TEST(Constraints, MovingAViewNoConstraintReachesSolvesNothingAgain)
{
    Screen screen;
    auto container = UIView::create(rect(20, 100, 300, 200)); // placed by frame
    auto child = UIView::create();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->addSubview(child);
    auto loose = UIView::create(rect(0, 0, 10, 10)); // a view that no constraint mentions
    screen.window->addSubview(container);
    screen.window->addSubview(loose);
    NSLayoutConstraint::activate({
        child->leadingAnchor().constraintEqualTo(container->leadingAnchor(), 10),
        child->topAnchor().constraintEqualTo(container->topAnchor(), 10),
        child->widthAnchor().constraintEqualToConstant(50),
        child->heightAnchor().constraintEqualToConstant(20),
    });
    screen.settle();
    // The later checks only mean something if no solve is pending at this point, hence an
    // assertion that ends the test.
    ASSERT_FALSE(screen.window->layoutEngine().needsSolve());

    loose->setFrame(rect(40, 40, 10, 10));
    EXPECT_FALSE(screen.window->layoutEngine().needsSolve());
    // A view whose subtree holds a constrained view moves it: solved again.
    container->setFrame(rect(30, 120, 300, 200));
    EXPECT_TRUE(screen.window->layoutEngine().needsSolve());
    screen.settle();
    // The child's own frame is relative to the container and stays the same; only its place in the
    // window moves, to 30 + 10 = 40 and 120 + 10 = 130.
    EXPECT_EQ(child->frame(), rect(10, 10, 50, 20));
    EXPECT_EQ(child->convertRectTo(child->bounds(), nullptr), rect(40, 130, 50, 20));
}
