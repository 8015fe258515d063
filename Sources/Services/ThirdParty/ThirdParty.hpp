#pragma once

// Starts the outside services and lets them work only while the player's consent is
// agreed. set-up configures the app-platform services and the second attribution client,
// sets up the remote settings and follows the consent status: disagreed switches analytics,
// ads (and the second attribution client's opt-in) off; agreed switches them on and starts
// the services, once per process, the ads last. The ad client hears the consent before the
// ads are switched, so it never loads for a player who has not agreed. Nothing is ever
// stopped: a withdrawal only switches off.
//
// The outside clients are the platform's seams (on the desktop, stand-ins that write what
// they were asked to the outside-service journal). Also the first attribution client's
// delegate: its conversion data only reaches the debug log. One instance, held by the
// service container; main thread.

#include "Sources/Services/Consent/ConsentStatus.hpp"
#include "Sources/Services/ThirdParty/OutsideServiceKeys.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/system/FirstAttributionClient.hpp"

#include <functional>
#include <memory>

class AdsService;
class Analytics;

class ThirdParty final : public platform::FirstAttributionClientDelegate, public std::enable_shared_from_this<ThirdParty> {
    struct Passkey { };

public:
    // What the start-up reaches, at the moment of use (never while the container is built).
    struct Services {
        std::function<void()> setupRemoteSettings;
        std::function<platform::Observable<ConsentStatus>()> consentStatus;
        std::function<std::shared_ptr<Analytics>()> analytics;
        std::function<std::shared_ptr<AdsService>()> ads;
    };

    static std::shared_ptr<ThirdParty> create(Services services, std::function<OutsideServiceKeys()> keys = &OutsideServiceKeys::fromSettings);
    // Over the service container's members.
    static std::shared_ptr<ThirdParty> live();

    ThirdParty(Passkey, Services services, std::function<OutsideServiceKeys()> keys);

    // ---- start-up ----
    // Once, from the container's start; does nothing under a test host.
    void setup();
    void consentChanged(ConsentStatus status);
    // Starts the services the first time consent is agreed.
    void start();
    // Again on every activation while enabled (called by the application delegate).
    void startFirstAttribution();

    // ---- state ----
    bool isStarted() const { return isStarted_; }
    bool isEnabled() const { return isEnabled_; }

    // ---- the first attribution client's delegate ----
    void onConversionDataSuccess(const std::map<std::string, std::string>& data) override;
    void onConversionDataFail(const platform::Error& error) override;

    platform::DisposeBag disposeBag;

private:
    // The ad client hears the consent first, then the ads are switched with it.
    void switchAds(bool consented);

    Services services_;
    std::function<OutsideServiceKeys()> keys_;
    bool isStarted_ = false;
    bool isEnabled_ = false;
};
