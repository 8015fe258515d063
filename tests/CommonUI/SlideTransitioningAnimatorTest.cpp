/*
 * Checks the horizontal slide between two screens of a navigation stack, and the delegate that
 * chooses it. One test runs the animator against a fake context and samples both views at the
 * start, halfway and after the end. The other asks the delegate for an animator for each operation
 * and looks at the type and settings of what comes back.
 */
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Controller/SlideTransitioningAnimator.hpp"
#include "Sources/Common/Controller/SlideTransitioningDelegate.hpp"

#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/FakeTransitionContext.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SlideTransitioningAnimatorTest : public ControllerTestFixture {
protected:
    // Reads the transform on screen at the loop's current time, not the one set on the view.
    LayerPresentation shown(const std::shared_ptr<UIView>& view) const { return view->layer().presentation(loop.clock().now()); }
    static CGAffineTransform shift(CGFloat x) { return CGAffineTransform::makeTranslation(x, 0); }

    std::shared_ptr<FakeTransitionContext> context = std::make_shared<FakeTransitionContext>();
};

} // namespace

TEST_F(SlideTransitioningAnimatorTest, SlidesPushesInFromTheRightAndPopsInFromTheLeft)
{
    struct Row {
        SlideTransitioningAnimator::Direction direction;
        // Where the incoming view starts: 390 to the right for a push, 390 to the left for a pop.
        CGFloat toStart;
        // Where the outgoing view is heading, opposite to the side the incoming one comes from.
        CGFloat fromEnd;
    };
    for (const Row row : { Row { SlideTransitioningAnimator::Direction::push, 390, -390 },
             Row { SlideTransitioningAnimator::Direction::pop, -390, 390 } }) {
        context = std::make_shared<FakeTransitionContext>();
        auto from = BaseViewController::create();
        auto to = BaseViewController::create();
        // No navigation controller lays these views out here, so they get the container's size by
        // hand.
        from->view()->setFrame(context->container->bounds());
        to->view()->setFrame(context->container->bounds());
        context->container->addSubview(from->view());
        context->from = from;
        context->to = to;
        SlideTransitioningAnimator animator(row.direction, 0.25);
        animator.animateTransition(context);
        EXPECT_EQ(describe(shown(to->view()).transform), describe(shift(row.toStart)));
        EXPECT_TRUE(shown(from->view()).transform.isIdentity());
        if (row.direction == SlideTransitioningAnimator::Direction::pop) {
            EXPECT_EQ(context->container->subviews().front(), to->view()) << "revealed below the top screen";
        }
        loop.advance(0.125);
        // Halfway through 0.25 a steady slide would be at 195 either way. The tolerance of 40
        // leaves room for an easing curve, so a push may be anywhere from -235 to -155.
        EXPECT_NEAR(shown(from->view()).transform.tx, row.fromEnd / 2, 40) << "under way";
        loop.advance(0.2);
        EXPECT_EQ(context->completions, (std::vector<bool> { true }));
        EXPECT_TRUE(to->view()->transform().isIdentity());
        // The outgoing view slid away by 390, yet its transform must be cleared at the end, or it
        // would still be displaced when shown again.
        EXPECT_TRUE(from->view()->transform().isIdentity());
    }
}

TEST_F(SlideTransitioningAnimatorTest, OnlyPushesAndPopsSlide)
{
    auto navigation = UINavigationController::create({ BaseViewController::create() });
    auto a = BaseViewController::create();
    auto b = BaseViewController::create();
    SlideTransitioningDelegate delegate(0.25);
    // The same controllers are passed in each call, so the operation alone decides the result. The
    // cast gives null for another animator type.
    auto push = std::dynamic_pointer_cast<SlideTransitioningAnimator>(
        delegate.animationControllerFor(*navigation, UINavigationControllerOperation::push, *a, *b));
    auto pop = std::dynamic_pointer_cast<SlideTransitioningAnimator>(
        delegate.animationControllerFor(*navigation, UINavigationControllerOperation::pop, *a, *b));
    ASSERT_TRUE(push && pop);
    EXPECT_TRUE(push->isPresenting());
    EXPECT_FALSE(pop->isPresenting());
    EXPECT_EQ(push->duration(), 0.25);
    // A change that is neither push nor pop gets no animator.
    EXPECT_EQ(delegate.animationControllerFor(*navigation, UINavigationControllerOperation::none, *a, *b), nullptr);
}
