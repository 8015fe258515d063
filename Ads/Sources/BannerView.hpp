#pragma once

#include "Ads/Sources/BannerViewDelegate.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class UIViewController;
}

// A view that shows a banner of the backend: placed by whoever holds it, loaded on
// request. Main thread.
class BannerView : public platform::UIView {
public:
    // ---- delegate ----
    // Held weakly.
    virtual std::shared_ptr<BannerViewDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) = 0;

    // ---- configuration ----
    virtual std::shared_ptr<platform::UIViewController> rootViewController() const = 0;
    virtual void setRootViewController(const std::shared_ptr<platform::UIViewController>& controller) = 0;
    virtual std::optional<std::string> placement() const = 0;
    virtual void setPlacement(std::optional<std::string> placement) = 0;

    // ---- loading ----
    // A banner is loaded.
    virtual bool isReady() const = 0;
    // Starts loading (and, in the backend, refreshing) the banner.
    virtual void loadAd() = 0;

protected:
    BannerView() = default;
};
