#pragma once

#include <map>
#include <string>

namespace platform {

class UIApplication;

// What the platform handed over at launch (nothing on the desktop so far).
using UIApplicationLaunchOptions = std::map<std::string, std::string>;

// Hears of the application's life cycle, on the main thread, before the matching
// notification is posted. Every hook has an empty default.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    // Launching has finished; the delegate builds its window here. Answers whether the
    // application was set up.
    virtual bool applicationDidFinishLaunching(UIApplication&, const UIApplicationLaunchOptions&) { return true; }
    // The state is already active.
    virtual void applicationDidBecomeActive(UIApplication&) { }
    // The state is still active.
    virtual void applicationWillResignActive(UIApplication&) { }
    // The state is already background.
    virtual void applicationDidEnterBackground(UIApplication&) { }
    // The state is still background.
    virtual void applicationWillEnterForeground(UIApplication&) { }
    // The last call; the state is background.
    virtual void applicationWillTerminate(UIApplication&) { }
};

} // namespace platform
