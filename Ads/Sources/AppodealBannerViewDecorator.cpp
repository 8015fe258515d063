/*
 * Adapts the client's banner view to the BannerView interface. Properties and load requests go
 * straight to the wrapped view, which holds the only copy of them; load events come back through
 * the receiver methods and reach the delegate with this decorator as the sender.
 */
#include "Ads/Sources/AppodealBannerViewDecorator.hpp"

#include "platform/ui/controllers/UIViewController.hpp"

std::shared_ptr<AppodealBannerViewDecorator> AppodealBannerViewDecorator::create(std::shared_ptr<platform::AdMediationBannerView> bannerView)
{
    const auto frame = bannerView->bounds();
    auto decorator = make<AppodealBannerViewDecorator>(frame, bannerView);
    // Done here and not in the constructor, because the receiver is passed as a shared pointer to
    // the finished decorator.
    bannerView->setReceiver(std::static_pointer_cast<platform::AdMediationBannerReceiver>(decorator));
    decorator->addSubview(bannerView);
    return decorator;
}

AppodealBannerViewDecorator::AppodealBannerViewDecorator(std::shared_ptr<platform::AdMediationBannerView> bannerView)
    : bannerView_(std::move(bannerView))
{
}

std::shared_ptr<platform::UIViewController> AppodealBannerViewDecorator::rootViewController() const
{
    return bannerView_->rootViewController();
}

void AppodealBannerViewDecorator::setRootViewController(const std::shared_ptr<platform::UIViewController>& controller)
{
    bannerView_->setRootViewController(controller);
}

std::optional<std::string> AppodealBannerViewDecorator::placement() const { return bannerView_->placement(); }

void AppodealBannerViewDecorator::setPlacement(std::optional<std::string> placement) { bannerView_->setPlacement(std::move(placement)); }

bool AppodealBannerViewDecorator::isReady() const { return bannerView_->isReady(); }

void AppodealBannerViewDecorator::loadAd() { bannerView_->loadAd(); }

// Uses bounds, not frame, since a subview is placed in its parent's own coordinates: a 320 by 50
// decorator placed at y 700 still puts the banner at y 0.
void AppodealBannerViewDecorator::layoutSubviews() { bannerView_->setFrame(bounds()); }

void AppodealBannerViewDecorator::bannerDidLoad(bool /*precached*/)
{
    // The locked pointer keeps the delegate alive during the call; with no delegate the event is
    // dropped.
    if (auto delegate = delegate_.lock())
        delegate->bannerDidLoad(*this);
}

void AppodealBannerViewDecorator::bannerDidFailToLoad(const platform::Error& error)
{
    if (auto delegate = delegate_.lock())
        delegate->bannerDidFailToLoad(*this, error);
}
