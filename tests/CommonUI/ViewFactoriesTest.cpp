/*
 * Checks the helper functions that build labels, buttons and animation views, bind sounds to taps,
 * add layer animations and write layout constraints. Each test calls a helper with a few options
 * and reads the finished object back, so the defaults for omitted options are covered along with
 * the given values. Tests that need a window, a sound recorder or an empty folder create it
 * locally, and it is gone when the test ends.
 */
#include "Sources/Common/Extensions/CALayer+Animations.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "Sources/Common/View/AnimationAsset.hpp"

#include "platform/ui/animation/CABasicAnimation.hpp"
#include "platform/ui/animation/CAKeyframeAnimation.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <numbers>

using namespace platform;

TEST(ViewFactoriesTest, MakesLabels)
{
    NSAttributedString styled("Styled", { });
    auto label = makeLabel({ .text = "Plain",
        .attributedText = styled,
        .textColor = UIColor::red(),
        .font = UIFont::systemFont(20),
        .alignment = NSTextAlignment::center,
        .baselineAdjustment = UIBaselineAdjustment::alignCenters,
        .isRigid = true,
        .numberOfLines = 2 });
    EXPECT_EQ(label->text(), "Styled") << "an attributed text replaces the text";
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
    EXPECT_EQ(label->numberOfLines(), 2);
    // Not among the options above, so this is the helper's default: the text may shrink to a tenth
    // of its size to fit the width.
    EXPECT_EQ(label->minimumScaleFactor(), 0.1);
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    EXPECT_EQ(label->baselineAdjustment(), UIBaselineAdjustment::alignCenters);
    for (auto axis : { UILayoutConstraintAxis::horizontal, UILayoutConstraintAxis::vertical }) {
        // isRigid raises both priorities to required on both axes, so the label neither stretches
        // nor gets squeezed. The label made without it further down keeps the low hugging
        // priority.
        EXPECT_EQ(label->contentHuggingPriority(axis), UILayoutPriority::required());
        EXPECT_EQ(label->contentCompressionResistancePriority(axis), UILayoutPriority::required());
    }

    auto loose = makeLabel({ .text = "Plain" });
    EXPECT_EQ(loose->text(), "Plain");
    EXPECT_EQ(loose->contentHuggingPriority(UILayoutConstraintAxis::horizontal), UILayoutPriority::defaultLow());
}

TEST(ViewFactoriesTest, MakesImageAndLinkButtons)
{
    auto button = makeImageButton({ .title = "Go", .titleColor = UIColor::blue(), .tapAreaInsets = { -5, -5, -5, -5 } });
    // Not given above, so this is the default.
    EXPECT_EQ(button->hightlightAlpha(), 1.0);
    EXPECT_EQ(button->tapAreaInsets(), (UIEdgeInsets { -5, -5, -5, -5 }));
    EXPECT_EQ(button->title(UIControl::State::normal), "Go");
    EXPECT_EQ(button->tintColor(), UIColor::blue());
    // The default padding is 10 on the left and right and none above and below, as the order is
    // top, left, bottom, right.
    EXPECT_EQ(button->contentEdgeInsets(), (UIEdgeInsets { 0, 10, 0, 10 }));
    EXPECT_EQ(button->titleLabel()->numberOfLines(), 1);
    EXPECT_EQ(button->titleLabel()->baselineAdjustment(), UIBaselineAdjustment::alignCenters);

    // The first occurrence is underlined; positions count UTF-16 units ("é" is one).
    auto link = makeLinkButton("Café Terms and Terms", "Terms", UIColor::black(), UIFont::systemFont(14), 2);
    auto title = link->attributedTitle(UIControl::State::normal);
    ASSERT_TRUE(title);
    EXPECT_EQ(link->titleLabel()->numberOfLines(), 2);
    EXPECT_EQ(link->tapAreaInsets(), UIEdgeInsets {});
    // Collects the range of each underlined run, so a second underlined place would show up as an
    // extra entry.
    std::vector<NSRange> underlined;
    for (const auto& run : title->runs()) {
        if (run.attributes.underlineStyle)
            underlined.push_back(run.range);
    }
    // "Café " takes five UTF-16 units, so the first "Terms" is at 5 with length 5. Counting UTF-8
    // bytes would give 6. The second "Terms", at 15, stays plain.
    EXPECT_EQ(underlined, (std::vector<NSRange> { { 5, 5 } }));
    EXPECT_EQ(title->attributes(0).paragraphStyle->alignment, NSTextAlignment::center);

    // The linked words do not occur in this title, so nothing may be underlined.
    auto plain = makeLinkButton("Terms", "Privacy", UIColor::black(), UIFont::systemFont(14), 1);
    // Held in a local so that the title outlives the loop over its runs; as a temporary in the
    // loop header it could be destroyed before the first pass.
    const auto plainTitle = plain->attributedTitle(UIControl::State::normal);
    for (const auto& run : plainTitle->runs())
        EXPECT_FALSE(run.attributes.underlineStyle);
}

TEST(ViewFactoriesTest, PlaysTheSoundsOnEachTapForTheControlsLifetime)
{
    HeadlessUI ui;
    ScopedSoundService sounds;
    // Watches the button without owning it, so it can tell whether the sound binding keeps it
    // alive.
    std::weak_ptr<UIControl> watched;
    {
        auto button = UIButton::create(CGRect::fromXYWH(0, 0, 100, 40));
        watched = button;
        playSoundOnTap(*button, Sound::tapFeedback());
        button->sendActions(UIControl::Event::touchUpInside);
        // A press alone must stay silent, so three events give just the two haptics expected
        // below.
        button->sendActions(UIControl::Event::touchDown);
        button->sendActions(UIControl::Event::touchUpInside);
    }
    EXPECT_TRUE(watched.expired()) << "the binding does not keep the control";
    EXPECT_EQ(sounds.haptics, (std::vector<Haptic::Event> { Haptic::Impact { Haptic::ImpactStyle::light },
                                  Haptic::Impact { Haptic::ImpactStyle::light } }));
}

