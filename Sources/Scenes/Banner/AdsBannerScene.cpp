#include "Sources/Scenes/Banner/AdsBannerScene.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/BannerProvider.hpp"
#include "Ads/Sources/BannerView.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"

using namespace platform;

AdsBannerScene::Services AdsBannerScene::Services::live()
{
    return {
        []() -> BannerProvider& { return AppWorld::shared().ads->banner(); },
        AppWorld::shared().settings.remote,
    };
}

std::shared_ptr<AdsBannerScene> AdsBannerScene::create(std::shared_ptr<UIViewController> content, Background background,
    Services services)
{
    return make<AdsBannerScene>(std::move(content), std::move(background), std::move(services));
}

AdsBannerScene::AdsBannerScene(std::shared_ptr<UIViewController> content, Background background, Services services)
    : BaseViewController(std::move(background))
    , bannerContainer_(AdsBannerContainer::create(services.banner().bannerSize()))
    , content_(std::move(content))
    , services_(std::move(services))
{
}

void AdsBannerScene::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto view = this->view();
    view->addSubview(bannerContainer_);
    makeStripConstraints();
    view->layoutIfNeeded();

    embed(*this, content_, [](UIViewController&, UIViewController&) { });
    makeConstraints(*content_->view(), [&](ConstraintMaker& make) {
        make.top().equalTo(bannerContainer_->bottomAnchor());
        make.left().right().bottom().equalTo(*view);
    });

    std::weak_ptr<AdsBannerScene> weak = std::static_pointer_cast<AdsBannerScene>(sharedFromThis());
    disposeBag_ += services_.remote.asObservable().subscribe([weak](const RemoteSettings&) {
        if (auto self = weak.lock())
            self->updateBannerVisibility();
    });

    bannerView_ = services_.banner().bannerView(std::nullopt, sharedFromThis());
    if (bannerView_)
        bannerView_->setDelegate(std::shared_ptr<BannerViewDelegate>(sharedFromThis(), static_cast<BannerViewDelegate*>(this)));
    placeBanner();
}

void AdsBannerScene::updateBannerVisibility()
{
    isBannerHidden_ = !services_.remote[&RemoteSettings::showBanner];
    makeStripConstraints();
    view()->layoutIfNeeded();
}

void AdsBannerScene::makeStripConstraints()
{
    auto& view = *this->view();
    const CGFloat height = bannerContainer_->bannerSize().height;
    remakeConstraints(*bannerContainer_, [&](ConstraintMaker& make) {
        if (isBannerHidden_)
            make.height().equalTo(0);
        else
            make.bottom().equalTo(view.safeAreaLayoutGuide().topAnchor()).offset(height);
        make.width().centerX().top().equalTo(view);
    });
}

void AdsBannerScene::placeBanner() { bannerContainer_->setBanner(isBannerHidden_ ? nullptr : bannerView_); }

void AdsBannerScene::bannerDidLoad(BannerView&) { placeBanner(); }

void AdsBannerScene::bannerDidFailToLoad(BannerView&, const Error&) { bannerContainer_->setBanner(nullptr); }
