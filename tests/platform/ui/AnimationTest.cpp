/*
 * Checks timing curves as plain functions, then runs layer animations, view animation blocks and a
 * cross-fade against a virtual clock. A typical test changes or animates a layer, moves time with
 * loop.advance, and reads layer.presentation(now()) for the shown values, while the layer or view
 * itself keeps the model values. Completions are gathered in local variables and looked at after
 * the loop has run, because they arrive through the loop and not from inside the call that caused
 * them. The last tests go through window snapshots to check that drawn pixels follow the same
 * clock.
 */
#include "platform/ui/animation/CABasicAnimation.hpp"
#include "platform/ui/animation/CAKeyframeAnimation.hpp"
#include "platform/ui/animation/CATransition.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The layer tests pass this both as the start time and as the sampling time, so the time an
// animation has run is exactly what loop.advance has added since.
Clock::time_point now() { return RunLoop::main().now(); }

// The length of the transformed x axis, which a rotation doesn't alter: a scale of 2 turned by 90
// degrees has a = 0 and b = 2, and still gives 2.
double scaleOf(const CGAffineTransform& t) { return std::hypot(t.a, t.b); }
// The result lies between −π and π, so three quarters of a turn reads as −π/2 and not as 3π/2.
double angleOf(const CGAffineTransform& t) { return std::atan2(t.b, t.a); }

// Pixels hold alpha in the top byte, then red, green and blue, so red is 16 bits up and blue needs
// no shift.
std::uint32_t red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
std::uint32_t blue(std::uint32_t argb) { return argb & 0xFF; }

// Sets no timing function, and the tests rely on the resulting progress being linear: a quarter of
// the duration gives an opacity of 0.25.
std::shared_ptr<CABasicAnimation> opacityRamp(double duration)
{
    auto animation = CABasicAnimation::create("opacity");
    animation->fromValue = 0.0;
    animation->toValue = 1.0;
    animation->duration = duration;
    return animation;
}

} // namespace

TEST(TimingFunction, NamedCurves)
{
    struct Row {
        CAMediaTimingFunctionName name;
        // The input is the fraction of the duration that has passed. The rows with −1 and 2 expect
        // it to be held to the range 0 to 1.
        double at;
        double expected;
    };
    // Reference values from the Bézier curves solved independently.
    const Row rows[] = {
        { CAMediaTimingFunctionName::linear, 0.3, 0.3 },
        { CAMediaTimingFunctionName::easeInEaseOut, 0.5, 0.5 },
        { CAMediaTimingFunctionName::easeInEaseOut, 0.25, 0.12916 },
        { CAMediaTimingFunctionName::easeIn, 0.5, 0.31536 },
        { CAMediaTimingFunctionName::easeOut, 0.5, 0.68464 },
        { CAMediaTimingFunctionName::defaultTiming, 0.3, 0.51332 },
        { CAMediaTimingFunctionName::easeIn, -1, 0 },
        { CAMediaTimingFunctionName::easeIn, 2, 1 },
    };
    // The expected values are rounded to five decimals, hence the tolerance of 1e-4. The easeIn
    // and easeOut rows mirror each other: 0.31536 + 0.68464 = 1.
    for (const auto& row : rows)
        EXPECT_NEAR(CAMediaTimingFunction::named(row.name).evaluate(row.at), row.expected, 1e-4) << row.at;
}

