#include "platform/foundation/UserDefaults.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/foundation/TypedValue.hpp"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// ---- The file format -----------------------------------------------------------------------
// The file is one JSON object of key to value. JSON has no bytes and no NaN, so those are
// written as tagged objects: {"$data": "<base64>"} and {"$double": "nan" | "inf" | "-inf"}.
// So that no stored map can pass for a tag, every map key that starts with "$" gets one
// more "$" in the file, and loses it again on reading.

constexpr const char* dataTag = "$data";
constexpr const char* doubleTag = "$double";
constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encoded(const Data& data)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::uint32_t chunk = (std::uint32_t(data[i]) << 16)
            | (i + 1 < data.size() ? std::uint32_t(data[i + 1]) << 8 : 0)
            | (i + 2 < data.size() ? std::uint32_t(data[i + 2]) : 0);
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += i + 1 < data.size() ? base64Alphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < data.size() ? base64Alphabet[chunk & 63] : '=';
    }
    return text;
}

Data base64Decoded(const std::string& text)
{
    if (text.size() % 4 != 0)
        throw std::runtime_error("bad data value");
    Data data;
    std::uint32_t chunk = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size() || (i + 1 < text.size() && text[i + 1] != '='))
                throw std::runtime_error("bad data value");
            break;
        }
        const char* found = std::char_traits<char>::find(base64Alphabet, 64, c);
        if (!found)
            throw std::runtime_error("bad data value");
        chunk = (chunk << 6) | std::uint32_t(found - base64Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            data.push_back(static_cast<std::uint8_t>((chunk >> bits) & 0xFF));
        }
    }
    return data;
}

nlohmann::json toFile(const nlohmann::json& value)
{
    if (value.is_binary())
        return { { dataTag, base64Encoded(value.get_binary()) } };
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        const double number = value.get<double>();
        return { { doubleTag, std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf") } };
    }
    if (value.is_array()) {
        nlohmann::json result = nlohmann::json::array();
        for (const auto& element : value)
            result.push_back(toFile(element));
        return result;
    }
    if (value.is_object()) {
        nlohmann::json result = nlohmann::json::object();
        for (const auto& [key, element] : value.items())
            result[key.starts_with('$') ? "$" + key : key] = toFile(element);
        return result;
    }
    return value;
}

nlohmann::json fromFile(const nlohmann::json& value)
{
    if (value.is_array()) {
        nlohmann::json result = nlohmann::json::array();
        for (const auto& element : value)
            result.push_back(fromFile(element));
        return result;
    }
    if (!value.is_object())
        return value;
    if (value.size() == 1 && value.contains(dataTag)) {
        const auto& text = value.at(dataTag);
        if (!text.is_string())
            throw std::runtime_error("bad data value");
        return nlohmann::json::binary(base64Decoded(text.get<std::string>()));
    }
    if (value.size() == 1 && value.contains(doubleTag)) {
        const auto& text = value.at(doubleTag);
        if (text == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (text == "inf")
            return std::numeric_limits<double>::infinity();
        if (text == "-inf")
            return -std::numeric_limits<double>::infinity();
        throw std::runtime_error("bad double value");
    }
    nlohmann::json result = nlohmann::json::object();
    for (const auto& [key, element] : value.items())
        result[key.starts_with('$') ? key.substr(1) : key] = fromFile(element);
    return result;
}

// ---- Locations ---------------------------------------------------------------------------

std::filesystem::path standardFile() { return StandardDirectories::configuration() / "defaults.json"; }

std::optional<std::filesystem::path> suiteFile(const std::string& name)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    if (name.empty())
        return std::nullopt;
    std::string escaped;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || (c == '.' && i > 0);
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    if (escaped.size() > 200)
        return std::nullopt;
    return StandardDirectories::configuration() / ("defaults-suite." + escaped + ".json");
}

struct Registry {
    std::mutex mutex;
    std::shared_ptr<UserDefaults> standard;
    std::map<std::filesystem::path, std::weak_ptr<UserDefaults>> open;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields {};
    localtime_r(&now, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &fields);
    return text;
}

} // namespace

