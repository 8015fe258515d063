/*
 * Checks a UIControl from two sides: touches sent through a window, which the control turns into
 * tracking, highlighting and events, and direct sendActions calls, which go straight to the
 * registered targets, actions and streams. Each test builds its own ControlFixture, whose actions
 * append the names of four touch events to one vector, so a test can compare a whole sequence in
 * order. The later tests cover how registrations end: by cancelling, with the control, or in the
 * middle of a delivery.
 */
#include "platform/ui/controls/UIControl.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using ControlEvent = UIControl::Event;
using Phase = UITouch::Phase;

namespace {

// A target that records its actions.
struct Recorder {
    std::vector<std::string> calls;
    void tapped() { calls.push_back("tapped"); }
    void pressed() { calls.push_back("pressed"); }
    void withSender(UIControl& sender) { calls.push_back(sender.isTracking() ? "sender tracking" : "sender"); }
};

// Records the touches it is sent.
class TouchView : public UIView {
public:
    static std::shared_ptr<TouchView> create(const CGRect& frame) { return make<TouchView>(frame); }
    int touches = 0;
    int ends = 0;
    void touchesBegan(const UITouchSet&, const UIEvent&) override { ++touches; }
    void touchesEnded(const UITouchSet&, const UIEvent&) override { ++ends; }
};

// A window with one 40-point control at (100, 100) that records every control event.
struct ControlFixture {
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 400, 400));
    std::shared_ptr<UIControl> control = UIControl::create(rect(100, 100, 40, 40));
    std::vector<std::string> events;
    Cancellable recording;

    ControlFixture()
    {
        window->addSubview(control);
        const std::pair<ControlEvent, const char*> names[]
            = { { ControlEvent::touchDown, "down" }, { ControlEvent::touchUpInside, "up inside" },
                  { ControlEvent::touchUpOutside, "up outside" }, { ControlEvent::touchCancel, "cancel" } };
        auto parts = std::make_shared<std::vector<Cancellable>>();
        // Each action keeps its own copy of the name but points back at this fixture, so the
        // fixture must stay where it was built for as long as the actions can run.
        for (const auto& [event, name] : names)
            parts->push_back(
                control->addAction([this, name = std::string(name)](UIControl&) { events.push_back(name); }, event));
        // The closure shares ownership of the vector, which keeps the handles alive after the
        // constructor returns and drops them together when it runs.
        recording = Cancellable([parts] { parts->clear(); });
    }
};

} // namespace

TEST(Control, ARepeatedTargetAndActionRunsOnce)
{
    ControlFixture f;
    auto recorder = std::make_shared<Recorder>();
    f.control->addTarget(recorder, &Recorder::tapped, ControlEvent::touchUpInside);
    f.control->addTarget(recorder, &Recorder::tapped, ControlEvent::touchUpInside);
    f.control->addTarget(recorder, &Recorder::tapped, ControlEvent::touchDown); // joins the same registration
    f.control->addTarget(recorder, &Recorder::withSender, ControlEvent::touchUpInside);
    // Two different actions are registered by now, yet this counts target objects, and both
    // actions belong to one recorder.
    EXPECT_EQ(f.control->allTargets().size(), 1u);

    f.control->sendActions(ControlEvent::touchUpInside);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "tapped", "sender" }));

    // Removal takes events away from the registration; the rest stays.
    recorder->calls.clear();
    f.control->removeTarget(recorder, &Recorder::tapped, ControlEvent::touchUpInside);
    // tapped is left with touchDown only and withSender with touchUpInside, so sending both events
    // at once runs each of them one time.
    f.control->sendActions(ControlEvent::touchUpInside | ControlEvent::touchDown);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "tapped", "sender" }));
    recorder->calls.clear();
    f.control->removeTarget(recorder.get(), ControlEvent::allEvents);
    f.control->sendActions(ControlEvent::allEvents);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(f.control->allTargets().empty());

    // Targets are held weakly: one that died is skipped.
    f.control->addTarget(recorder, &Recorder::pressed, ControlEvent::valueChanged);
    std::weak_ptr<Recorder> weak = recorder;
    recorder.reset();
    EXPECT_TRUE(weak.expired());
    f.control->sendActions(ControlEvent::valueChanged);
    EXPECT_TRUE(f.control->allTargets().empty());
}

