#include "platform/ui/gestures/UILongPressGestureRecognizer.hpp"
#include "platform/ui/gestures/UIPanGestureRecognizer.hpp"
#include "platform/ui/gestures/UITapGestureRecognizer.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/TouchRecordingView.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

using State = UIGestureRecognizer::State;
using Phase = UITouch::Phase;

// One step of a scripted touch: a touch event at a window point, or a wait (seconds > 0).
struct Step {
    Phase phase = Phase::began;
    CGPoint point;
    double wait = 0;
};
Step touch(Phase phase, CGFloat x, CGFloat y) { return { phase, { x, y }, 0 }; }
Step wait(double seconds) { return { Phase::stationary, {}, seconds }; }

// What an action saw: the recogniser's state and its location in the view's space.
struct Action {
    State state;
    CGPoint location;
    friend bool operator==(const Action&, const Action&) = default;
};

std::string describe(const std::vector<Action>& actions)
{
    static const char* names[] = { "possible", "began", "changed", "ended", "cancelled", "failed" };
    std::string text;
    for (const auto& a : actions)
        text += std::string(names[static_cast<int>(a.state)]) + "(" + std::to_string(a.location.x) + ","
            + std::to_string(a.location.y) + ") ";
    return text;
}

// A window with one recording view at (10, 10), 50 × 50, holding the recogniser.
struct GestureScene {
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 100, 100));
    std::shared_ptr<TouchRecordingView> view = TouchRecordingView::create(rect(10, 10, 50, 50));
    std::vector<Action> actions;

    explicit GestureScene(const std::shared_ptr<UIGestureRecognizer>& recognizer)
    {
        window->addSubview(view);
        recognizer->addAction([this](UIGestureRecognizer& r) { actions.push_back({ r.state(), r.location(view.get()) }); });
        view->addGestureRecognizer(recognizer);
    }

    void run(VirtualMainLoop& loop, const std::vector<Step>& steps)
    {
        for (const auto& step : steps) {
            if (step.wait > 0)
                loop.advance(step.wait);
            else
                window->sendTouch(step.phase, step.point);
        }
    }
};

std::shared_ptr<UIGestureRecognizer> longPress(double duration)
{
    auto recognizer = UILongPressGestureRecognizer::create();
    recognizer->setMinimumPressDuration(duration);
    return recognizer;
}

std::shared_ptr<UIGestureRecognizer> taps(int count)
{
    auto recognizer = UITapGestureRecognizer::create();
    recognizer->setNumberOfTapsRequired(count);
    return recognizer;
}

struct Case {
    const char* name;
    std::function<std::shared_ptr<UIGestureRecognizer>()> make;
    std::vector<Step> steps;
    std::vector<Action> actions;
    std::vector<Phase> viewPhases;
};

} // namespace

