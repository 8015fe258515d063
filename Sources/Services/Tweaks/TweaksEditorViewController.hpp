#pragma once

// The small editor of the debug tweaks (development builds only): one button a tweak,
// "<group> · <name>: on/off", which flips it in the store; "OK" closes the editor. A tweak
// changed here is read by its reader the next time it asks. Main thread.

#ifdef RIDDLES_DEBUG_BUILD

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Services/Tweaks/TweakStore.hpp"
#include "platform/foundation/Cancellable.hpp"

#include <memory>
#include <vector>

namespace platform {
class UIButton;
}

class TweaksEditorViewController final : public BaseViewController {
public:
    static std::shared_ptr<TweaksEditorViewController> create(TweakStore& store);

    // The tweak buttons in the store's order, then the close button (loads the view).
    const std::vector<std::shared_ptr<platform::UIButton>>& buttons();
    static std::string title(const Tweak& tweak, bool value);

protected:
    friend class platform::UIViewController;
    explicit TweaksEditorViewController(TweakStore& store);
    void viewDidLoad() override;

private:
    TweakStore& store_;
    std::vector<std::shared_ptr<platform::UIButton>> buttons_;
    std::vector<platform::Cancellable> actions_;
};

#endif
