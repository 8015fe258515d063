#include "TovrinRemoteSettings/Sources/LocalRemoteConfig.hpp"

#include "platform/foundation/Date.hpp"
#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "UtilsCore/Sources/Storage/UserDefaultsStorage.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runloop/DispatchQueue.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

constexpr std::array<std::string_view, 4> fetchStatusNames { "noFetchYet", "success", "failure", "throttled" };

std::string_view name(RemoteConfig::FetchStatus status) { return fetchStatusNames[static_cast<std::size_t>(status)]; }

std::optional<RemoteConfig::FetchStatus> fetchStatusNamed(std::string_view text)
{
    for (std::size_t index = 0; index < fetchStatusNames.size(); ++index) {
        if (fetchStatusNames[index] == text)
            return static_cast<RemoteConfig::FetchStatus>(index);
    }
    return std::nullopt;
}

RemoteConfigValue valueFromJSON(const nlohmann::json& value)
{
    if (value.is_null())
        return RemoteConfigValue { std::nullopt };
    if (value.is_string())
        return RemoteConfigValue { value.get<std::string>() };
    return RemoteConfigValue { value.dump() };
}

nlohmann::json valueToJSON(const RemoteConfigValue& value)
{
    return value.text ? nlohmann::json(*value.text) : nlohmann::json(nullptr);
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(Dependencies dependencies)
    : dependencies_(std::move(dependencies))
{
    restore();
}

void LocalRemoteConfig::setConfigSettings(const ConfigSettings& settings) { settings_ = settings; }

RemoteConfig::FetchStatus LocalRemoteConfig::lastFetchStatus() const { return lastFetchStatus_; }

std::vector<std::string> LocalRemoteConfig::remoteKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(active_.size());
    for (const auto& [key, value] : active_)
        keys.push_back(key);
    return keys;
}

RemoteConfigValue LocalRemoteConfig::configValue(const std::string& key) const
{
    const auto found = active_.find(key);
    return found == active_.end() ? RemoteConfigValue {} : found->second;
}

void LocalRemoteConfig::fetchAndActivate(Completion completion)
{
    const double now = dependencies_.now();
    // A clock that went backwards since the last fetch does not keep the old values forever.
    const bool throttled = lastSuccessfulFetch_ && now >= *lastSuccessfulFetch_
        && now - *lastSuccessfulFetch_ < settings_.minimumFetchInterval;

    FetchAndActivateStatus status = FetchAndActivateStatus::successUsingPreFetchedData;
    std::optional<platform::Error> error;
    if (throttled) {
        lastFetchStatus_ = FetchStatus::success;
    } else {
        auto console = readConsole(dependencies_.consoleFile);
        if (auto* values = std::get_if<std::map<std::string, RemoteConfigValue>>(&console)) {
            active_ = std::move(*values);
            lastSuccessfulFetch_ = now;
            lastFetchStatus_ = FetchStatus::success;
            status = FetchAndActivateStatus::successFetchedFromRemote;
        } else {
            lastFetchStatus_ = FetchStatus::failure;
            status = FetchAndActivateStatus::error;
            error = fetchError(std::get<std::string>(console));
        }
        persist();
    }
    if (completion) {
        dependencies_.post([completion = std::move(completion), status, error = std::move(error)] {
            completion(status, error);
        });
    }
}

std::variant<std::map<std::string, RemoteConfigValue>, std::string> LocalRemoteConfig::readConsole(
    const std::filesystem::path& file)
{
    std::error_code code;
    const auto status = std::filesystem::status(file, code);
    if (code || !std::filesystem::exists(status))
        return "no remote configuration at " + file.string();
    if (!std::filesystem::is_regular_file(status))
        return "remote configuration at " + file.string() + " is not a file";
    const auto size = std::filesystem::file_size(file, code);
    if (code)
        return "cannot read remote configuration at " + file.string() + ": " + code.message();
    if (size > maximumConsoleSize)
        return "remote configuration at " + file.string() + " is larger than " + std::to_string(maximumConsoleSize)
            + " bytes";
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream && !stream.eof())
        return "cannot read remote configuration at " + file.string();
    auto parsed = parseConsole(text.str());
    if (auto* problem = std::get_if<std::string>(&parsed))
        *problem = "remote configuration at " + file.string() + ": " + *problem;
    return parsed;
}

std::variant<std::map<std::string, RemoteConfigValue>, std::string> LocalRemoteConfig::parseConsole(
    const std::string& text)
{
    std::string problem;
    const auto json = platform::JSONReader::parse(text, &problem);
    if (!json)
        return "not valid JSON (" + problem + ")";
    if (!json->is_object())
        return std::string("not a JSON object of key to text");
    std::map<std::string, RemoteConfigValue> values;
    for (const auto& [key, value] : json->items())
        values.emplace(key, valueFromJSON(value));
    return values;
}

void LocalRemoteConfig::restore()
{
    if (!dependencies_.storage)
        return;
    const auto record = dependencies_.storage->value(recordKey);
    if (!record || !record->is_object())
        return;
    // Each part is read on its own: a damaged part loses only itself.
    if (const auto status = record->find("lastFetchStatus"); status != record->end() && status->is_string()) {
        lastFetchStatus_ = fetchStatusNamed(status->get<std::string>()).value_or(FetchStatus::noFetchYet);
    }
    if (const auto time = record->find("lastSuccessfulFetch"); time != record->end() && time->is_number())
        lastSuccessfulFetch_ = time->get<double>();
    if (const auto active = record->find("active"); active != record->end() && active->is_object()) {
        for (const auto& [key, value] : active->items()) {
            if (value.is_string() || value.is_null())
                active_.emplace(key, valueFromJSON(value));
        }
    }
}

void LocalRemoteConfig::persist() const
{
    if (!dependencies_.storage)
        return;
    auto active = nlohmann::json::object();
    for (const auto& [key, value] : active_)
        active[key] = valueToJSON(value);
    auto record = nlohmann::json::object();
    record["lastFetchStatus"] = std::string(name(lastFetchStatus_));
    if (lastSuccessfulFetch_)
        record["lastSuccessfulFetch"] = *lastSuccessfulFetch_;
    record["active"] = std::move(active);
    dependencies_.storage->set(record, recordKey);
}

platform::Error LocalRemoteConfig::fetchError(const std::string& description)
{
    return platform::Error("RemoteConfigErrorDomain", 8003, { { platform::Error::localizedDescriptionKey, description } });
}

std::filesystem::path LocalRemoteConfig::defaultConsoleFile()
{
    if (const char* file = std::getenv(consoleFileVariable); file && *file)
        return file;
    return platform::StandardDirectories::configuration() / "remote-config.json";
}

std::shared_ptr<RemoteConfig> LocalRemoteConfig::shared()
{
    static const std::shared_ptr<RemoteConfig> config = std::make_shared<LocalRemoteConfig>(Dependencies {
        defaultConsoleFile(),
        std::make_shared<UserDefaultsStorage>(platform::UserDefaults::suite("remote-config")),
        [] { return platform::Date::now().timeIntervalSince1970; },
        [](std::function<void()> block) { platform::DispatchQueue::main().async(std::move(block)); },
    });
    return config;
}
