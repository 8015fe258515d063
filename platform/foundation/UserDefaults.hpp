#pragma once

// The user-defaults store: small typed values kept under text keys, persisted across
// launches. The standard store and each named suite are one JSON file each, under the
// configuration folder ($XDG_CONFIG_HOME/<app>/, see StandardDirectories):
//   standard store   defaults.json
//   suite "name"     defaults-suite.<name>.json   (the name %-encoded to a plain file name)
// Keys live inside the file and never become file names.
//
// Values are JSON values: Booleans, integers, doubles (also NaN and infinities), texts,
// data (bytes), arrays and maps of these. Writing stores the value and saves the whole
// file at once, crash-safely (writeFileAtomically: a temporary file, flushed, renamed
// over the old one), so a crash mid-write loses nothing. A file that cannot be read as
// such a store is moved aside to "<file>.corrupt-<date>", reported (reportProblem, which
// reaches the soft assertion), and the store starts empty; the game goes on. A failed
// save is reported once and the value stays in memory.
//
// Every write to a key, removal included, is published to that key's observers,
// synchronously on the writing thread, after the value is stored. Stores are shared
// objects: asking twice for the same suite gives the same store. Any thread may read,
// write and observe.

#include "platform/foundation/Cancellable.hpp"
#include "platform/foundation/Data.hpp"
#include "platform/foundation/ObserverList.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class UserDefaults {
    struct Passkey { };

public:
    // A stored value; data is a JSON binary value (see dataValue).
    using Value = nlohmann::json;
    // Receives the key's new value, or nothing after a removal.
    using Observer = std::function<void(const std::optional<Value>& value)>;

    // ---- Creation ----------------------------------------------------------------------
    // The application's own store, opened on first use.
    static std::shared_ptr<UserDefaults> standard();
    // A named store shared with other parts of the application; nothing when the name is
    // empty or too long to be a file name.
    static std::shared_ptr<UserDefaults> suite(const std::string& name);
    // A store over one file, for tools and tests.
    static std::shared_ptr<UserDefaults> atPath(const std::filesystem::path& file);
    // Forgets the opened stores, so that the next use opens them again from the current
    // $XDG_CONFIG_HOME. For tests that give each case its own folder.
    static void resetForTesting();

    UserDefaults(Passkey, std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::filesystem::path& filePath() const { return file_; }

    // ---- Reading -----------------------------------------------------------------------
    std::optional<Value> object(const std::string& key) const;
    // Each typed read gives the value only when it has that type: a text "5" is no
    // integer. An integer reads as a double too.
    std::optional<bool> boolValue(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> doubleValue(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<std::vector<Value>> array(const std::string& key) const;
    std::optional<std::map<std::string, Value>> dictionary(const std::string& key) const;
    std::map<std::string, Value> dictionaryRepresentation() const;

    // ---- Writing -----------------------------------------------------------------------
    // Stores the value under the key, replacing any; a null value removes the key.
    void set(Value value, const std::string& key);
    void set(const Data& data, const std::string& key) { set(dataValue(data), key); }
    void removeObject(const std::string& key) { set(Value(), key); }

    static Value dataValue(const Data& data) { return Value::binary(data); }

    // ---- Observing ---------------------------------------------------------------------
    // Calls the observer after every write to the key until the token dies.
    [[nodiscard]] Cancellable observe(const std::string& key, Observer observer);

private:
    void load();
    void moveAside(const std::string& reason);
    void save();  // with mutex_ held

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool persistenceDisabled_ = false;
    bool saveFailureReported_ = false;

    std::mutex observersMutex_;
    std::map<std::string, ObserverList<const std::optional<Value>&>> observers_;
};

} // namespace platform
