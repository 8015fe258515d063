/*
 * Lends out a single banner view: the first successful request creates it through the mediator,
 * and later requests only swap its root controller.
 */
#include "Ads/Sources/BannerProvider.hpp"

#include "Ads/Sources/AdsMediator.hpp"
#include "Ads/Sources/BannerView.hpp"

BannerProvider::BannerProvider(std::shared_ptr<AdsMediator> mediator)
    : mediator_(std::move(mediator))
{
}

platform::CGSize BannerProvider::bannerSize() const { return mediator_->bannerSize(); }

std::shared_ptr<BannerView> BannerProvider::bannerView(const std::optional<std::string>& placement,
    const std::shared_ptr<platform::UIViewController>& rootViewController)
{
    auto view = bannerView_;
    if (view)
        view->setRootViewController(rootViewController);
    else
        view = mediator_->makeBannerView(rootViewController, placement);
    if (isEnabled_ && view)
        view->loadAd();
    // A mediator that makes no banner leaves this null, so the next call tries again.
    bannerView_ = view;
    return view;
}
