#include "Sources/Scenes/Banner/AdsBannerScene.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/BannerProvider.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr double safeTop = 47;

// Banner scenes on a phone with a notch, over an ads service whose mediator makes one
// banner view, and remote settings the test changes.
class AdsBannerSceneTest : public testing::Test {
protected:
    AdsBannerSceneTest()
    {
        config->logging = false;
        ads->setEnabled(true);
        mediator->nextBannerView = banner;
    }

    std::shared_ptr<AdsBannerScene> openScene()
    {
        auto scene = AdsBannerScene::create(BaseViewController::create(), Background::clear(),
            { [this]() -> BannerProvider& { return ads->banner(); }, remote });
        ui.window().setRootViewController(scene);
        ui.loop().runUntilIdle();
        ui.window().layoutIfNeeded();
        return scene;
    }

    void showBanner(bool shown)
    {
        RemoteSettings settings;
        settings.showBanner = shown;
        relay.accept(settings);
        ui.loop().runUntilIdle();
    }

    static CGRect onWindow(const UIView& view) { return view.convertRectTo(view.bounds(), nullptr); }

    HeadlessUI ui { DeviceProfile { .safeAreaInsets = { safeTop, 0, 34, 0 } } };
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    std::shared_ptr<AdsService> ads = AdsService::create(config, mediator);
    std::shared_ptr<CountingBannerView> banner = CountingBannerView::create();
    std::pair<BehaviorRelay<RemoteSettings>, RemoteSettingsClient<RemoteSettings>> remoteRelay
        = RemoteSettingsClient<RemoteSettings>::relay(RemoteSettings {});
    BehaviorRelay<RemoteSettings>& relay = remoteRelay.first;
    RemoteSettingsClient<RemoteSettings>& remote = remoteRelay.second;
};

} // namespace

TEST_F(AdsBannerSceneTest, TheStripCoversTheSafeAreaAndOneBannerAboveTheContent)
{
    auto scene = openScene();
    ASSERT_EQ(scene->view()->safeAreaInsets().top, safeTop);
    EXPECT_FALSE(scene->isBannerHidden());
    EXPECT_EQ(describe(onWindow(*scene->bannerContainer())), describe(CGRect::fromXYWH(0, 0, 390, safeTop + 50)));
    EXPECT_EQ(describe(onWindow(*scene->content()->view())), describe(CGRect::fromXYWH(0, safeTop + 50, 390, 844 - safeTop - 50)));
    EXPECT_EQ(scene->content()->parent(), scene);

    // The provider's view, loaded, with the scene as its delegate, centred on the strip's
    // bottom edge.
    EXPECT_EQ(scene->bannerView(), banner);
    EXPECT_EQ(banner->loads, 1);
    EXPECT_EQ(banner->delegate().get(), static_cast<BannerViewDelegate*>(scene.get()));
    EXPECT_EQ(scene->bannerContainer()->banner(), banner);
    EXPECT_EQ(describe(banner->frame()), describe(CGRect::fromXYWH(35, safeTop, 320, 50)));
    EXPECT_EQ(scene->bannerContainer()->intrinsicContentSize(), (CGSize { UIView::noIntrinsicMetric, 50 }));
}

TEST_F(AdsBannerSceneTest, ShowBannerIsFollowedLive)
{
    auto scene = openScene();
    showBanner(false);
    EXPECT_TRUE(scene->isBannerHidden());
    EXPECT_EQ(onWindow(*scene->bannerContainer()).size.height, 0);
    EXPECT_EQ(describe(onWindow(*scene->content()->view())), describe(CGRect::fromXYWH(0, 0, 390, 844)));
    EXPECT_EQ(scene->bannerContainer()->banner(), banner) << "left where it was, outside the collapsed strip";
    banner->delegate()->bannerDidLoad(*banner);
    EXPECT_EQ(scene->bannerContainer()->banner(), nullptr) << "a load while hidden places none";

    showBanner(true);
    EXPECT_FALSE(scene->isBannerHidden());
    EXPECT_EQ(onWindow(*scene->content()->view()).origin.y, safeTop + 50);
    EXPECT_EQ(scene->bannerContainer()->banner(), nullptr) << "until the next load event";
    banner->delegate()->bannerDidLoad(*banner);
    EXPECT_EQ(scene->bannerContainer()->banner(), banner);

    banner->delegate()->bannerDidFailToLoad(*banner, Error("ads", 1));
    EXPECT_EQ(scene->bannerContainer()->banner(), nullptr);
    EXPECT_EQ(onWindow(*scene->bannerContainer()).size.height, safeTop + 50) << "an empty strip stays open";
}

TEST_F(AdsBannerSceneTest, OneBannerViewIsHandedFromSceneToScene)
{
    auto first = openScene();
    auto second = openScene();
    EXPECT_EQ(second->bannerView(), banner);
    EXPECT_EQ(banner->superview(), second->bannerContainer().get());
    EXPECT_EQ(banner->rootViewController(), second);
    EXPECT_EQ(banner->delegate().get(), static_cast<BannerViewDelegate*>(second.get()));
    EXPECT_EQ(banner->loads, 2);
    // The first strip no longer holds it, and cannot take it out of the second one.
    first->bannerContainer()->setBanner(nullptr);
    EXPECT_EQ(banner->superview(), second->bannerContainer().get());
}

TEST_F(AdsBannerSceneTest, WithoutABannerViewTheStripStaysEmpty)
{
    mediator->nextBannerView = nullptr;
    banner = nullptr;
    auto scene = openScene();
    EXPECT_EQ(scene->bannerView(), nullptr);
    EXPECT_EQ(scene->bannerContainer()->banner(), nullptr);
    EXPECT_EQ(onWindow(*scene->content()->view()).origin.y, safeTop + 50);
}
