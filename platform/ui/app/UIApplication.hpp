#pragma once

// The application object: one per process, main thread only. It keeps the application's
// state, tells its delegate of every change and then posts the matching notification to
// the default notification centre (the application is the notification's object).
//
// The window backend drives it. The desktop has no app switcher, so the window's own
// events stand in: the window shown or focused makes the application active, losing the
// focus makes it inactive, minimising or hiding it sends it to the background, closing
// it terminates it. The steps, in order:
//   finishLaunching  delegate hears applicationDidFinishLaunching; state stays inactive
//   becomeActive     from the background: applicationWillEnterForeground (state still
//                    background), then state inactive; then state active and
//                    applicationDidBecomeActive
//   resignActive     applicationWillResignActive (state still active), then inactive
//   enterBackground  resigns first when active; then state background and
//                    applicationDidEnterBackground
//   terminate        enters the background first; then applicationWillTerminate
// A step that would not change the state does nothing; nothing happens before launching
// or after terminating.

#include "platform/ui/app/UIApplicationDelegate.hpp"

#include <functional>
#include <memory>

namespace platform {

class URL;
class UIWindow;

enum class UIApplicationState { active, inactive, background };

class UIApplication {
public:
    // Names of the notifications the application posts.
    static constexpr const char* didFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
    static constexpr const char* didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* willResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* didEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* willEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* willTerminateNotification = "UIApplicationWillTerminateNotification";

    // ---- creation ----
    static UIApplication& shared();
    UIApplication(const UIApplication&) = delete;
    UIApplication& operator=(const UIApplication&) = delete;
    // Back to a fresh, unlaunched application without a delegate. For tests.
    void resetForTesting();

    // ---- delegate ----
    // The application owns its delegate, as the platform's main entry does.
    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- state ----
    UIApplicationState applicationState() const { return state_; }
    bool isLaunched() const { return launched_; }
    bool isTerminated() const { return terminated_; }

    // ---- windows ----
    // The window that receives input and is shown by the backend, if any.
    UIWindow* keyWindow() const;

    // ---- icon badge ----
    // Kept for the code that sets and clears it; the desktop shows no badge.
    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    // ---- push ----
    // The desktop has no push service: registering is only counted.
    void registerForRemoteNotifications() { ++remoteRegistrations_; }
    int remoteNotificationRegistrations() const { return remoteRegistrations_; }

    // ---- links ----
    // Asks the shared URL opener (URLOpener::shared()).
    bool canOpenURL(const URL& url) const;
    // Hands the link to the shared URL opener; the completion, if any, hears on a later
    // turn of the main loop whether it was handed over.
    void open(const URL& url, std::function<void(bool success)> completion = {});

    // ---- life cycle (called by the window backend) ----
    // Answers what the delegate answers (true without a delegate); false when already
    // launched.
    bool finishLaunching(const UIApplicationLaunchOptions& options = {});
    void becomeActive();
    void resignActive();
    void enterBackground();
    void terminate();

private:
    UIApplication() = default;
    void post(const char* name);

    std::shared_ptr<UIApplicationDelegate> delegate_;
    UIApplicationState state_ = UIApplicationState::inactive;
    bool launched_ = false;
    bool terminated_ = false;
    int badgeNumber_ = 0;
    int remoteRegistrations_ = 0;
};

} // namespace platform
