#include "Sources/Services/Tweaks/TweaksWindow.hpp"

#include "platform/ui/core/UIWindow.hpp"

#ifdef RIDDLES_DEBUG_BUILD
#include "Sources/Services/Tweaks/TweaksEditorViewController.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"
#endif

std::shared_ptr<platform::UIWindow> TweaksWindow::create(const platform::CGRect& frame, [[maybe_unused]] TweakStore& store)
{
    auto window = platform::UIWindow::create(frame);
#ifdef RIDDLES_DEBUG_BUILD
    platform::UIWindow* raw = window.get();
    window->setKeyHandler([raw, &store](const std::string& key) {
        if (key != openKey || !store.isEnabled())
            return false;
        auto root = raw->rootViewController();
        if (!root)
            return false;
        auto top = topPresentedViewController(*root);
        if (!dynamic_cast<TweaksEditorViewController*>(top.get()))  // not twice
            top->present(TweaksEditorViewController::create(store), true);
        return true;
    });
#endif
    return window;
}
