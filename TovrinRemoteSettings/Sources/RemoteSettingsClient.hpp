#pragma once

#include "platform/rx/BehaviorRelay.hpp"
#include "platform/rx/Observable.hpp"

#include <functional>
#include <memory>
#include <utility>

class RemoteConfig;

// The current remote settings of some settings type, as the rest of the program reads
// them: a plain value of three closures, copied freely.
//   value()         the current settings (the defaults until remote values arrive)
//   setup()         starts the source (fetching and activation for the live client)
//   asObservable()  the current settings, then every change, on the main scheduler
// Readers take one field at the moment they need it: client[&RemoteSettings::adsStartIndex].
// The live client (FirebaseRemoteService.hpp, RemoteSettingsClient::firebase) and the
// ones below differ only in where the values come from.
template <class Settings>
struct RemoteSettingsClient {
    std::function<Settings()> value;
    std::function<void()> setup;
    std::function<platform::Observable<Settings>()> asObservable;

    // ---- Reading one field ----
    template <class Field>
    Field operator[](Field Settings::*field) const
    {
        return value().*field;
    }

    // ---- Builders ----
    // The live client over the remote-configuration service, whose relay starts with the
    // defaults; defined in FirebaseRemoteService.hpp. The second form takes the maker of the
    // remote-configuration client (the local console stand-in by default).
    static RemoteSettingsClient firebase(Settings defaults);
    static RemoteSettingsClient firebase(Settings defaults, std::function<std::shared_ptr<RemoteConfig>()> provider);

    // One fixed value: setup does nothing; the observable delivers it once and never ends.
    static RemoteSettingsClient constant(Settings settings)
    {
        return RemoteSettingsClient {
            [settings] { return settings; },
            [] {},
            [settings] { return platform::Observable<Settings>::never().startWith(settings).observeOnMain(); },
        };
    }

    // A client over a new relay holding `settings`, returned with it: what is accepted
    // into the relay is what the client reports from then on. For tests and previews.
    static std::pair<platform::BehaviorRelay<Settings>, RemoteSettingsClient> relay(Settings settings)
    {
        platform::BehaviorRelay<Settings> relay(std::move(settings));
        RemoteSettingsClient client {
            [relay] { return relay.value(); },
            [] {},
            [relay] { return relay.asObservable().observeOnMain(); },
        };
        return { relay, client };
    }
};