TEST(LayerAnimation, BasicAnimationsOverKeyPaths)
{
    VirtualMainLoop loop;
    struct Row {
        const char* keyPath;
        CAAnimationValue from;
        CAAnimationValue to;
        double at; // seconds into a 1-second linear animation
        // Receives the presentation sampled at the row's time, so each row looks only at the
        // property it animates.
        std::function<void(const LayerPresentation&)> check;
    };
    const std::vector<Row> rows {
        { "opacity", 1.0, 0.0, 0.25, [](const auto& p) { EXPECT_DOUBLE_EQ(p.opacity, 0.75); } },
        { "position", CGPoint { 0, 0 }, CGPoint { 100, 50 }, 0.5, [](const auto& p) { EXPECT_EQ(p.position, (CGPoint { 50, 25 })); } },
        { "bounds", rect(0, 0, 10, 10), rect(0, 0, 30, 20), 0.5, [](const auto& p) { EXPECT_EQ(p.bounds, rect(0, 0, 20, 15)); } },
        // A quarter turn a quarter of the way; the layer's own scale of 2 stays.
        { "transform.rotation", 0.0, 2 * M_PI, 0.25, [](const auto& p) {
             // A quarter of 2π is π/2. The scale is checked as well because the rotation has to be
             // combined with the layer's own matrix, not put in place of it.
             EXPECT_NEAR(angleOf(p.transform), M_PI / 2, 1e-9);
             EXPECT_NEAR(scaleOf(p.transform), 2, 1e-9);
         } },
        { "transform.rotation.z", 0.0, 2 * M_PI, 0.75, [](const auto& p) { EXPECT_NEAR(angleOf(p.transform), -M_PI / 2, 1e-9); } },
        { "transform.scale", 1.0, 3.0, 0.5, [](const auto& p) {
             // Halfway from 1 to 3 is 2. Multiplied onto the layer's own scale of 2 it would be 4,
             // so the animated scale is not stacked on the model's.
             EXPECT_NEAR(p.transform.a, 2, 1e-9);
             EXPECT_NEAR(p.transform.d, 2, 1e-9);
         } },
        { "transform", CGAffineTransform::identity(), CGAffineTransform::makeScale(2, 4), 0.5, [](const auto& p) {
             // Each axis moves on its own: halfway from 1 to 2 is 1.5, and halfway from 1 to 4 is
             // 2.5.
             EXPECT_NEAR(p.transform.a, 1.5, 1e-9);
             EXPECT_NEAR(p.transform.d, 2.5, 1e-9);
         } },
        // A value of the wrong kind changes nothing.
        { "opacity", CGPoint { 0, 0 }, CGPoint { 1, 1 }, 0.5, [](const auto& p) { EXPECT_EQ(p.opacity, 1); } },
    };
    for (const auto& row : rows) {
        // A new layer for every row keeps one row's animation or model values from reaching the
        // next, although the rows share one clock.
        auto layer = CALayer::create();
        layer->setAffineTransform(CGAffineTransform::makeScale(2, 2));
        auto animation = CABasicAnimation::create(row.keyPath);
        animation->fromValue = row.from;
        animation->toValue = row.to;
        animation->duration = 1;
        layer->addAnimation(animation, row.keyPath, now());
        loop.advance(row.at);
        SCOPED_TRACE(row.keyPath);
        row.check(layer->presentation(now()));
        // Together with the row's own time this passes the one-second end whatever that time was.
        loop.advance(1);
        EXPECT_FALSE(layer->hasAnimations()) << "ended by the clock, without drawing";
        // The animation never wrote to the layer, so once it has ended the presentation falls back
        // to the scale set at the start of the row.
        EXPECT_EQ(layer->presentation(now()).transform, CGAffineTransform::makeScale(2, 2)) << "back to the model";
    }
}

TEST(LayerAnimation, TimingRepeatsAndDelays)
{
    struct Row {
        const char* name;
        // Adjusts the one-second ramp from 0 to 1 before it is added to the layer.
        std::function<void(CAAnimation&)> setUp;
        double at;
        double opacity; // the model's opacity is 0.5
        // An animation still waiting for its begin time counts as running, as the two "waiting"
        // rows expect.
        bool running;
    };
    // With two cycles, 1.25 s is 0.25 into the second. With autoreverses, 1.75 s is 0.75 into the
    // way back, so 1 − 0.75 = 0.25. With 1.5 cycles the end is at 1.5 s, so 1.6 s already shows
    // the model's 0.5. A zero duration is taken as 0.25 s, which puts 0.125 s at the middle.
    const std::vector<Row> rows {
        { "middle", [](CAAnimation&) {}, 0.5, 0.5, true },
        { "end shows the model", [](CAAnimation&) {}, 1.0, 0.5, false },
        { "second cycle", [](CAAnimation& a) { a.repeatCount = 2; }, 1.25, 0.25, true },
        { "half a cycle more", [](CAAnimation& a) { a.repeatCount = 1.5; }, 1.6, 0.5, false },
        { "on the way back", [](CAAnimation& a) { a.autoreverses = true; }, 1.75, 0.25, true },
        { "forever", [](CAAnimation& a) { a.repeatCount = std::numeric_limits<double>::infinity(); }, 100000.25, 0.25, true },
        // The largest integer, as the screens pass it, is forever too.
        { "largest integer", [](CAAnimation& a) { a.repeatCount = 9.223372036854775807e18; }, 100000.75, 0.75, true },
        { "waiting", [](CAAnimation& a) { a.beginTime = 1; }, 0.5, 0.5, true },
        { "waiting on the first value", [](CAAnimation& a) { a.beginTime = 1; a.fillMode = CAFillMode::backwards; }, 0.5, 0, true },
        { "after the delay", [](CAAnimation& a) { a.beginTime = 1; }, 1.5, 0.5, true },
        { "eased", [](CAAnimation& a) { a.timingFunction = CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeIn); }, 0.5, 0.31536, true },
        { "zero duration is a quarter second", [](CAAnimation& a) { a.duration = 0; }, 0.125, 0.5, true },
    };
    for (const auto& row : rows) {
        // Each row gets its own loop, so the rows that run for 100000 seconds don't shift the
        // clock of the others.
        VirtualMainLoop loop;
        auto layer = CALayer::create();
        // The model value differs from both ends of the ramp, which lets a row tell "not applied"
        // (0.5) from "held on the first value" (0).
        layer->setOpacity(0.5);
        auto animation = opacityRamp(1);
        row.setUp(*animation);
        layer->addAnimation(animation, "fade", now());
        loop.advance(row.at);
        EXPECT_NEAR(layer->presentation(now()).opacity, row.opacity, 1e-4) << row.name;
        EXPECT_EQ(layer->hasAnimations(), row.running) << row.name;
    }
}

