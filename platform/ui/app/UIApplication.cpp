/*
 * Steps the application through its life cycle with two flags and one state, which together decide
 * whether a call from the window backend has any effect. A step that passes its checks calls the
 * delegate first and posts the notification second, so observers find the delegate's work done.
 * Going to the background resigns first, and terminating goes to the background first, so one call
 * can produce several steps in order. Links go to the shared opener at once, but their completion
 * runs later.
 */
#include "platform/ui/app/UIApplication.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/URLOpener.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/UIWindow.hpp"

namespace platform {

UIApplication& UIApplication::shared()
{
    static UIApplication application;
    return application;
}

void UIApplication::resetForTesting()
{
    delegate_.reset();
    state_ = UIApplicationState::inactive;
    launched_ = false;
    terminated_ = false;
    badgeNumber_ = 0;
    remoteRegistrations_ = 0;
}

UIWindow* UIApplication::keyWindow() const { return UIWindow::keyWindow(); }

// ---- links ----

bool UIApplication::canOpenURL(const URL& url) const { return URLOpener::shared()->canOpen(url); }

void UIApplication::open(const URL& url, std::function<void(bool)> completion)
{
    const bool success = URLOpener::shared()->open(url);
    // Queued even though the result is already known, so the completion never runs inside this
    // call. The result is captured by value because this frame is gone by then.
    if (completion)
        RunLoop::main().async([completion = std::move(completion), success] { completion(success); });
}

// ---- life cycle ----

void UIApplication::post(const char* name) { NotificationCenter::defaultCenter().post(name, this); }

bool UIApplication::finishLaunching(const UIApplicationLaunchOptions& options)
{
    if (launched_)
        return false;
    // Set before the delegate runs: a nested call to launch answers false, and the other steps
    // already work from inside the delegate's launch hook.
    launched_ = true;
    // A protector: the delegate may replace itself while it runs.
    auto delegate = delegate_;
    const bool result = delegate ? delegate->applicationDidFinishLaunching(*this, options) : true;
    post(didFinishLaunchingNotification);
    return result;
}

void UIApplication::becomeActive()
{
    if (!launched_ || terminated_ || state_ == UIApplicationState::active)
        return;
    if (state_ == UIApplicationState::background) {
        if (auto delegate = delegate_)
            delegate->applicationWillEnterForeground(*this);
        post(willEnterForegroundNotification);
        // The way back passes through inactive, so observers of the foreground notification still
        // see background.
        state_ = UIApplicationState::inactive;
    }
    state_ = UIApplicationState::active;
    if (auto delegate = delegate_)
        delegate->applicationDidBecomeActive(*this);
    post(didBecomeActiveNotification);
}

void UIApplication::resignActive()
{
    if (!launched_ || terminated_ || state_ != UIApplicationState::active)
        return;
    if (auto delegate = delegate_)
        delegate->applicationWillResignActive(*this);
    post(willResignActiveNotification);
    state_ = UIApplicationState::inactive;
}

void UIApplication::enterBackground()
{
    if (!launched_ || terminated_)
        return;
    // From active this gives active, inactive, background. From inactive it returns at its own
    // check, and no resign notification is posted.
    resignActive();
    if (state_ == UIApplicationState::background)
        return;
    state_ = UIApplicationState::background;
    if (auto delegate = delegate_)
        delegate->applicationDidEnterBackground(*this);
    post(didEnterBackgroundNotification);
}

void UIApplication::terminate()
{
    if (!launched_ || terminated_)
        return;
    enterBackground();
    // Set only after entering the background, because that step returns at once when this flag is
    // true.
    terminated_ = true;
    if (auto delegate = delegate_)
        delegate->applicationWillTerminate(*this);
    post(willTerminateNotification);
}

} // namespace platform
