#pragma once

// The application's window, as the debug-tweaks facility makes it: in development builds
// the key that stands in for the phone's shake (F12) opens a small editor of the store's
// tweaks over whatever is on screen, while the store is enabled. Release builds compile no
// editor; the key then does nothing. Main thread.

#include "Sources/Services/Tweaks/TweakStore.hpp"
#include "platform/graphics/CGRect.hpp"

#include <memory>

namespace platform {
class UIWindow;
class UIViewController;
}

class TweaksWindow {
public:
    TweaksWindow() = delete;

    static constexpr const char* openKey = "F12";

    // A window over `frame` whose key handler opens the editor of `store`.
    static std::shared_ptr<platform::UIWindow> create(const platform::CGRect& frame, TweakStore& store);
};
