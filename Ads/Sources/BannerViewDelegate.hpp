#pragma once

#include "platform/foundation/Error.hpp"

class BannerView;

// What a banner view tells its owner.
class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
    virtual void bannerDidLoad(BannerView& bannerView) = 0;
    // `error` is the backend's.
    virtual void bannerDidFailToLoad(BannerView& bannerView, const platform::Error& error) = 0;
};