TEST(ViewFactoriesTest, MakesAnimationViewsFromTheBundle)
{
    HeadlessUI ui;
    auto clock = makeAnimationView(AnimationAsset::clockLoading, AnimationView::LoopMode::loop);
    EXPECT_TRUE(clock->hasAnimation());
    EXPECT_EQ(clock->loopMode(), AnimationView::LoopMode::loop);
    EXPECT_EQ(clock->contentMode(), UIViewContentMode::scaleAspectFit);
    // Making the view does not start it, even in loop mode.
    EXPECT_FALSE(clock->isAnimationPlaying()) << "the caller plays it";
    EXPECT_EQ(describe(clock->animationSize()), describe(CGSize { 55, 55 }));

    // A bundle on an empty folder stands for a missing animation file. The helper still returns a
    // view, and playing it does nothing.
    TemporaryDirectory empty;
    auto missing = makeAnimationView(AnimationAsset::confetti, AnimationView::LoopMode::playOnce, Bundle(empty.path()));
    EXPECT_FALSE(missing->hasAnimation());
    missing->play();
    EXPECT_FALSE(missing->isAnimationPlaying());
}

TEST(ViewFactoriesTest, APulseOrARotationReplacesTheRunningOne)
{
    HeadlessUI ui;
    auto view = UIView::create(CGRect::fromXYWH(0, 0, 100, 100));
    // The view starts out displaced, which shows whether the pulse builds on the current transform
    // or overwrites it.
    view->setTransform(CGAffineTransform::makeTranslation(5, 0));
    addPulseAnimation(view->layer(), 1.1, 0.375);
    addPulseAnimation(view->layer(), 1.2, 0.375);
    addRotationAnimation(view->layer(), 10, 3);
    addRotationAnimation(view->layer(), 10, 4);
    // Four calls leave two entries, as each helper uses a fixed key and a second animation under
    // that key replaces the first. The later arguments, 1.2 and 4, are therefore the ones found
    // below.
    EXPECT_EQ(view->layer().animationKeys(), (std::vector<std::string> { "transform", "transform.rotation" }));

    auto pulse = std::dynamic_pointer_cast<CAKeyframeAnimation>(view->layer().animation("transform"));
    ASSERT_TRUE(pulse);
    const CGAffineTransform current = CGAffineTransform::makeTranslation(5, 0);
    // Stops here on a wrong count, before the values are indexed.
    ASSERT_EQ(pulse->values.size(), 3u);
    EXPECT_EQ(std::get<CGAffineTransform>(pulse->values[0]), current);
    // Scaling keeps the shift: the peak has a scale of 1.2 and still a translation of 5, so the
    // view grows in place.
    EXPECT_EQ(std::get<CGAffineTransform>(pulse->values[1]), current.scaledBy(1.2, 1.2));
    EXPECT_EQ(std::get<CGAffineTransform>(pulse->values[2]), current);
    // Without key times the values are spread evenly, which puts the peak at half of 0.375.
    EXPECT_TRUE(pulse->keyTimes.empty());
    EXPECT_EQ(pulse->duration, 0.375);
    EXPECT_EQ(pulse->timingFunction, CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeInEaseOut));

    auto rotation = std::dynamic_pointer_cast<CABasicAnimation>(view->layer().animation("transform.rotation"));
    ASSERT_TRUE(rotation);
    EXPECT_EQ(std::get<double>(*rotation->fromValue), 0);
    // One pass is a full turn in radians. It takes 10 and is repeated 4 times, so the whole
    // animation lasts 40.
    EXPECT_EQ(std::get<double>(*rotation->toValue), 2 * std::numbers::pi);
    EXPECT_EQ(rotation->repeatCount, 4);
    EXPECT_EQ(rotation->duration, 10);
}

TEST(ViewFactoriesTest, ConstraintStepsPinFitAndSize)
{
    HeadlessUI ui;
    auto container = UIView::create(CGRect::fromXYWH(0, 0, 300, 200));
    ui.window().addSubview(container);
    auto pinned = UIView::create();
    auto fitted = UIView::create();
    auto sized = UIView::create();
    for (const auto& view : { pinned, fitted, sized })
        container->addSubview(view);
    // The insets are top 1, left 4, bottom 9, right 9. In 300 by 200 that leaves 300 - 13 = 287 by
    // 200 - 10 = 190, starting at 4, 1.
    makeConstraints(*pinned, [&](ConstraintMaker& make) { pinEdges(make, *container, { 1, 4, 9, 9 }); });
    // Half of the container is 150 by 100. At 2:1 the full height would need a width of 200, so
    // the width decides: 150 by 75, centred at (300 - 150) / 2 = 75 and (200 - 75) / 2 = 62.5.
    makeConstraints(*fitted, [&](ConstraintMaker& make) { constrainFit(make, *container, 0.5, *fitted, 2.0); });
    makeConstraints(*sized, [&](ConstraintMaker& make) { constrainSize(make, { 139, 41 }); });
    ui.window().layoutIfNeeded();
    EXPECT_EQ(describe(pinned->frame()), describe(CGRect::fromXYWH(4, 1, 287, 190)));
    // The largest 2:1 rectangle inside 150 × 100, centred.
    EXPECT_EQ(describe(fitted->frame()), describe(CGRect::fromXYWH(75, 62.5, 150, 75)));
    // Only the size is compared, because no constraint fixes this view's position.
    EXPECT_EQ(describe(sized->frame().size), describe(CGSize { 139, 41 }));
}
