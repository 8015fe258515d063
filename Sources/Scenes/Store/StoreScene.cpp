/*
 * Carries the store from presentation to dismissal and links its screen to the application's
 * services. The scene becomes the screen's delegate when its view loads, so a chosen offer or a
 * press of the close button comes back here and goes out through services_, a set of functions
 * that can be replaced at creation. The source name is stored for the whole process on first
 * appearance, and both analytics events read it from there.
 */
#include "Sources/Scenes/Store/StoreScene.hpp"

#include "Sources/Scenes/Game/GamePopups.hpp"
#include "Sources/Services/Ads/AdsService+Analytics.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"

using namespace platform;

StoreSceneServices StoreSceneServices::live()
{
    // The values fill the struct by position, so they must keep the order of its members.
    return {
        AdsGateServices::live().send,
        ::presentRewardedHints,
        [] { return AppWorld::shared().settings.remote[&RemoteSettings::interstitialOnStoreClose]; },
        showInterstitialOverTopScreen,
    };
}

std::shared_ptr<StoreScene> StoreScene::create(Placement placement, StoreSceneServices services)
{
    return make<StoreScene>(std::move(placement), std::move(services));
}

std::shared_ptr<StoreScene> StoreScene::present(const std::shared_ptr<UIViewController>& from, Placement placement)
{
    if (!from)
        return nullptr;
    auto scene = create(std::move(placement));
    scene->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    from->present(scene, true);
    return scene;
}

std::string& StoreScene::lastSourceStorage()
{
    static std::string source = "Unknown";
    return source;
}

const std::string& StoreScene::lastSource() { return lastSourceStorage(); }

StoreScene::StoreScene(Placement placement, StoreSceneServices services)
    : ContainerViewController(BaseViewController::create(Background::clear()))
    , storeViewController_(StoreViewController::create(StoreViewModel::create()))
    , placement_(std::move(placement))
    , services_(std::move(services))
{
}

void StoreScene::viewDidLoad()
{
    ContainerViewController::viewDidLoad();
    setRootViewController(storeViewController_);
    // The screen holds its delegate weakly, so the scene can own the screen without a cycle.
    storeViewController_->setDelegate(std::static_pointer_cast<StoreScene>(sharedFromThis()));
}

void StoreScene::viewDidFirstAppear(bool animated)
{
    ContainerViewController::viewDidFirstAppear(animated);
    // Stored before the event is sent, because the event reads it back: a placement named "Game"
    // sends the source "Game".
    lastSourceStorage() = placement_.name;
    services_.send("Store Opened", { { "Source", lastSource() } });
}

void StoreScene::storeViewControllerDidSelect(StoreViewController&, const StoreOffer& offer)
{
    switch (offer.kind) {
    case StoreOffer::Kind::freeHints:
        services_.presentRewardedHints(offer.amount, { "store_hints", 20.0 }, sharedFromThis());
        break;
    }
}

void StoreScene::storeViewControllerDidClose(StoreViewController&)
{
    services_.send("Store Closed", { { "Source", lastSource() } });
    // The completion keeps the scene until it has run: the delegate is told about it.
    auto self = std::static_pointer_cast<StoreScene>(sharedFromThis());
    dismiss(true, [self] {
        if (auto delegate = self->delegate_.lock())
            delegate->storeSceneDidClose(*self);
        // The setting is read at this point, after the dismissal and the delegate's call, not when
        // the button was pressed. The request is made either way and carries the answer in its
        // placement.
        self->services_.showInterstitial({ "store_closed", 2.5, self->services_.isInterstitialOnCloseEnabled() });
    });
}
