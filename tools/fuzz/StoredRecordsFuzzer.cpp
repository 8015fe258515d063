// The coded records of the settings: the riddle progress map and the enabled sound kinds,
// decoded from stored data as the settings read them (entry by entry).
#include "tools/fuzz/FuzzSupport.hpp"

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Services/Sounds/SoundType.hpp"
#include "TovrinUserDefaults/UserDefaultsBackedData.hpp"

namespace {

template <class T>
void decodeAndWriteBack(const platform::UserDefaults::Value& stored)
{
    std::vector<std::string> problems;
    try {
        const T value = tovrin_defaults_detail::DataCoding::decode<T>(stored, problems);
        // What was read is written back as the settings would save it, and reads back equal.
        const auto written = tovrin_defaults_detail::DataCoding::encode(value);
        std::vector<std::string> none;
        fuzz::require(tovrin_defaults_detail::DataCoding::decode<T>(written, none) == value, "a saved record reads back equal");
        fuzz::require(none.empty(), "a saved record reads back without problems");
    } catch (const std::exception&) {
        // Not a record at all: the setting falls back to its default.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceReports();
    const auto stored = platform::UserDefaults::dataValue(platform::Data(data, data + size));
    decodeAndWriteBack<std::map<std::string, Riddle::State>>(stored);
    decodeAndWriteBack<std::set<SoundType>>(stored);
    return 0;
}
