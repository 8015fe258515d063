/*
 * Parses one text that holds the normal and the odd line forms together, and compares the whole
 * entry map, so a line wrongly kept fails the test just as a line wrongly dropped does. A path
 * that does not exist must give no table at all.
 */
#include "Sources/Catalogue/Strings/StringTable.hpp"

#include <gtest/gtest.h>

TEST(StringTable, ReadsTheTranslatorsFormat)
{
    const auto table = StringTable::parse(
        "\xEF\xBB\xBF# a comment = not an entry\n"
        "\n"
        "cancel = Cancel\r\n"
        "   level.n   =   Level %@   \n"
        "  # an indented comment\n"
        "equation = 1 + 1 = 2\n"
        "lines = first\\nsecond \\\\ back\\slash\n"
        "hash = #1 of 5\n"
        "no separator here\n"
        "key=without blanks\n"
        "empty = \n"
        "cancel = Cancel again\n"
        "last = no line break at the end");

    // The later "cancel" replaces the earlier one. "equation" splits at its first " = " only,
    // "key=without blanks" yields no entry, and the unknown escape \s keeps its backslash.
    const std::map<std::string, std::string, std::less<>> expected {
        { "cancel", "Cancel again" },
        { "level.n", "Level %@" },
        { "equation", "1 + 1 = 2" },
        { "lines", "first\nsecond \\ back\\slash" },
        { "hash", "#1 of 5" },
        { "empty", "" },
        { "last", "no line break at the end" },
    };
    EXPECT_EQ(table.entries(), expected);
    EXPECT_EQ(table.text("level.n"), "Level %@");
    EXPECT_EQ(table.text("missing"), std::nullopt);
}

TEST(StringTable, AnUnreadableFileIsNoTable)
{
    EXPECT_EQ(StringTable::read("/nonexistent/strings/en/General.txt"), std::nullopt);
}
