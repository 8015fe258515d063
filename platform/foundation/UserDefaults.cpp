#include "platform/foundation/UserDefaults.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/foundation/TypedValue.hpp"

#include <cctype>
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

void UserDefaults::load()
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file_, error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return;  // a new store
    try {
        const Data bytes = readFile(file_);
        const auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!parsed.is_object())
            throw std::runtime_error("the file does not hold a map of keys");
        const auto decoded = fromFile(parsed);
        for (const auto& [key, value] : decoded.items())
            values_[key] = value;
    } catch (const Error& failure) {
        moveAside(failure.localizedDescription());
    } catch (const std::exception& failure) {
        moveAside(failure.what());
    }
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
    nlohmann::json file = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        file[key] = toFile(value);
    const std::string text = file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    try {
        std::error_code ignored;
        std::filesystem::create_directories(file_.parent_path(), ignored);
        writeFileAtomically(file_, Data(text.begin(), text.end()), AtomicWriteOptions { 0600, nullptr });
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
    {
        std::lock_guard lock(mutex_);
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
