#pragma once

// Makes one banner view, keeps it for the life of the process and hands the same view to
// every later caller, loading it again whenever it is asked for while enabled. Built and
// owned by AdsService. Main thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/CGSize.hpp"

namespace platform {
class UIViewController;
}
class AdsMediator;
class BannerView;

class BannerProvider {
public:
    explicit BannerProvider(std::shared_ptr<AdsMediator> mediator);

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    // The backend's banner size on this device.
    platform::CGSize bannerSize() const;
    const std::shared_ptr<BannerView>& currentBannerView() const { return bannerView_; }

    // The held view with its root controller replaced (its placement kept), or a new one
    // from the backend for the placement; asked to load when the provider is enabled.
    std::shared_ptr<BannerView> bannerView(const std::optional<std::string>& placement,
        const std::shared_ptr<platform::UIViewController>& rootViewController);

private:
    bool isEnabled_ = false;
    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<AdsMediator> mediator_;
};
