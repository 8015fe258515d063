// The remote console file and the text form of its values that the game keeps: parsed as
// a fetch does, each value converted as the remote settings are, and the result written
// as JSON, which must always be possible and read back.
#include "tools/fuzz/FuzzSupport.hpp"

#include "TovrinRemoteSettings/Sources/LocalRemoteConfig.hpp"
#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"
#include "UtilsCore/Sources/Storage/InMemoryStorage.hpp"
#include "platform/foundation/JSONReader.hpp"

namespace {

void convert(const std::map<std::string, RemoteConfigValue>& values)
{
    const auto object = convertedRemoteValues(values);
    fuzz::require(platform::JSONReader::parse(object.dump()).has_value(), "converted values are written and read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceReports();
    const std::string text(fuzz::textOf(data, size));
    // The console file.
    auto console = LocalRemoteConfig::parseConsole(text);
    if (auto* values = std::get_if<std::map<std::string, RemoteConfigValue>>(&console))
        convert(*values);
    // The input as one value's text.
    convert({ { "value", RemoteConfigValue { text } } });
    // The input as the record a former launch left in the settings.
    if (auto record = platform::JSONReader::parse(text)) {
        auto storage = std::make_shared<InMemoryStorage>();
        storage->hash[LocalRemoteConfig::recordKey] = *record;
        LocalRemoteConfig config({ "/nonexistent/console.json", storage, [] { return 0.0; }, [](std::function<void()>) { } });
        std::map<std::string, RemoteConfigValue> active;
        for (const auto& key : config.remoteKeys())
            active[key] = config.configValue(key);
        convert(active);
    }
    return 0;
}
