#include "platform/ui/controls/UIActivityIndicatorView.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Style = UIActivityIndicatorView::Style;

TEST(ActivityIndicatorView, ShowsAndTurnsOnlyWhileAnimating)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(CGRect::fromXYWH(0, 0, 100, 100));
    window->setBackgroundColor(UIColor::white());
    auto spinner = UIActivityIndicatorView::create(Style::gray);
    EXPECT_EQ(spinner->intrinsicContentSize(), (CGSize { 20, 20 }));
    EXPECT_EQ(UIActivityIndicatorView::create(Style::large)->intrinsicContentSize(), (CGSize { 37, 37 }));
    spinner->setFrame(CGRect::fromXYWH(20, 30, 60, 40)); // larger than the spokes: they stay centred
    window->addSubview(spinner);
    EXPECT_TRUE(spinner->isHidden()); // stopped, and hidden when stopped
    // Any mark at all: the spokes behind the leading one are faint.
    auto ink
        = [&] { return pixels::bounds(*window->snapshot(2), [](std::uint32_t p) { return pixels::red(p) < 250; }); };
    EXPECT_TRUE(ink().isNull());

    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    const CGImage first = *window->snapshot(2);
    const CGRect drawn = ink();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_NEAR(drawn.midX() / 2, 50, 1.5);
    EXPECT_NEAR(drawn.midY() / 2, 50, 1.5);
    EXPECT_LE(drawn.width() / 2, 20);

    // One spoke further after an eighth of a second; back where it started after a turn.
    loop.advance(0.125);
    EXPECT_NE(*window->snapshot(2), first);
    loop.advance(0.875);
    EXPECT_EQ(*window->snapshot(2), first);

    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(window->layer().finishAnimations(loop.loop().now())); // nothing left running
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_FALSE(ink().isNull());
}
