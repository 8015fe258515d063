#include "platform/system/ConfigurationValue.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/StandardDirectories.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

namespace platform {

namespace {

// Says it once per process and key.
void sayOnce(const std::string& what, const std::string& message)
{
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard lock(mutex);
    if (!said.insert(what).second)
        return;
    std::fprintf(stderr, "riddles: %s\n", printable(message).c_str());
}

} // namespace

std::filesystem::path ConfigurationValue::file() { return StandardDirectories::configuration() / "keys.json"; }

std::function<bool(const std::string&)> ConfigurationValue::ofLength(std::size_t length, int (*accepts)(int))
{
    return [length, accepts](const std::string& text) {
        return text.size() == length
            && std::all_of(text.begin(), text.end(), [accepts](char c) { return accepts(static_cast<unsigned char>(c)) != 0; });
    };
}

std::optional<std::string> ConfigurationValue::read(const ConfigurationKey& key)
{
    std::optional<std::string> value = ProcessEnvironment::value(key.environmentVariable);
    std::string source = key.environmentVariable;
    if (!value) {
        source = std::string("\"") + key.fileEntry + "\" in " + file().string();
        try {
            const auto data = readFile(file());
            const auto entries = nlohmann::json::parse(data.begin(), data.end());
            if (const auto found = entries.find(key.fileEntry); found != entries.end() && found->is_string())
                value = found->get<std::string>();
            else if (found != entries.end())
                value = "";  // present but not a text: of the wrong shape
        } catch (const Error&) {
            // No file: the value is missing.
        } catch (const nlohmann::json::exception&) {
            sayOnce(file().string(), file().string() + " is not a JSON object of texts; its keys are ignored");
        }
    }
    if (!value && key.buildDefault)
        return key.buildDefault;
    if (!value)
        return std::nullopt;  // the normal case: the local stand-ins need no keys
    if (!key.isWellFormed(*value)) {
        sayOnce(key.environmentVariable, std::string(key.description) + " from " + source + " is not " + key.shape + "; it is ignored");
        return key.buildDefault;
    }
    return value;
}

} // namespace platform
