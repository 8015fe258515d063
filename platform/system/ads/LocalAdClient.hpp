#pragma once

// The desktop's stand-in for the closed ad-mediation client. No ad network is reachable
// here, so it serves house ads (our own pictures under Resources/ads) and acts like a real
// client around them: loads take time and end in a fill or a failure, autocaching keeps
// one ad of each autocached type ready, and every event comes in a real client's order:
//   interstitial  loaded -> will present -> (tapped) -> dismissed
//   rewarded      loaded -> presented -> (tapped) -> finished (when the video has run its
//                 length) -> will dismiss; a video closed early has no finish event
// While the player's consent is withdrawn it loads, caches and shows nothing (a load asked
// for ends in a failure), and loads fail while the network status says there is no network.
//
// Each ad type follows its script (LocalAdScript): tests set them in code and move the
// virtual clock; development builds may read them from the simulation file.
//
// The app key is taken and ignored; it is never printed. Log level 31 prints the client's
// own lines on standard output, 3 prints nothing. Held in shared_ptr; receivers are held
// weakly and called at once, on the main thread. Main thread.

#include "platform/system/ads/AdMediationClient.hpp"
#include "platform/system/ads/LocalAdScript.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class LocalAdViewController;
class Timer;

class LocalAdClient : public AdMediationClient, public std::enable_shared_from_this<LocalAdClient> {
public:
    // A failed load is tried again this many seconds later while its type is autocached.
    static constexpr double retryDelay = 10;
    // How long an interstitial counts down before it can be closed.
    static constexpr double interstitialCloseDelay = 3;

    // A tap on an ad, as recorded.
    struct Tap {
        int type = 0;
        std::string placement;
        friend bool operator==(const Tap&, const Tap&) = default;
    };

    // ---- creation ----
    // Every type with the default script.
    static std::shared_ptr<LocalAdClient> create();
    // The game's client: in a development build, the scripts of the simulation file
    // (simulationFilePath()) when there is one; a file that cannot be used is reported on
    // standard error and changes nothing. Other builds ignore the file.
    static std::shared_ptr<LocalAdClient> live();
    // $XDG_CONFIG_HOME/<app>/ads-simulation.json.
    static std::filesystem::path simulationFilePath();
    ~LocalAdClient() override;

    // ---- scripting ----
    const LocalAdScript& script(int type) const;
    void setScript(int type, LocalAdScript script);
    // Reads scripts from a simulation file; false (and a line on standard error) when it
    // cannot be read or understood, leaving the scripts as they were.
    bool applySimulationFile(const std::filesystem::path& path);
    // Whether the network can be reached now; loads fail while it answers false. Always
    // reachable until set.
    void setNetworkStatus(std::function<bool()> isReachable);

    // ---- what it was asked ----
    bool isTesting() const { return testing_; }
    int logLevel() const { return logLevel_; }
    bool hasConsent() const { return consent_; }
    bool isAutocaching(int type) const;
    const std::vector<Tap>& taps() const { return taps_; }
    // The full-screen ad on screen, if any.
    std::shared_ptr<LocalAdViewController> presentedAd() const { return presented_; }

    // ---- AdMediationClient ----
    bool isInitialized(int types) const override;
    void setTesting(bool testing) override;
    void setLogLevel(int level) override;
    void setAutocache(bool enabled, int types) override;
    void initialize(const std::string& appKey, int types, bool consentGranted) override;
    void updateConsent(bool granted) override;
    void setInterstitialReceiver(std::weak_ptr<AdMediationInterstitialReceiver> receiver) override;
    void setRewardedVideoReceiver(std::weak_ptr<AdMediationRewardedVideoReceiver> receiver) override;
    bool isReadyForShow(int style) const override;
    bool canShow(int type, const std::string& placement) const override;
    bool show(int type, const std::string& placement, const std::shared_ptr<UIViewController>& root) override;
    void cache(int type) override;
    std::shared_ptr<AdMediationBannerView> makeBannerView(CGSize size) override;

private:
    friend class LocalAdBannerView;

    // One full-screen type's ad.
    struct Slot {
        bool autocache = false;
        bool ready = false;
        std::shared_ptr<Timer> loadTimer;   // a load under way
        std::shared_ptr<Timer> retryTimer;  // an autocache retry waiting
        int shown = 0;
    };

    LocalAdClient() = default;

    Slot* slot(int type);
    const Slot* slot(int type) const;
    static const char* name(int type);
    void startLoad(int type);
    void finishLoad(int type);
    void loadFailed(int type, const std::string& reason);
    void autocacheIfNeeded(int type);
    // Why a load cannot succeed now, if it cannot: no consent or no network.
    std::optional<std::string> loadBlocker() const;
    void presentFailed(int type, const std::string& reason);
    void dismissed(int type);
    void recordTap(int type, const std::string& placement);
    void log(const std::string& line) const;

    std::map<int, LocalAdScript> scripts_;
    std::map<int, Slot> slots_ { { AdMediationType::interstitial, {} }, { AdMediationType::rewardedVideo, {} } };
    int initializedTypes_ = 0;
    bool testing_ = false;
    int logLevel_ = AdMediationLogLevel::quiet;
    bool consent_ = false;
    std::function<bool()> isReachable_;
    std::weak_ptr<AdMediationInterstitialReceiver> interstitialReceiver_;
    std::weak_ptr<AdMediationRewardedVideoReceiver> rewardedVideoReceiver_;
    std::shared_ptr<LocalAdViewController> presented_;
    std::vector<Tap> taps_;
};

} // namespace platform
