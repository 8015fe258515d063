/*
 * Checks a 70 by 40 control that draws a count over a picture: what its label says as the amount
 * changes, where its parts lie, and how it follows a stream of numbers. The tests get their
 * control from the fixture, which puts it into a headless window and runs layout, so frames can be
 * read straight away. Layout does not run by itself after a later change, so the drawing check
 * runs it again before taking its second snapshot.
 */
#include "Sources/Common/View/HintsControl.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "platform/rx/PublishRelay.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class HintsControlTest : public ::testing::Test {
protected:
    // Only the left and top edges are pinned, 20 in from the window's corner. The width and height
    // must come from the control itself, which is what the frame check relies on.
    std::shared_ptr<HintsControl> showControl(int amount)
    {
        auto control = HintsControl::create(amount);
        ui.window().addSubview(control);
        makeConstraints(*control, [](ConstraintMaker& make) { make.left().top().equalToSuperview().offset(20); });
        ui.window().layoutIfNeeded();
        return control;
    }

    HeadlessUI ui;
};

} // namespace

TEST_F(HintsControlTest, ShowsNoNumberUntilTheAmountIsSet)
{
    auto control = showControl(5);
    EXPECT_EQ(control->amount(), 5);
    EXPECT_EQ(control->label()->text(), std::nullopt);
    EXPECT_EQ(control->backgroundView()->image(), ImageAsset { "hints" }.image());
    EXPECT_EQ(control->label()->font().familyName(), BundledFont::schoolbellRegular().font(24).familyName());

    control->setAmount(5);
    EXPECT_EQ(control->label()->text(), "5");
    // An empty update keeps both the number and the text, while a negative one is taken as it is,
    // without clamping to zero.
    control->update(std::nullopt);
    EXPECT_EQ(control->label()->text(), "5");
    EXPECT_EQ(control->amount(), 5);
    control->update(-3);
    EXPECT_EQ(control->label()->text(), "-3");
    EXPECT_EQ(control->amount(), -3);
}

TEST_F(HintsControlTest, AlwaysSeventyByFortyWithTheCountOverTheLeftPart)
{
    auto control = showControl(0);
    EXPECT_EQ(describe(control->frame()), describe(CGRect::fromXYWH(20, 20, 70, 40)));
    EXPECT_EQ(describe(control->backgroundView()->frame()), describe(CGRect::fromXYWH(0, 0, 70, 40)));
    const CGRect label = control->label()->frame();
    // The label covers x from 10 to 38, and its middle at 20 is half of the height of 40.
    EXPECT_EQ(label.minX(), 10);
    EXPECT_EQ(label.width(), 28);
    EXPECT_EQ(label.midY(), 20);

    // A long count is shrunk into the label's width rather than cut or spilled over the
    // picture: the ink it adds stays within the label.
    const auto before = *ui.screen().snapshot(control.get());
    control->setAmount(123456789);
    ui.window().layoutIfNeeded();
    const auto after = *ui.screen().snapshot(control.get());
    EXPECT_EQ(describe(control->intrinsicContentSize()), describe(CGSize { 70, 40 }));
    // Starts as an empty range, so if no pixel differs, right stays at -1 and the assertion below
    // stops the test. The first snapshot had no number in it, so the differing pixels are the
    // digits.
    int left = after.width(), right = -1;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Snapshot pixels per point. At a scale of 2 the ink may reach from pixel 19 to 77, one pixel
    // of slack on each side, and must span more than 33.6.
    const CGFloat scale = after.width() / 70.0;
    ASSERT_GE(right, 0) << "the count is drawn";
    EXPECT_GE(left, scale * label.minX() - 1);
    EXPECT_LE(right, scale * label.maxX() + 1);
    EXPECT_GT(right - left, scale * label.width() * 0.6) << "shrunk to fit the width, not to a dot";
}

TEST_F(HintsControlTest, FollowsAStreamOfCountsWhileSubscribed)
{
    auto control = showControl(0);
    PublishRelay<int> counts;
    {
        // The inner block ends the subscription, so the 9 sent after it must not arrive.
        auto subscription = control->observe(counts.asObservable());
        counts.accept(4);
        EXPECT_EQ(control->label()->text(), "4");
        counts.accept(2);
        EXPECT_EQ(control->amount(), 2);
    }
    counts.accept(9);
    EXPECT_EQ(control->amount(), 2) << "a dropped subscription no longer feeds the control";

    // A stream that outlives the control is harmless.
    auto subscription = control->observe(counts.asObservable());
    // The window also holds the control, so it has to be removed there before dropping the local
    // pointer can release it.
    control->removeFromSuperview();
    control.reset();
    counts.accept(1);
}