TEST(LayerAnimation, KeyframesWithAndWithoutKeyTimes)
{
    VirtualMainLoop loop;
    const CGAffineTransform rest = CGAffineTransform::makeTranslation(5, 0);
    // Scaling on top of the translation leaves tx at 5, so every keyframe shares the same offset
    // and only the scale should move.
    const CGAffineTransform grown = rest.scaledBy(1.25, 1.25);
    auto layer = CALayer::create();
    layer->setAffineTransform(rest);

    // A double pulse: two growths in the first 60 % of each 2-second cycle, linear.
    auto pulse = CAKeyframeAnimation::create("transform");
    pulse->values = { rest, grown, rest, grown, rest, rest };
    // One time for each value, as fractions of a single 2-second cycle: 0.15 is 0.3 s and 0.45 is
    // 0.9 s, the two peaks. From 0.6 on, both neighbouring values are the resting transform, so
    // the layer stands still.
    pulse->keyTimes = { 0, 0.15, 0.3, 0.45, 0.6, 1.0 };
    pulse->duration = 2;
    pulse->repeatCount = 9.223372036854775807e18;
    layer->addAnimation(pulse, "transform", now());
    struct Row {
        double at;
        double scale;
    };
    // 0.45 s is 0.225 of the cycle, midway between the keys 0.15 and 0.3, so the scale is midway
    // between 1.25 and 1: 1.125. 2.3 s is 0.3 s into the second cycle, at the first peak again.
    for (const Row& row : { Row { 0.3, 1.25 }, Row { 0.45, 1.125 }, Row { 0.9, 1.25 }, Row { 1.5, 1.0 }, Row { 2.3, 1.25 } }) {
        // The rows hold times since the start, and the clock takes steps, so the time already
        // elapsed is subtracted. The rows must therefore be in rising order.
        loop.advance(row.at - loop.elapsed());
        const auto t = layer->presentation(now()).transform;
        EXPECT_NEAR(scaleOf(t), row.scale, 1e-9) << row.at;
        EXPECT_NEAR(t.tx, 5, 1e-9) << row.at;
    }

    // A pulse there and back, evenly spaced and eased: the peak at the middle. A new one
    // under the same key replaces the double pulse.
    auto single = CAKeyframeAnimation::create("transform");
    // Without key times the three values sit at 0, 0.5 and 1 of the duration.
    single->values = { rest, rest.scaledBy(1.1, 1.1), rest };
    single->duration = 0.375;
    single->timingFunction = CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeInEaseOut);
    layer->addAnimation(single, "transform", now());
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string> { "transform" }));
    // Half of 0.375 s. The ease-in-ease-out curve maps 0.5 to 0.5, so the easing doesn't move the
    // peak.
    loop.advance(0.1875);
    EXPECT_NEAR(scaleOf(layer->presentation(now()).transform), 1.1, 1e-9);
    // Brings the total to 0.3875 s, just past the end.
    loop.advance(0.2);
    EXPECT_FALSE(layer->hasAnimations());
}

