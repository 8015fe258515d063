#pragma once

#include "Sources/Services/Consent/ConsentStatus.hpp"
#include "platform/rx/Driver.hpp"

#include <functional>
#include <memory>

class AppSettings;

// The player's data-sharing consent as the rest of the program sees it: a plain value of
// three closures over the stored setting "consent-status". Whoever shows the consent
// screen, or switches outside services on and off, decides what follows from it.
// Main thread only.
struct Consent {
    // The status as a stream: the current value first, then every change (repeats dropped),
    // delivered on the main thread; it never fails. A stored record that cannot be read
    // counts as `disagreed` and the stream goes on, so a later agreement is still seen. A
    // new driver on each call.
    std::function<platform::Driver<ConsentStatus>()> status;
    // Stores a new status; every stream built on the setting sees it.
    std::function<void(ConsentStatus)> setStatus;
    // The stored status now; `disagreed` while nothing is stored.
    std::function<ConsentStatus()> getStatus;

    // The value over the application's settings object, reached at each call (never while
    // the value is being built).
    static Consent live();
    // The same over the settings object that `settings` returns at each call.
    static Consent stored(std::function<std::shared_ptr<AppSettings>()> settings);
};
