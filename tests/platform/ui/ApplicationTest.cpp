/*
 * Drives the shared application object through its life cycle and compares one log that both the
 * delegate and a notification observer write to, which makes their relative order visible. The
 * fixture resets the shared object before and after each test, because it outlives them. The table
 * test brings the application into a starting state, clears the log, runs the steps under test and
 * compares the log and the final state. Further tests cover the launch result, the badge, opening
 * links and the key window.
 */
#include "platform/ui/app/UIApplication.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RecordingURLOpener.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

const char* stateName(UIApplicationState state)
{
    switch (state) {
    case UIApplicationState::active:
        return "active";
    case UIApplicationState::inactive:
        return "inactive";
    case UIApplicationState::background:
        return "background";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new state isn't handled.
    return "?";
}

// Logs each hook with the state the application is in while the hook runs.
class RecordingDelegate : public UIApplicationDelegate {
public:
    // Keeps a reference to the caller's log, which therefore has to outlive the delegate.
    explicit RecordingDelegate(std::vector<std::string>& log)
        : log_(log)
    {
    }
    // The answer given to the launch hook; a test sets it to false to see what finishLaunching
    // returns.
    bool launchResult = true;

    bool applicationDidFinishLaunching(UIApplication& a, const UIApplicationLaunchOptions&) override
    {
        record("launched", a);
        return launchResult;
    }
    void applicationDidBecomeActive(UIApplication& a) override { record("active", a); }
    void applicationWillResignActive(UIApplication& a) override { record("resign", a); }
    void applicationDidEnterBackground(UIApplication& a) override { record("background", a); }
    void applicationWillEnterForeground(UIApplication& a) override { record("foreground", a); }
    void applicationWillTerminate(UIApplication& a) override { record("terminate", a); }

private:
    // The state is read while the hook runs, so an entry such as "resign(active)" shows that the
    // hook comes before the state changes, and "background(background)" that it comes after.
    void record(const std::string& hook, UIApplication& a) { log_.push_back(hook + "(" + stateName(a.applicationState()) + ")"); }
    std::vector<std::string>& log_;
};

// A fresh application with a recording delegate, and the notifications it posts in the
// same log (the prefix "UIApplication" and suffix "Notification" cut off).
class Application : public ::testing::Test {
protected:
    Application()
    {
        // The application is a shared object, so an earlier test's state has to go before the
        // delegate is set.
        app.resetForTesting();
        app.setDelegate(delegate);
        // A single observer takes in the application's notifications and writes to the delegate's
        // log, so neighbouring entries show which of the two came first.
        observation = NotificationCenter::defaultCenter().addObserver("", &app, [this](const Notification& n) {
            const std::string name = n.name;
            // 13 and 12 are the lengths of the prefix and the suffix: a name of 40 characters
            // keeps the 15 in the middle, as in "DidBecomeActive". This relies on the names having
            // both parts.
            log.push_back(name.substr(13, name.size() - 13 - 12));
        });
    }
    // Runs before the members are destroyed, so the shared object drops the delegate while the log
    // it refers to still exists.
    ~Application() override { app.resetForTesting(); }

    VirtualMainLoop loop;
    UIApplication& app = UIApplication::shared();
    std::vector<std::string> log;
    // Declared after the log, since it is built with a reference to it and must be destroyed
    // first.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(log);
    Cancellable observation;
};

// Names the life cycle calls as values, so that the table below can list sequences of them.
enum class Step { launch, activate, resign, background, terminate };

} // namespace

