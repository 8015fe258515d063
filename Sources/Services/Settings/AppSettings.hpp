#pragma once

// The player's local settings, kept in the user-defaults store: consent, the enabled sound
// kinds, the hint count, the progress of every riddle and the automatic-checking choice.
// Each property reads as the stored value or its default, stores an assigned value at
// once, and offers as its projected value a stream of the current value and every later
// write. A stored value that cannot be read reads as its default (reported once); the
// progress map and the sound kinds are read entry by entry, so one bad entry costs only
// itself and saving writes back what was read plus the change.
//
// One object for the process (shared()), reached through AppWorld's settings; main thread.

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Services/Consent/ConsentStatus.hpp"
#include "Sources/Services/Sounds/SoundType.hpp"
#include "TovrinUserDefaults/BaseUserDefaultsStorage.hpp"
#include "TovrinUserDefaults/UserDefaultsBacked.hpp"
#include "TovrinUserDefaults/UserDefaultsBackedData.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class AppSettings : public BaseUserDefaultsStorage {
public:
    using RiddlesStates = std::map<std::string, Riddle::State>;

    // ---- Creation ----
    // The settings object of the process, made on first use over sharedStore().
    static const std::shared_ptr<AppSettings>& shared();
    // The application group's store, whose suite name is a setting of the build
    // (RIDDLES_APP_GROUP_SUITE); when it cannot be opened, "invalid shared storage" is
    // reported and the standard store is used instead.
    static std::shared_ptr<platform::UserDefaults> sharedStore();
    static std::shared_ptr<platform::UserDefaults> sharedStore(const std::string& suiteName);
    static const char* appGroupSuiteName();

    // `storage` goes to the defaults-storage base; the settings themselves live in
    // `values`, the standard store unless a test gives another.
    explicit AppSettings(std::shared_ptr<platform::UserDefaults> storage,
        std::shared_ptr<platform::UserDefaults> values = platform::UserDefaults::standard());

    // ---- Settings, in stored order ----
    // "consent-status": the keyed record {"status": ...}; `disagreed` by default.
    UserDefaultsBackedData<ConsentStatus> consentStatus;
    // "sounds": the enabled kinds; all three by default.
    UserDefaultsBackedData<std::set<SoundType>> sounds;
    // "hints": how many hints the player has; 1 by default.
    UserDefaultsBacked<int> hints;
    // "riddles-state": riddle id to state; only levels ever saved have an entry.
    UserDefaultsBackedData<RiddlesStates> riddles;
    // "autocheck-answer": absent while the player never chose (the remote default applies).
    UserDefaultsBacked<std::optional<bool>> autocheckAnswer;
};
