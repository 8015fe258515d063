#pragma once

// The one service container of the process: every screen and the game reach the shared
// services through AppWorld::shared(). Made on first use (whoever asks first), kept until
// the process ends; no member is ever replaced, except that tests may put their own
// clock into `date`, their own sound service into `sounds` and a client over their own
// notification centre into `notifications`. Members are built in the order
// they are declared; values of closures that need the container reach it only when called,
// never while it is built (reaching it while it is built stops the program with a message).
// Main thread.

#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "Sources/Services/Consent/Consent.hpp"
#include "Sources/Services/Notifications/NotificationsHandler.hpp"
#include "Sources/Services/Reachability/ReachabilityService.hpp"
#include "Sources/Services/Settings/Settings.hpp"
#include "Sources/Services/Sounds/SoundService.hpp"
#include "TovrinAnalytics/Sources/Analytics.hpp"
#include "TovrinNotifications/Sources/NotificationsClient.hpp"
#include "platform/foundation/Date.hpp"

class AdsService;
class ThirdParty;

#include <functional>
#include <memory>

template <class T>
class OnceOnly;

class AppWorld {
public:
    static AppWorld& shared();
    // Whether shared() has built the container yet (nothing is built by asking).
    static bool isBuilt();

    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    // ---- start ----
    // Installs analytics as the error tracker, sets up the outside services, starts the
    // sounds and sets up the notifications handler, in that order. Called once, from the
    // launch.
    void start();

    // ---- members, in the order they are built ----
    // The current date and time, at each call. The stroke capture stamps touches with it.
    std::function<platform::Date()> date;
    // Starts the outside services and switches them with the consent.
    std::shared_ptr<ThirdParty> thirdParty;
    // Analytics with the five drains; off until consent is agreed.
    std::shared_ptr<Analytics> analytics;
    // The local settings and the remote settings client.
    Settings settings;
    // Every sound and haptic feedback; volume 1, no players.
    std::shared_ptr<SoundService> sounds;
    // The player's data-sharing consent.
    Consent consent;
    // The network's status; its monitor is started while the container is built.
    std::shared_ptr<ReachabilityService> reachability;
    // Local notifications over the platform's centre and the standard store.
    NotificationsClient notifications;
    NotificationsHandler notificationsHandler;
    // Interstitials, rewarded videos and banners: the remote configuration over the live
    // mediator over the local ad client, whose loads fail while `reachability` says the
    // network cannot be reached. Off and not started until consent is agreed.
    std::shared_ptr<AdsService> ads;
    // The riddle catalogue and the progress kept in settings.app's "riddles-state".
    Riddles riddles;

private:
    friend class OnceOnly<AppWorld>;
    AppWorld();
};