TEST(GestureRecognizer, StateSequencesAndWhatTheViewSees)
{
    const std::vector<Case> cases {
        // A tap is recognised on the lift; the view's touch is cancelled instead of ended.
        { "tap", [] { return taps(1); }, { touch(Phase::began, 20, 20), touch(Phase::moved, 23, 22), touch(Phase::ended, 23, 22) },
            { { State::ended, { 13, 12 } } }, { Phase::began, Phase::moved, Phase::cancelled } },
        // Moving further than a tap allows makes it fail; the view keeps its touch.
        { "tap moved away", [] { return taps(1); }, { touch(Phase::began, 20, 20), touch(Phase::moved, 40, 20), touch(Phase::ended, 40, 20) },
            {}, { Phase::began, Phase::moved, Phase::ended } },
        // A cancelled touch is no tap.
        { "tap cancelled", [] { return taps(1); }, { touch(Phase::began, 20, 20), touch(Phase::cancelled, 20, 20) },
            {}, { Phase::began, Phase::cancelled } },
        // Two taps in time make a double tap, recognised on the second lift.
        { "double tap", [] { return taps(2); },
            { touch(Phase::began, 20, 20), touch(Phase::ended, 20, 20), wait(0.2), touch(Phase::began, 22, 20), touch(Phase::ended, 22, 20) },
            { { State::ended, { 12, 10 } } }, { Phase::began, Phase::ended, Phase::began, Phase::cancelled } },
        // A second tap too late starts over and is only a first tap.
        { "double tap too slow", [] { return taps(2); },
            { touch(Phase::began, 20, 20), touch(Phase::ended, 20, 20), wait(0.5), touch(Phase::began, 20, 20), touch(Phase::ended, 20, 20) },
            {}, { Phase::began, Phase::ended, Phase::began, Phase::ended } },
        // With no minimum duration a press begins on touch-down, changes with every move
        // (however small) and ends on the lift; the view never sees the touch.
        { "long press 0", [] { return longPress(0); },
            { touch(Phase::began, 20, 20), touch(Phase::moved, 21, 20), touch(Phase::moved, 50, 50), touch(Phase::ended, 50, 50) },
            { { State::began, { 10, 10 } }, { State::changed, { 11, 10 } }, { State::changed, { 40, 40 } }, { State::ended, { 40, 40 } } },
            {} },
        // A cancelled touch cancels a running press.
        { "long press 0 cancelled", [] { return longPress(0); }, { touch(Phase::began, 20, 20), touch(Phase::cancelled, 20, 20) },
            { { State::began, { 10, 10 } }, { State::cancelled, { 10, 10 } } }, {} },
        // A held press begins when the duration has passed, by the loop's clock; the view
        // saw the touch begin and now has it cancelled.
        { "long press held", [] { return longPress(0.5); },
            { touch(Phase::began, 20, 20), wait(0.4), touch(Phase::moved, 25, 20), wait(0.2), touch(Phase::moved, 45, 20), touch(Phase::ended, 45, 20) },
            { { State::began, { 15, 10 } }, { State::changed, { 35, 10 } }, { State::ended, { 35, 10 } } },
            { Phase::began, Phase::moved, Phase::cancelled } },
        // Lifted before the duration: no press.
        { "long press lifted early", [] { return longPress(0.5); },
            { touch(Phase::began, 20, 20), wait(0.3), touch(Phase::ended, 20, 20), wait(1) }, {}, { Phase::began, Phase::ended } },
        // Moved too far before the duration: no press, even when held long after.
        { "long press moved early", [] { return longPress(0.5); },
            { touch(Phase::began, 20, 20), touch(Phase::moved, 40, 20), wait(1), touch(Phase::ended, 40, 20) }, {},
            { Phase::began, Phase::moved, Phase::ended } },
        // A pan begins once the touch has moved 10 points and follows it to the lift.
        { "pan", [] { return UIPanGestureRecognizer::create(); },
            { touch(Phase::began, 20, 20), touch(Phase::moved, 25, 20), touch(Phase::moved, 35, 20), touch(Phase::moved, 35, 50), touch(Phase::ended, 35, 50) },
            { { State::began, { 25, 10 } }, { State::changed, { 25, 40 } }, { State::ended, { 25, 40 } } },
            { Phase::began, Phase::moved, Phase::cancelled } },
        // A touch that hardly moves is no pan.
        { "pan too short", [] { return UIPanGestureRecognizer::create(); },
            { touch(Phase::began, 20, 20), touch(Phase::moved, 25, 20), touch(Phase::ended, 25, 20) }, {},
            { Phase::began, Phase::moved, Phase::ended } },
    };
    for (const auto& c : cases) {
        VirtualMainLoop loop;
        auto recognizer = c.make();
        GestureScene scene(recognizer);
        scene.run(loop, c.steps);
        loop.advance(1);
        EXPECT_EQ(scene.actions, c.actions) << c.name << ": " << describe(scene.actions);
        EXPECT_EQ(scene.view->phases(), c.viewPhases) << c.name;
        EXPECT_EQ(recognizer->state(), State::possible) << c.name << ": resets once the touches are gone";
    }
}

TEST(GestureRecognizer, KeepingTouchesInTheViewAndTargets)
{
    VirtualMainLoop loop;
    auto recognizer = longPress(0);
    recognizer->setCancelsTouchesInView(false);
    GestureScene scene(recognizer);
    // A target held weakly: its action stops once it is gone.
    struct Counter {
        int calls = 0;
        void count(UIGestureRecognizer&) { ++calls; }
    };
    auto counter = std::make_shared<Counter>();
    recognizer->addTarget(counter, &Counter::count);
    scene.run(loop, { touch(Phase::began, 20, 20), touch(Phase::moved, 30, 30), touch(Phase::ended, 30, 30) });
    EXPECT_EQ(scene.actions.size(), 3u);
    EXPECT_EQ(counter->calls, 3);
    EXPECT_EQ(scene.view->phases(), (std::vector<Phase> { Phase::began, Phase::moved, Phase::ended }));

    counter.reset();
    scene.run(loop, { touch(Phase::began, 20, 20), touch(Phase::ended, 20, 20) });
    EXPECT_EQ(scene.actions.size(), 5u);
}