// ---- Creation --------------------------------------------------------------------------------

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    auto& shared = registry();
    {
        std::lock_guard lock(shared.mutex);
        if (shared.standard)
            return shared.standard;
    }
    auto store = atPath(standardFile());
    std::lock_guard lock(shared.mutex);
    if (!shared.standard)
        shared.standard = store;
    return shared.standard;
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name)
{
    auto file = suiteFile(name);
    if (!file)
        return nullptr;
    return atPath(*file);
}

std::shared_ptr<UserDefaults> UserDefaults::atPath(const std::filesystem::path& file)
{
    const auto key = std::filesystem::absolute(file).lexically_normal();
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    if (auto existing = shared.open[key].lock())
        return existing;
    auto store = std::make_shared<UserDefaults>(Passkey {}, key);
    shared.open[key] = store;
    return store;
}

void UserDefaults::resetForTesting()
{
    std::shared_ptr<UserDefaults> dropped;
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    dropped = std::move(shared.standard);
    shared.open.clear();
}

UserDefaults::UserDefaults(Passkey, std::filesystem::path file)
    : file_(std::move(file))
{
    load();
}

namespace {

// The store file's values, read one key at a time: a value that cannot be read (a number
// beyond a double, a NaN token, ill-formed UTF-8, a broken data tag, nesting too deep) is
// left out and named in `problems`, and the others are kept. `readable` is false when the
// file holds nothing usable at all.
struct StoreContents {
    std::map<std::string, nlohmann::json> values;
    std::vector<std::string> problems;
    bool readable = true;
    std::string reason;
};

StoreContents decodeStore(const Data& bytes)
{
    StoreContents contents;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A stored value may nest maximumDepth deep; in the file a data or double tag adds a
    // level, and the file's own map another.
    auto salvage = JSONReader::salvage(text, &contents.reason, JSONReader::maximumDepth + 2);
    if (!salvage || !salvage->value.is_object()) {
        contents.readable = false;
        if (salvage)
            contents.reason = "the file does not hold a map of keys";
        return contents;
    }
    for (auto& [key, value] : salvage->value.items()) {
        try {
            auto decoded = fromFile(value);
            if (JSONReader::depth(decoded) > JSONReader::maximumDepth)
                throw std::runtime_error("nested deeper than " + std::to_string(JSONReader::maximumDepth) + " levels");
            contents.values[key] = std::move(decoded);
        } catch (const std::exception& failure) {
            contents.problems.push_back("\"" + JSONReader::printable(key, 40) + "\": " + failure.what());
        }
    }
    contents.problems.insert(contents.problems.end(), salvage->problems.begin(), salvage->problems.end());
    if (contents.values.empty() && !contents.problems.empty()) {
        contents.readable = false;
        contents.reason = contents.problems.front();
    }
    return contents;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Holds an advisory lock on "defaults.lock" beside the store files while a save merges
// with its file, so that two processes never interleave their read and their write. Best
// effort: where the lock file cannot be made, the save goes on unlocked.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& store)
        : fd_(::open((store.parent_path() / "defaults.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) { }
        }
    }
    ~SaveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // also releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_;
};

} // namespace

void UserDefaults::load()
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file_, error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return;  // a new store
    const auto target = std::filesystem::status(file_, error);
    if (!error && target.type() != std::filesystem::file_type::regular && target.type() != std::filesystem::file_type::not_found) {
        // A FIFO, a device, a folder: nothing this store wrote. Reading it could block or
        // never end, and moving or replacing it is not ours to do.
        persistenceDisabled_ = true;
        reportProblem("corrupt user defaults",
            file_.string() + " is not a regular file; this session starts empty and saves nothing");
        return;
    }
    StoreContents contents;
    try {
        contents = decodeStore(readFile(file_, maximumFileSize));
    } catch (const Error& failure) {
        contents.readable = false;
        contents.reason = failure.localizedDescription();
    }
    if (!contents.readable) {
        moveAside(contents.reason);
        return;
    }
    values_ = std::move(contents.values);
    if (!contents.problems.empty())
        reportProblem("unreadable user defaults values",
            file_.string() + ": left out " + joined(contents.problems) + "; every other value is kept");
}