TEST_F(Application, LifeCycleCallsTheDelegateThenPostsInOrder)
{
    const struct {
        const char* name;
        std::vector<Step> before; // brings the application into the starting state, unlogged
        std::vector<Step> steps;
        // A hook's entry stands directly before its notification. Cases that expect an empty list
        // check that steps in the wrong state do nothing.
        std::vector<std::string> expected;
        // Terminating passes through the background and stays there, so a closed application ends
        // in the background state.
        UIApplicationState finalState;
    } cases[] = {
        { "launch, then the window is shown", {}, { Step::launch, Step::activate },
            { "launched(inactive)", "DidFinishLaunching", "active(active)", "DidBecomeActive" },
            UIApplicationState::active },
        { "minimised while active", { Step::launch, Step::activate }, { Step::background },
            { "resign(active)", "WillResignActive", "background(background)", "DidEnterBackground" },
            UIApplicationState::background },
        { "restored from the background", { Step::launch, Step::activate, Step::background }, { Step::activate },
            { "foreground(background)", "WillEnterForeground", "active(active)", "DidBecomeActive" },
            UIApplicationState::active },
        { "focus lost and regained", { Step::launch, Step::activate }, { Step::resign, Step::activate },
            { "resign(active)", "WillResignActive", "active(active)", "DidBecomeActive" },
            UIApplicationState::active },
        { "closed while active: background first, then terminate", { Step::launch, Step::activate },
            { Step::terminate },
            { "resign(active)", "WillResignActive", "background(background)", "DidEnterBackground",
                "terminate(background)", "WillTerminate" },
            UIApplicationState::background },
        { "closed while minimised", { Step::launch, Step::activate, Step::background }, { Step::terminate },
            { "terminate(background)", "WillTerminate" }, UIApplicationState::background },
        { "repeated steps change nothing", { Step::launch, Step::activate },
            { Step::launch, Step::activate, Step::background, Step::background, Step::resign },
            { "resign(active)", "WillResignActive", "background(background)", "DidEnterBackground" },
            UIApplicationState::background },
        { "nothing before launching", {}, { Step::activate, Step::background, Step::terminate }, {},
            UIApplicationState::inactive },
        { "nothing after terminating", { Step::launch, Step::terminate }, { Step::activate, Step::background }, {},
            UIApplicationState::background },
    };
    // Turns a table step into the matching call on the shared application; it serves both the
    // setup and the steps under test.
    auto run = [&](Step step) {
        switch (step) {
        case Step::launch:
            app.finishLaunching();
            break;
        case Step::activate:
            app.becomeActive();
            break;
        case Step::resign:
            app.resignActive();
            break;
        case Step::background:
            app.enterBackground();
            break;
        case Step::terminate:
            app.terminate();
            break;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also removes the delegate, so it has to be set again for each case.
        app.resetForTesting();
        app.setDelegate(delegate);
        for (Step step : c.before)
            run(step);
        // Drops what the setup steps logged, leaving only the entries of the steps under test.
        log.clear();
        for (Step step : c.steps)
            run(step);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(app.applicationState(), c.finalState);
    }
}

TEST_F(Application, LaunchAnswersWhatTheDelegateAnswers)
{
    delegate->launchResult = false;
    EXPECT_FALSE(app.finishLaunching());
    // A false answer is passed on to the caller but doesn't undo the launch.
    EXPECT_TRUE(app.isLaunched());
    EXPECT_FALSE(app.finishLaunching()); // only once

    app.resetForTesting(); // no delegate: launching still posts and succeeds
    log.clear();
    EXPECT_TRUE(app.finishLaunching());
    // Without a delegate there is no "launched" entry. The observer made in the constructor still
    // works after the reset.
    EXPECT_EQ(log, (std::vector<std::string> { "DidFinishLaunching" }));
}

TEST_F(Application, BadgeLinksAndKeyWindow)
{
    app.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
    app.setApplicationIconBadgeNumber(0);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);

    // Links go to the shared opener (the test main installs a recording one).
    auto opener = std::make_shared<RecordingURLOpener>();
    // The opener is shared by the whole process, so the old one is kept here and put back after
    // the checks.
    auto previous = URLOpener::shared();
    URLOpener::setShared(opener);
    const auto page = *URL::string("https://example.com/privacy/");
    const auto settings = *URL::string(URLOpener::openSettingsURLString);
    EXPECT_TRUE(app.canOpenURL(page));
    // The recording opener turns down the settings link, which provides the failing case for open
    // below.
    EXPECT_FALSE(app.canOpenURL(settings));
    std::vector<bool> results;
    app.open(page, [&](bool success) { results.push_back(success); });
    app.open(settings, [&](bool success) { results.push_back(success); });
    // The completion is optional, and the link is opened all the same.
    app.open(page);
    EXPECT_TRUE(results.empty()); // completions come on a later turn
    loop.runUntilIdle();
    EXPECT_EQ(results, (std::vector<bool> { true, false }));
    // Three calls but two entries: the page was opened twice and the refused settings link isn't
    // recorded. The assertion also guards the index below.
    ASSERT_EQ(opener->opened().size(), 2u);
    EXPECT_EQ(opener->opened()[0].absoluteString(), "https://example.com/privacy/");
    URLOpener::setShared(previous);

    EXPECT_EQ(app.keyWindow(), nullptr);
    auto window = UIWindow::create(CGRect::fromXYWH(0, 0, 10, 10));
    window->makeKeyAndVisible();
    EXPECT_EQ(app.keyWindow(), window.get());
    // The application doesn't keep its key window alive. Once the last owner lets go, keyWindow
    // gives null and not a stale pointer.
    window.reset();
    EXPECT_EQ(app.keyWindow(), nullptr);
}
