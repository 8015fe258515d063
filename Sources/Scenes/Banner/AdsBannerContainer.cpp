#include "Sources/Scenes/Banner/AdsBannerContainer.hpp"

using namespace platform;

std::shared_ptr<AdsBannerContainer> AdsBannerContainer::create(CGSize bannerSize)
{
    return make<AdsBannerContainer>(CGRect::zero(), bannerSize);
}

AdsBannerContainer::AdsBannerContainer(CGSize bannerSize)
    : bannerSize_(bannerSize)
{
}

void AdsBannerContainer::setBanner(std::shared_ptr<UIView> banner)
{
    if (banner == banner_)
        return;
    // A banner handed on to another scene's strip is no longer this one's to take out.
    if (banner_ && banner_->superview() == this)
        banner_->removeFromSuperview();
    banner_ = std::move(banner);
    if (banner_)
        addSubview(banner_);
    setNeedsLayout();
}

CGSize AdsBannerContainer::intrinsicContentSize() const { return { noIntrinsicMetric, bannerSize_.height }; }

void AdsBannerContainer::layoutSubviews()
{
    UIView::layoutSubviews();
    if (!banner_)
        return;
    const CGSize size = bounds().size;
    banner_->setFrame(CGRect::fromXYWH((size.width - bannerSize_.width) * 0.5, size.height - bannerSize_.height,
        bannerSize_.width, bannerSize_.height));
}
