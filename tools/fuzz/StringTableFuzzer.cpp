// A localised string table file and the catalogue's formatting of its texts.
#include "tools/fuzz/FuzzSupport.hpp"

#include "Sources/Catalogue/Strings/StringFormat.hpp"
#include "Sources/Catalogue/Strings/StringTable.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceReports();
    const StringTable table = StringTable::parse(fuzz::textOf(data, size));
    for (const auto& [key, text] : table.entries()) {
        fuzz::require(table.text(key) == text, "every entry is found by its key");
        (void)formatString(text, { "one", "2", "three" });
    }
    return 0;
}