TEST(GestureRecognizer, AncestorsRecognisersAndExclusion)
{
    VirtualMainLoop loop;
    // A tap on the view and a held press on the window: whichever is recognised first
    // makes the other fail.
    auto tap = taps(1);
    GestureScene scene(tap);
    auto press = longPress(0.5);
    std::vector<State> pressStates;
    press->addAction([&](UIGestureRecognizer& r) { pressStates.push_back(r.state()); });
    scene.window->addGestureRecognizer(press);

    scene.run(loop, { touch(Phase::began, 20, 20), wait(0.1), touch(Phase::ended, 20, 20), wait(1) });
    EXPECT_EQ(scene.actions.size(), 1u);
    EXPECT_TRUE(pressStates.empty());

    scene.run(loop, { touch(Phase::began, 20, 20), wait(0.6), touch(Phase::ended, 20, 20) });
    EXPECT_EQ(scene.actions.size(), 1u); // the tap failed when the press began
    EXPECT_EQ(pressStates, (std::vector<State> { State::began, State::ended }));
    EXPECT_EQ(scene.view->phases().back(), Phase::cancelled);

    // A touch outside the view reaches only the window's recogniser.
    scene.run(loop, { touch(Phase::began, 80, 80), wait(0.6), touch(Phase::ended, 80, 80) });
    EXPECT_EQ(pressStates.size(), 4u);
    EXPECT_EQ(scene.actions.size(), 1u);
}

TEST(GestureRecognizer, DisablingAndRemovingCancelARunningGesture)
{
    VirtualMainLoop loop;
    auto recognizer = longPress(0);
    GestureScene scene(recognizer);
    scene.run(loop, { touch(Phase::began, 20, 20) });
    recognizer->setEnabled(false);
    scene.run(loop, { touch(Phase::moved, 30, 30), touch(Phase::ended, 30, 30) });
    ASSERT_EQ(scene.actions.size(), 2u);
    EXPECT_EQ(scene.actions[1].state, State::cancelled);
    EXPECT_EQ(recognizer->state(), State::possible);
    // A disabled recogniser is not offered new touches: the view gets them all.
    scene.run(loop, { touch(Phase::began, 20, 20), touch(Phase::ended, 20, 20) });
    EXPECT_EQ(scene.actions.size(), 2u);
    EXPECT_EQ(scene.view->phases(), (std::vector<Phase> { Phase::began, Phase::ended }));

    recognizer->setEnabled(true);
    scene.run(loop, { touch(Phase::began, 20, 20) });
    scene.view->removeGestureRecognizer(recognizer);
    EXPECT_EQ(scene.actions.back().state, State::cancelled);
    EXPECT_EQ(recognizer->view(), nullptr);
    EXPECT_TRUE(scene.view->gestureRecognizers().empty());
    scene.run(loop, { touch(Phase::ended, 20, 20) });
    EXPECT_EQ(scene.actions.size(), 4u);
}

TEST(GestureRecognizer, PanTranslationAndVelocityInTheViewsSpace)
{
    VirtualMainLoop loop;
    auto pan = UIPanGestureRecognizer::create();
    GestureScene scene(pan);
    scene.view->setTransform(CGAffineTransform::makeScale(2, 2)); // view points are 2 window points
    std::vector<CGPoint> translations;
    pan->addAction([&](UIGestureRecognizer&) { translations.push_back(pan->translation(scene.view.get())); });

    scene.run(loop, { touch(Phase::began, 30, 30), wait(0.05), touch(Phase::moved, 50, 30) });
    ASSERT_EQ(translations.size(), 1u);
    EXPECT_EQ(translations[0], (CGPoint { 10, 0 }));
    EXPECT_EQ(pan->translation(nullptr), (CGPoint { 20, 0 }));
    const CGPoint velocity = pan->velocity(scene.view.get());
    EXPECT_NEAR(velocity.x, 200, 1e-6); // 10 view points in 0.05 s
    EXPECT_NEAR(velocity.y, 0, 1e-6);

    // Resetting the translation makes later moves count from here.
    pan->setTranslation({ 0, 0 }, scene.view.get());
    scene.run(loop, { wait(0.05), touch(Phase::moved, 50, 40) });
    EXPECT_EQ(translations.back(), (CGPoint { 0, 5 }));
    scene.run(loop, { touch(Phase::ended, 50, 40) });
    EXPECT_EQ(scene.actions.back().state, State::ended);
}