void UserDefaults::moveAside(const std::string& reason)
{
    values_.clear();
    std::filesystem::path aside;
    for (int attempt = 1;; ++attempt) {
        aside = file_.string() + ".corrupt-" + timestamp() + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            break;
    }
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        // Keep the unreadable file where it is and never overwrite it.
        persistenceDisabled_ = true;
        reportProblem("corrupt user defaults",
            file_.string() + " cannot be read (" + reason + ") nor moved aside (" + error.message()
                + "); this session starts empty and saves nothing");
        return;
    }
    reportProblem("corrupt user defaults",
        file_.string() + " cannot be read (" + reason + "); kept as " + aside.string() + ", starting empty");
}

void UserDefaults::save()
{
    if (persistenceDisabled_)
        return;
    try {
        std::error_code ignored;
        std::filesystem::create_directories(file_.parent_path(), ignored);
        SaveLock lock(file_);
        // Another copy of the program may have saved since: start from what is on disk and
        // write over it only the keys this store changed.
        std::map<std::string, Value> merged;
        try {
            merged = decodeStore(readFile(file_, maximumFileSize)).values;
        } catch (const Error&) {
            // No file yet, or none that can be read: this store's values stand alone.
        }
        for (const auto& key : changedKeys_) {
            if (auto it = values_.find(key); it != values_.end())
                merged[key] = it->second;
            else
                merged.erase(key);
        }
        nlohmann::json file = nlohmann::json::object();
        for (const auto& [key, value] : merged)
            file[key] = toFile(value);
        const std::string text = file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        writeFileAtomically(file_, Data(text.begin(), text.end()), AtomicWriteOptions { 0600, nullptr });
        changedKeys_.clear();
        saveFailureReported_ = false;
    } catch (const Error& failure) {
        if (!std::exchange(saveFailureReported_, true))
            reportProblem("cannot save user defaults", failure.localizedDescription());
    }
}

// ---- Reading -----------------------------------------------------------------------------------

std::optional<UserDefaults::Value> UserDefaults::object(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::optional<bool> UserDefaults::boolValue(const std::string& key) const { return typed::boolean(object(key)); }

std::optional<std::int64_t> UserDefaults::integer(const std::string& key) const { return typed::integer(object(key)); }

std::optional<double> UserDefaults::doubleValue(const std::string& key) const { return typed::number(object(key)); }

std::optional<std::string> UserDefaults::string(const std::string& key) const { return typed::text(object(key)); }

std::optional<Data> UserDefaults::data(const std::string& key) const { return typed::data(object(key)); }

std::optional<std::vector<UserDefaults::Value>> UserDefaults::array(const std::string& key) const
{
    auto value = object(key);
    if (!value || !value->is_array())
        return std::nullopt;
    return std::vector<Value>(value->begin(), value->end());
}

std::optional<std::map<std::string, UserDefaults::Value>> UserDefaults::dictionary(const std::string& key) const
{
    auto value = object(key);
    if (!value || !value->is_object())
        return std::nullopt;
    std::map<std::string, Value> result;
    for (const auto& [name, element] : value->items())
        result[name] = element;
    return result;
}

std::map<std::string, UserDefaults::Value> UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(mutex_);
    return values_;
}

// ---- Writing and observing -----------------------------------------------------------------------

void UserDefaults::set(Value value, const std::string& key)
{
    std::optional<Value> published;
    if (const auto depth = JSONReader::depth(value); depth > JSONReader::maximumDepth) {
        // It could be written but never read back; the key keeps its value.
        reportProblem("unstorable user defaults value",
            "\"" + JSONReader::printable(key, 40) + "\" is nested " + std::to_string(depth) + " levels deep, more than "
                + std::to_string(JSONReader::maximumDepth) + "; it is not stored");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        changedKeys_.insert(key);
        if (value.is_null() || value.is_discarded()) {
            values_.erase(key);
        } else {
            values_[key] = value;
            published = std::move(value);
        }
        save();
    }
    std::optional<ObserverList<const std::optional<Value>&>> observers;
    {
        std::lock_guard lock(observersMutex_);
        if (auto it = observers_.find(key); it != observers_.end())
            observers = it->second;
    }
    if (observers)
        observers->notify(published);
}

Cancellable UserDefaults::observe(const std::string& key, Observer observer)
{
    std::lock_guard lock(observersMutex_);
    return observers_[key].add(std::move(observer));
}

} // namespace platform
