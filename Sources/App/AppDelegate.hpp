#pragma once

// The application delegate: at launch it builds and starts the service container, makes
// the window (the debug-tweaks window over the screen) with the root scene and hands the
// launch to the social-network client; on becoming active it clears the badge and starts
// the first attribution client again while the outside services are enabled. Under a test
// host the launch builds nothing and answers false. Main thread.

#include "platform/ui/app/UIApplicationDelegate.hpp"

#include <memory>

namespace platform {
class UIWindow;
}

class AppDelegate final : public platform::UIApplicationDelegate {
public:
    // ---- window ----
    // None until launching finishes.
    const std::shared_ptr<platform::UIWindow>& window() const { return window_; }
    void setWindow(std::shared_ptr<platform::UIWindow> window) { window_ = std::move(window); }

    // ---- life cycle ----
    bool applicationDidFinishLaunching(platform::UIApplication& application, const platform::UIApplicationLaunchOptions& options) override;
    void applicationDidBecomeActive(platform::UIApplication& application) override;

private:
    std::shared_ptr<platform::UIWindow> window_;
};
