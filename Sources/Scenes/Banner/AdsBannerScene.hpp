#pragma once

#include "Ads/Sources/BannerViewDelegate.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Scenes/Banner/AdsBannerContainer.hpp"
#include "Sources/Services/Settings/RemoteSettings.hpp"
#include "TovrinRemoteSettings/Sources/RemoteSettingsClient.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <functional>
#include <memory>

class BannerProvider;
class BannerView;

// Wraps a content screen (the game scene) and gives it a banner strip along the top edge:
// the strip covers the safe area's top and one banner height below it while the remote
// setting "show_banner" is on, and collapses to nothing while it is off, following every
// change of the remote settings from the moment the view has loaded. The content screen
// fills the rest. The banner view is the provider's one view, handed from scene to scene:
// each scene that loads becomes its root controller and its delegate and takes it into its
// own strip. Owns the content screen; main thread.
class AdsBannerScene : public BaseViewController, public BannerViewDelegate {
public:
    // What the scene uses of the application.
    struct Services {
        std::function<BannerProvider&()> banner;
        RemoteSettingsClient<RemoteSettings> remote;

        // The service container's banner provider and remote settings.
        static Services live();
    };

    // --- creation
    // The strip takes the provider's banner size at this moment.
    static std::shared_ptr<AdsBannerScene> create(std::shared_ptr<platform::UIViewController> content, Background background,
        Services services = Services::live());

    // --- parts
    const std::shared_ptr<platform::UIViewController>& content() const { return content_; }
    const std::shared_ptr<AdsBannerContainer>& bannerContainer() const { return bannerContainer_; }
    const std::shared_ptr<BannerView>& bannerView() const { return bannerView_; }
    bool isBannerHidden() const { return isBannerHidden_; }

    // --- banner strip
    // Reads "show_banner" now and lays the strip out again. The banner itself stays where
    // it is: the next load event places it again.
    void updateBannerVisibility();

    // --- banner events
    void bannerDidLoad(BannerView& bannerView) override;
    void bannerDidFailToLoad(BannerView& bannerView, const platform::Error& error) override;

protected:
    friend class platform::UIViewController;
    AdsBannerScene(std::shared_ptr<platform::UIViewController> content, Background background, Services services);

    // The strip, the content screen below it, the settings followed, the banner view taken.
    void viewDidLoad() override;

private:
    void makeStripConstraints();
    void placeBanner();

    bool isBannerHidden_ = false;
    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<AdsBannerContainer> bannerContainer_;
    std::shared_ptr<platform::UIViewController> content_;
    Services services_;
    platform::DisposeBag disposeBag_;
};