TEST(LayerAnimation, CompletionsAreQueuedAndReplacedOnesEndUnfinished)
{
    VirtualMainLoop loop;
    auto layer = CALayer::create();
    std::vector<std::string> ends;
    auto first = opacityRamp(1);
    first->completion = [&](bool finished) { ends.push_back(std::string("first ") + (finished ? "finished" : "interrupted")); };
    auto second = opacityRamp(1);
    second->completion = [&](bool finished) { ends.push_back(std::string("second ") + (finished ? "finished" : "interrupted")); };
    auto endless = opacityRamp(1);
    endless->repeatCount = std::numeric_limits<double>::infinity();
    endless->completion = [&](bool) { ends.push_back("endless"); };
    // Uses a key of its own, so replacing the animation under "fade" leaves it running.
    layer->addAnimation(endless, "spin", now());

    layer->addAnimation(first, "fade", now());
    loop.advance(0.5);
    // Takes over the key halfway through the first animation, which ends that one as interrupted.
    layer->addAnimation(second, "fade", now());
    EXPECT_TRUE(ends.empty()) << "never inside the layer's own call";
    loop.runUntilIdle();
    EXPECT_EQ(ends, (std::vector<std::string> { "first interrupted" }));
    // The second animation counts from its own start at 0.5 s, so after 0.9 s it is still running
    // and the next 0.1 s ends it.
    loop.advance(0.9);
    EXPECT_EQ(ends.size(), 1u);
    loop.advance(0.1);
    EXPECT_EQ(ends, (std::vector<std::string> { "first interrupted", "second finished" }));

    loop.advance(10000);
    EXPECT_EQ(ends.size(), 2u) << "a forever animation never completes";
    // Removing is the only thing that ends the endless animation here, and its completion too is
    // queued until the loop runs.
    layer->removeAnimation("spin");
    loop.runUntilIdle();
    EXPECT_EQ(ends.back(), "endless");
}

TEST(ViewAnimation, AnimatesWhatTheBlockChanges)
{
    VirtualMainLoop loop;
    auto view = UIView::create(rect(0, 0, 10, 10));
    auto untouched = UIView::create(rect(0, 0, 10, 10));
    std::vector<bool> completions;
    UIView::animate(
        1, 0, { UIViewAnimationCurve::linear },
        [&] {
            // Set before the transform, so the frame becomes a size of 30 × 10 around the centre
            // (115, 5). The later scale of 2 doubles the size about that centre, and the frame
            // then reads 60 × 20 at (85, −5).
            view->setFrame(rect(100, 0, 30, 10));
            view->setAlpha(0.5);
            view->setTransform(CGAffineTransform::makeScale(2, 2));
            // The change is made inside the animated block but must leave no animation on this
            // view's layer.
            UIView::performWithoutAnimation([&] { untouched->setCenter({ 50, 50 }); });
        },
        [&](bool finished) { completions.push_back(finished); });
    // The views hold their new values at once; only the presentation moves.
    EXPECT_EQ(view->frame(), rect(85, -5, 60, 20));
    EXPECT_EQ(view->alpha(), 0.5);
    EXPECT_FALSE(untouched->layer().hasAnimations());
    // No time has passed, so the presentation still shows the old centre (5, 5) and full opacity,
    // although the view already reports the new values.
    auto shown = view->layer().presentation(now());
    EXPECT_EQ(shown.position, (CGPoint { 5, 5 }));
    EXPECT_EQ(shown.opacity, 1);

    // Halfway: the centre's x is (5 + 115) / 2 = 60, the width (10 + 30) / 2 = 20, the opacity (1
    // + 0.5) / 2 = 0.75 and the scale (1 + 2) / 2 = 1.5.
    loop.advance(0.5);
    shown = view->layer().presentation(now());
    EXPECT_EQ(shown.position, (CGPoint { 60, 5 }));
    EXPECT_EQ(shown.bounds.size, (CGSize { 20, 10 }));
    EXPECT_DOUBLE_EQ(shown.opacity, 0.75);
    EXPECT_DOUBLE_EQ(shown.transform.a, 1.5);
    EXPECT_TRUE(completions.empty());

    loop.advance(0.5);
    EXPECT_EQ(completions, (std::vector<bool> { true })) << "one completion for the whole block";
    EXPECT_FALSE(view->layer().hasAnimations());
}

