#pragma once

// The user-defaults store: small typed values kept under text keys, persisted across
// launches. The standard store and each named suite are one JSON file each, under the
// configuration folder ($XDG_CONFIG_HOME/<app>/, see StandardDirectories):
//   standard store   defaults.json
//   suite "name"     defaults-suite.<name>.json   (the name %-encoded to a plain file name)
// Keys live inside the file and never become file names.
//
// Values are JSON values: Booleans, integers, doubles (also NaN and infinities), texts,
// data (bytes), arrays and maps of these, nested at most JSONReader::maximumDepth deep (a
// deeper value is refused and reported: it could never be read back). Writing stores the
// value and saves the file at once, crash-safely (writeFileAtomically: a temporary file,
// flushed, renamed over the old one), so a crash mid-write loses nothing.
//
// Two copies of the program may share a file: a save takes an advisory lock
// ("defaults.lock" in the same folder), reads the file as it is on disk and writes over
// it only the keys that this store has written (or removed) since its last save, so
// neither copy drops the other's keys. A key written by both keeps the last save's value;
// a store does not see the other copy's writes until it is opened again.
//
// Reading is tolerant, key by key: a value that cannot be read (a number beyond a double,
// a NaN token, ill-formed UTF-8, a broken data tag, nesting too deep) is left out and
// reported (reportProblem, which reaches the soft assertion), and every other key is
// read. The next save writes the file without them, so it first keeps the file as it was,
// once, as "<file>.corrupt-<date>" beside it, and reports that. Only a file of which nothing at all can be read is moved aside to
// "<file>.corrupt-<date>", reported, and the store starts empty; the game goes on. A
// file spoiled after it was loaded (another program wrote into it) is kept as such a copy,
// once, by the next save, which writes all of the store's values; where only some of its
// values were spoiled, each of those takes the store's value and the rest merge as above. Only
// a regular file (links followed) of at most maximumFileSize bytes is read: anything
// else at the path (a FIFO, a device) is reported once, left alone, and the session
// saves nothing. A failed save is reported once and the value stays in memory.
//
// Every write to a key, removal included, is published to that key's observers,
// synchronously on the writing thread, after the value is stored. Stores are shared
// objects: asking twice for the same suite gives the same store. Any thread may read,
// write and observe.

#include "platform/foundation/Cancellable.hpp"
#include "platform/foundation/Data.hpp"
#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/ObserverList.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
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

    // How deeply a stored value may nest (see JSONReader).
    static constexpr std::size_t maximumDepth = JSONReader::maximumDepth;
    // A store file larger than this is not read (no settings file comes near it).
    static constexpr std::size_t maximumFileSize = 16 << 20;

    // ---- Observing ---------------------------------------------------------------------
    // Calls the observer after every write to the key until the token dies.
    [[nodiscard]] Cancellable observe(const std::string& key, Observer observer);

private:
    void load();
    void moveAside(const std::string& reason);
    // A free "<file>.corrupt-<date>" name beside the file.
    std::filesystem::path asidePath() const;
    // Writes the bytes read from the file under a free aside name (throws Error when it
    // cannot; the save then waits), and reports where.
    void keepCopy(const Data& bytes);
    void save();  // with mutex_ held

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    // Keys written since the last successful save: what a save writes over on disk.
    std::set<std::string> changedKeys_;
    bool persistenceDisabled_ = false;
    bool saveFailureReported_ = false;
    // The values the file held that could not be read have a copy beside it already.
    bool keptUnreadableCopy_ = false;

    std::mutex observersMutex_;
    std::map<std::string, ObserverList<const std::optional<Value>&>> observers_;
};

} // namespace platform
