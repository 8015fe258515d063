#pragma once

#include "platform/graphics/CGSize.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class UIViewController;
}
class BannerView;

// The backend's banners. Main thread.
class AdsBannerMediator {
public:
    virtual ~AdsBannerMediator() = default;
    // The size of a banner on this device, in points.
    virtual platform::CGSize bannerSize() const = 0;
    // A banner view made and configured but not loaded; none when the backend has none.
    virtual std::shared_ptr<BannerView> makeBannerView(const std::shared_ptr<platform::UIViewController>& rootViewController,
        const std::optional<std::string>& placement) = 0;
};