TEST(ViewAnimation, DelayCurveInterruptionAndNothingToAnimate)
{
    VirtualMainLoop loop;
    auto view = UIView::create(rect(0, 0, 10, 10));
    std::vector<std::string> order;

    // A delayed animation shows the old value while it waits.
    UIView::animate(1, 1, {}, [&] { view->setAlpha(0); }, [&](bool finished) { order.push_back(finished ? "fade out" : "fade out cut"); });
    // Still inside the one-second delay.
    loop.advance(0.5);
    EXPECT_EQ(view->layer().presentation(now()).opacity, 1);
    loop.advance(0.75); // a quarter into the ease-in-ease-out curve
    EXPECT_NEAR(view->layer().presentation(now()).opacity, 1 - 0.12916, 1e-4);

    // A new animation of the same property starts where the shown value is and cuts the
    // old one short.
    const double shown = view->layer().presentation(now()).opacity;
    UIView::animate(1, 0, { UIViewAnimationCurve::linear }, [&] { view->setAlpha(1); },
        [&](bool finished) { order.push_back(finished ? "fade in" : "fade in cut"); });
    // The model's alpha was already 0 when the second block ran, so starting there would make the
    // view jump. The start is the shown value, about 0.871.
    EXPECT_NEAR(view->layer().presentation(now()).opacity, shown, 1e-9);
    loop.advance(0.5);
    // Linear from about 0.871 to 1, so the middle is about 0.935.
    EXPECT_NEAR(view->layer().presentation(now()).opacity, (shown + 1) / 2, 1e-9);
    loop.advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string> { "fade out cut", "fade in" }));

    // A view that goes away mid-animation still completes its block, unfinished.
    auto doomed = UIView::create(rect(0, 0, 10, 10));
    UIView::animate(1, [&] { doomed->setAlpha(0); }, [&](bool finished) { order.push_back(finished ? "gone" : "gone cut"); });
    // The block has already run inside animate, so dropping the view here leaves only its running
    // animation to be ended.
    doomed.reset();
    loop.runUntilIdle();
    EXPECT_EQ(order.back(), "gone cut");

    // No change, or no duration: the completion still comes, later, finished.
    order.clear();
    UIView::animate(1, [] {}, [&](bool finished) { order.push_back(finished ? "nothing" : "nothing cut"); });
    UIView::animate(0, [&] { view->setCenter({ 40, 40 }); }, [&](bool finished) { order.push_back(finished ? "instant" : "instant cut"); });
    // Neither call runs its completion directly, even though neither leaves an animation to wait
    // for.
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(view->layer().hasAnimations());
    EXPECT_EQ(view->center(), (CGPoint { 40, 40 }));
    loop.runUntilIdle();
    // The completions arrive in the order of the calls.
    EXPECT_EQ(order, (std::vector<std::string> { "nothing", "instant" }));
}

TEST(ViewAnimation, DrawnFramesFollowTheClock)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 20, 20));
    window->setBackgroundColor(UIColor::white());
    auto box = UIView::create(rect(0, 0, 20, 20));
    box->setBackgroundColor(UIColor::red());
    box->setAlpha(0);
    window->addSubview(box);
    UIView::animate(1, 0, { UIViewAnimationCurve::linear }, [&] { box->setAlpha(1); });
    loop.advance(0.5);
    auto image = window->snapshot(1);
    ASSERT_TRUE(image);
    // White gives 255 in the blue channel and red gives 0, so at half opacity about 127.5 is left.
    // The tolerance of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>(blue(image->pixel(10, 10))), 128, 2); // half red over white
    loop.advance(0.5);
    image = window->snapshot(1);
    EXPECT_EQ(blue(image->pixel(10, 10)), 0u);
}

TEST(Transition, FadeCrossesFromTheOldLookToTheNew)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 20, 20));
    auto box = UIView::create(rect(0, 0, 20, 20));
    box->setBackgroundColor(UIColor::red());
    window->addSubview(box);
    bool done = false;
    auto fade = CATransition::create();
    fade->duration = 0.5;
    fade->completion = [&](bool finished) { done = finished; };
    // Added before the colour changes, so that red is the look it fades from and blue the one it
    // fades to.
    box->layer().addAnimation(fade, "", now());
    box->setBackgroundColor(UIColor::blue());

    loop.advance(0.25);
    auto image = window->snapshot(1);
    ASSERT_TRUE(image);
    const auto middle = image->pixel(10, 10);
    EXPECT_NEAR(static_cast<int>(red(middle)), 128, 2);
    EXPECT_NEAR(static_cast<int>(blue(middle)), 128, 2);
    // Painting two half-opaque looks one over the other would leave an alpha of 0.5 + 0.5 × 0.5 =
    // 0.75, about 191. To reach 255 the two shares have to add up.
    EXPECT_EQ(middle >> 24, 255u) << "a cross-fade of two opaque looks stays opaque";
    EXPECT_TRUE(box->layer().animationKeys().empty()) << "an unkeyed animation is not listed";

    loop.advance(0.25);
    EXPECT_TRUE(done);
    image = window->snapshot(1);
    EXPECT_EQ(red(image->pixel(10, 10)), 0u);
    EXPECT_EQ(blue(image->pixel(10, 10)), 255u);
}
