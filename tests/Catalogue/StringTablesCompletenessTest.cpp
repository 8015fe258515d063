// Every shipped language has every key of every English table, with the same
// placeholders, and nothing the English tables lack. Runs over the table files present
// under the shipped resource root, so a table added later is covered without an edit.

#include "Sources/Common/Utils/Language.hpp"
#include "Sources/Catalogue/Strings/Localization.hpp"
#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The argument slots a text uses, each as its number ("%@" counts on from 1, "%2$@" is
// 2), sorted, with "?" for every "%" that starts no placeholder the catalogue knows.
std::vector<std::string> placeholders(std::string_view text)
{
    std::vector<std::string> slots;
    int sequential = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // Both signs are consumed together, otherwise the second "%" of "100%% sure" would be
        // examined as a start of its own and give a "?".
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == '@') {
            slots.push_back(std::to_string(++sequential));
            ++i;
        } else {
            // For "%2$@", j runs over the digits and stops at "$", so the slot is the text "2".
            // Setting i to j + 1 puts it on the "@", and the loop's own step then leaves the
            // placeholder.
            std::size_t j = i + 1;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            if (j > i + 1 && j + 1 < text.size() && text[j] == '$' && text[j + 1] == '@') {
                slots.push_back(std::string(text.substr(i + 1, j - i - 1)));
                i = j + 1;
            } else {
                // i stays on the "%", so scanning resumes with the very next character and a later
                // placeholder in the same text is still found.
                slots.push_back("?");
            }
        }
    }
    // Sorting lets a translation reorder its arguments: "%2$@ … %1$@" equals "%@ … %@". Repeats
    // are kept, so using a slot twice where English uses it once counts as a difference.
    std::sort(slots.begin(), slots.end());
    return slots;
}

// Gives a failure message one readable line for each list; the brackets make an empty list show as
// "[]".
std::string joined(const std::vector<std::string>& parts)
{
    std::string result;
    for (const auto& part : parts)
        result += (result.empty() ? "" : " ") + part;
    return "[" + result + "]";
}

// Lists the table names without ".txt", as tablePath takes them. A directory is iterated in no
// fixed order, so the names are sorted to keep failures in the same order on each run.
std::vector<std::string> englishTables(const std::filesystem::path& root)
{
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(root / "strings" / "en"))
        if (entry.path().extension() == ".txt")
            tables.push_back(entry.path().stem().string());
    std::sort(tables.begin(), tables.end());
    return tables;
}

} // namespace

TEST(StringTables, PlaceholdersOfAText)
{
    EXPECT_EQ(placeholders("from %@ to %@"), (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(placeholders("de %2$@ à %1$@"), (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(placeholders("100%% sure"), std::vector<std::string> {});
    EXPECT_EQ(placeholders("%d or 50% or % @"), (std::vector<std::string> { "?", "?", "?" }));
}

TEST(StringTables, EveryLanguageHasEveryKeyWithTheSamePlaceholders)
{
    const auto root = platform::Bundle::main().resourcePath();
    const auto tables = englishTables(root);
    // Without these two checks, a root with few or no tables would let the loops below pass after
    // comparing next to nothing.
    ASSERT_TRUE(std::find(tables.begin(), tables.end(), "General") != tables.end()) << root;
    ASSERT_TRUE(std::find(tables.begin(), tables.end(), "Project") != tables.end()) << root;

    for (Language language : Language::allCases) {
        const std::string code(language.rawValue());
        for (const auto& table : tables) {
            const auto english = StringTable::read(Localization::tablePath(root, "en", table));
            // The English table is the yardstick, so the test ends here if it is absent or empty;
            // gaps in a translation are only noted, and the run goes on to list the rest.
            ASSERT_TRUE(english && !english->isEmpty()) << table;
            const auto translated = StringTable::read(Localization::tablePath(root, code, table));
            if (!translated) {
                ADD_FAILURE() << code << "/" << table << ".txt is missing";
                continue;
            }
            for (const auto& [key, text] : english->entries()) {
                const auto translation = translated->text(key);
                if (!translation) {
                    ADD_FAILURE() << code << "/" << table << ": lacks \"" << key << "\"";
                    continue;
                }
                EXPECT_FALSE(translation->empty()) << code << "/" << table << ": \"" << key << "\" is empty";
                EXPECT_EQ(joined(placeholders(*translation)), joined(placeholders(text)))
                    << code << "/" << table << ": placeholders of \"" << key << "\": " << *translation;
            }
            // The loop above cannot see a key that exists only in the translation, such as one
            // left behind after a rename, so the comparison is also made the other way.
            for (const auto& [key, text] : translated->entries())
                EXPECT_TRUE(english->text(key)) << code << "/" << table << ": \"" << key << "\" is no English key";
        }
    }
}