// Plays each row's touches and checks the highlight after every step. The 70-point slack widens
// 100...140 to 30...210, so a release at x = 205 is inside and one at 215 is outside. The slack
// counts only for a touch already tracked: one that begins at (50, 50) lies within the widened
// range, yet gives no highlight and no events, even when released over the control.
TEST(Control, TrackingTable)
{
    struct Step {
        Phase phase;
        CGPoint point;
        bool highlightedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    // The control covers 100...140; the slack reaches 70 points further on each side.
    const Case cases[] = {
        { "a tap", { { Phase::began, { 120, 120 }, true }, { Phase::ended, { 120, 120 }, false } },
            { "down", "up inside" } },
        { "released in the slack still counts as inside",
            { { Phase::began, { 120, 120 }, true }, { Phase::moved, { 205, 120 }, true },
                { Phase::ended, { 205, 120 }, false } },
            { "down", "up inside" } },
        { "released beyond the slack",
            { { Phase::began, { 120, 120 }, true }, { Phase::moved, { 215, 120 }, false },
                { Phase::ended, { 215, 120 }, false } },
            { "down", "up outside" } },
        { "dragged out and back in",
            { { Phase::began, { 120, 120 }, true }, { Phase::moved, { 120, 300 }, false },
                { Phase::moved, { 130, 130 }, true }, { Phase::ended, { 130, 130 }, false } },
            { "down", "up inside" } },
        { "cancelled", { { Phase::began, { 120, 120 }, true }, { Phase::cancelled, { 120, 120 }, false } },
            { "down", "cancel" } },
        { "a touch that starts outside", { { Phase::began, { 50, 50 }, false }, { Phase::ended, { 120, 120 }, false } },
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlFixture f;
        for (const auto& step : c.steps) {
            f.window->sendTouch(step.phase, step.point);
            EXPECT_EQ(f.control->isHighlighted(), step.highlightedAfter);
        }
        EXPECT_EQ(f.events, c.events);
        EXPECT_FALSE(f.control->isTracking());
    }
}

TEST(Control, DisabledControlPassesTouchesOn)
{
    ControlFixture f;
    auto parent = TouchView::create(rect(90, 90, 60, 60));
    f.window->addSubview(parent);
    f.control->setFrame(rect(10, 10, 40, 40)); // still at (100, 100) in the window
    parent->addSubview(f.control);
    f.control->setEnabled(false);
    EXPECT_EQ(f.control->state(), UIControl::State::disabled);
    // The point lies in both views: the parent covers 90...150 and the control 100...140. The
    // disabled control is passed over, so the parent behind it gets both the begin and the end.
    f.window->sendTouch(Phase::began, { 120, 120 });
    f.window->sendTouch(Phase::ended, { 120, 120 });
    EXPECT_EQ(parent->touches, 1);
    EXPECT_EQ(parent->ends, 1);
    EXPECT_TRUE(f.events.empty());

    // Disabling while a touch is tracked ends the tracking without an action.
    f.control->setEnabled(true);
    f.window->sendTouch(Phase::began, { 120, 120 });
    EXPECT_EQ(f.control->state(), UIControl::State::highlighted);
    EXPECT_EQ(parent->touches, 1);
    f.control->setEnabled(false);
    EXPECT_FALSE(f.control->isHighlighted());
    f.window->sendTouch(Phase::ended, { 120, 120 });
    // The one entry comes from the second touch's begin: the first touch met a disabled control,
    // and disabling it during the second sent neither "cancel" nor an up event.
    EXPECT_EQ(f.events, (std::vector<std::string> { "down" }));
    EXPECT_EQ(parent->ends, 1); // a sequence the control began stays with it
}

TEST(Control, EventStreamsLastAsLongAsTheirSubscription)
{
    ControlFixture f;
    std::vector<ControlEvent> seen;
    auto subscription = f.control->controlEvent(ControlEvent::touchDown | ControlEvent::touchUpInside)
                            .subscribe([&](const ControlEvent& e) { seen.push_back(e); });
    f.window->sendTouch(Phase::began, { 120, 120 });
    f.window->sendTouch(Phase::ended, { 120, 120 });
    // The stream was asked for two events in one mask, but it delivers each as its own value, in
    // the order they happened.
    EXPECT_EQ(seen, (std::vector<ControlEvent> { ControlEvent::touchDown, ControlEvent::touchUpInside }));

    subscription.cancel();
    f.control->sendActions(ControlEvent::touchUpInside);
    EXPECT_EQ(seen.size(), 2u);

    // A subscription kept in the control's own bag ends with the control.
    auto counter = std::make_shared<int>(0);
    f.control->disposeBag().insert(
        f.control->controlEvent(ControlEvent::touchUpInside).subscribe([counter](const ControlEvent&) { ++*counter; }));
    f.control->sendActions(ControlEvent::touchUpInside);
    EXPECT_EQ(*counter, 1);
    // The window owns the control too, so both this call and the reset are needed before it can be
    // destroyed.
    f.control->removeFromSuperview();
    f.control.reset();
    EXPECT_EQ(counter.use_count(), 1);
}

TEST(Control, AnActionMayRemoveAnotherDuringDelivery)
{
    ControlFixture f;
    std::vector<std::string> calls;
    // Declared ahead of the first action, which captures it by reference and cancels it, although
    // the handle is only assigned further down.
    Cancellable second;
    auto first = f.control->addAction(
        [&](UIControl&) {
            calls.push_back("first");
            second.cancel();
        },
        ControlEvent::valueChanged);
    second = f.control->addAction([&](UIControl&) { calls.push_back("second"); }, ControlEvent::valueChanged);
    // The first action cancels the second while this call is still delivering, so the control must
    // notice a registration that ended after delivery began and leave it out.
    f.control->sendActions(ControlEvent::valueChanged);
    EXPECT_EQ(calls, (std::vector<std::string> { "first" }));
}
