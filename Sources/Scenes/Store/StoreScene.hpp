#pragma once

// The hint store as it is presented: a scene around the store's screen that sends the
// opening and closing events, gives a hint for each rewarded video the player watches to
// the end, and on closing dismisses itself and then asks for the "store_closed"
// interstitial. It sells nothing. A scene is made for every opening and goes with its
// dismissal. Main thread.
//
//   StoreScene::present(from, { "Gallery" });

#include "Ads/Sources/InterstitialPlacement.hpp"
#include "Ads/Sources/RewardedVideoPlacement.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Scenes/Store/StoreSceneDelegate.hpp"
#include "Sources/Scenes/Store/StoreViewController.hpp"
#include "Sources/Scenes/Store/StoreViewControllerDelegate.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

// What the store uses of the application's services, each reached when called.
struct StoreSceneServices {
    // Sends a plain analytics event with its parameters.
    std::function<void(const std::string& name, const std::map<std::string, std::string>& parameters)> send;
    // Offers `amount` hints for a rewarded video shown over `from`: watched to the end, they
    // are added to the stored hints.
    std::function<void(int amount, const RewardedVideoPlacement& placement,
        const std::shared_ptr<platform::UIViewController>& from)>
        presentRewardedHints;
    // The remote setting "interstitial_on_store_close", read at each call.
    std::function<bool()> isInterstitialOnCloseEnabled;
    // Asks for an interstitial over the top-most controller of the ads' screen.
    std::function<void(const InterstitialPlacement& placement)> showInterstitial;

    // The service container's analytics, the game's rewarded hints, the remote settings and
    // the ads service.
    static StoreSceneServices live();
};

class StoreScene : public ContainerViewController, public StoreViewControllerDelegate {
public:
    // Where the store was opened from: "Gallery", "Game" or "No Hints Popup".
    struct Placement {
        std::string name;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    // --- creation
    // With a store screen over a new offer list; the screen is embedded when the view loads.
    static std::shared_ptr<StoreScene> create(Placement placement, StoreSceneServices services = StoreSceneServices::live());
    // Makes a store and presents it from `from` over the full screen, animated. Returns the
    // store, or null when `from` is null.
    static std::shared_ptr<StoreScene> present(const std::shared_ptr<platform::UIViewController>& from, Placement placement);

    // --- the last opening
    // The placement name of the store that appeared last, for the process: "Unknown" before
    // the first. Both store events carry it.
    static const std::string& lastSource();

    // --- delegate
    std::weak_ptr<StoreSceneDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<StoreSceneDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- parts
    const std::shared_ptr<StoreViewController>& storeViewController() const { return storeViewController_; }
    const Placement& placement() const { return placement_; }

    // --- the screen's reports
    // Shows the offer's rewarded video over the store (rewarded hints, "store_hints", 20 s).
    // The store stays open whatever the video's outcome.
    void storeViewControllerDidSelect(StoreViewController& controller, const StoreOffer& offer) override;
    // Sends "Store Closed", dismisses the store, animated, then tells the delegate and asks
    // for the "store_closed" interstitial.
    void storeViewControllerDidClose(StoreViewController& controller) override;

protected:
    friend class platform::UIViewController;
    StoreScene(Placement placement, StoreSceneServices services);

    // The placeholder child, then the store screen in its place, with the scene as its delegate.
    void viewDidLoad() override;
    // Records the source and sends "Store Opened".
    void viewDidFirstAppear(bool animated) override;

private:
    static std::string& lastSourceStorage();

    std::weak_ptr<StoreSceneDelegate> delegate_;
    std::shared_ptr<StoreViewController> storeViewController_;
    Placement placement_;
    StoreSceneServices services_;
};
