// The user-defaults file: whatever the file holds, reading it ends, keeps what it can, and
// what it kept is written and read back unchanged.
#include "tools/fuzz/FuzzSupport.hpp"

#include "platform/foundation/JSONReader.hpp"
#include "platform/foundation/UserDefaultsFile.hpp"

using platform::UserDefaultsFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceReports();
    const auto contents = UserDefaultsFile::decode(platform::Data(data, data + size));
    for (const auto& [key, value] : contents.values)
        fuzz::require(platform::JSONReader::depth(value) <= platform::JSONReader::maximumDepth, "read values are within the depth limit");
    const std::string written = UserDefaultsFile::encode(contents.values);
    const auto again = UserDefaultsFile::decode(platform::Data(written.begin(), written.end()));
    fuzz::require(again.problems.empty() && again.readable, "a written file reads back without problems");
    fuzz::require(again.values.size() == contents.values.size(), "a written file reads back every key");
    fuzz::require(UserDefaultsFile::encode(again.values) == written, "a written file reads back unchanged");
    return 0;
}
