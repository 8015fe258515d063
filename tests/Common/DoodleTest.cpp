#include "Sources/Common/Model/Classification/Doodle.hpp"
#include "Sources/Generated/Strings.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

TEST(Doodle, RawValuesAndCasesAreInverseOverTheWholeVocabulary)
{
    const auto& cases = allCases<Doodle>();
    ASSERT_EQ(cases.size(), 346u);
    EXPECT_EQ(cases.front(), Doodle::unknown);
    EXPECT_EQ(cases.back(), Doodle::zigzag);

    std::set<std::string> labels;
    for (const Doodle doodle : cases) {
        const auto label = rawValue(doodle);
        EXPECT_FALSE(label.empty());
        EXPECT_LE(label.size(), 23u) << label;
        EXPECT_EQ(fromRawValue<Doodle>(label), doodle) << label;
        labels.emplace(label);
    }
    EXPECT_EQ(labels.size(), 346u) << "two cases share a label";
}

TEST(Doodle, LabelLookupIsExact)
{
    struct Row {
        const char* label;
        std::optional<Doodle> expected;
    };
    const Row rows[] = {
        { "t-shirt", Doodle::t_shirt },
        { "t shirt", std::nullopt }, // a space in place of the hyphen
        { "t_shirt", std::nullopt }, // the case name is not a label
        { "T-shirt", std::nullopt }, // letter case matters
        { "", std::nullopt },
        { "The Eiffel Tower", Doodle::The_Eiffel_Tower },
        { "the eiffel tower", std::nullopt },
        { "teddy-bear", Doodle::teddy_bear },
        { "unknown", Doodle::unknown },
        { "aircraft carrier", Doodle::aircraft_carrier },
        { " airplane", std::nullopt }, // no trimming
        { "baseball bat", Doodle::baseball_bat },
        { "baseball", Doodle::baseball },
    };
    for (const auto& row : rows)
        EXPECT_EQ(fromRawValue<Doodle>(row.label), row.expected) << '"' << row.label << '"';
}

TEST(Doodle, OrderKeepsLongerLabelsBeforeTheirPrefixesAndLandmarksAmongTheTs)
{
    auto index = [](Doodle doodle) { return static_cast<int>(doodle); };
    EXPECT_EQ(index(Doodle::t_shirt), 302);
    EXPECT_EQ(index(Doodle::teddy_bear), 305);
    EXPECT_EQ(index(Doodle::The_Eiffel_Tower), 310);
    EXPECT_EQ(index(Doodle::The_Mona_Lisa), 312);
    EXPECT_EQ(index(Doodle::tent) + 1, index(Doodle::The_Eiffel_Tower));
    EXPECT_LT(index(Doodle::baseball_bat), index(Doodle::baseball));
    EXPECT_LT(index(Doodle::garden_hose), index(Doodle::garden));
    EXPECT_LT(index(Doodle::house_plant), index(Doodle::house));
}

TEST(Doodle, DisplayNameKeysAndNames)
{
    EXPECT_EQ(displayNameKey(Doodle::aircraft_carrier), "aircraft_carrier");
    EXPECT_EQ(displayNameKey(Doodle::t_shirt), "t_shirt");
    EXPECT_EQ(displayNameKey(Doodle::The_Great_Wall_of_China), "The_Great_Wall_of_China");
    EXPECT_EQ(displayNameKey(Doodle::unknown), "");

    // `unknown` is never translated; every category reads its own key of the "Doodles" table.
    EXPECT_EQ(localizedName(Doodle::unknown), "unknown");
    EXPECT_EQ(localizedName(Doodle::aircraft_carrier), Strings::Doodles::aircraftCarrier());
    EXPECT_EQ(localizedName(Doodle::t_shirt), Strings::Doodles::tShirt());
    EXPECT_EQ(localizedName(Doodle::The_Great_Wall_of_China), Strings::Doodles::theGreatWallOfChina());
    EXPECT_EQ(localizedName(Doodle::zigzag), Strings::Doodles::zigzag());
    for (const Doodle doodle : allCases<Doodle>())
        EXPECT_FALSE(localizedName(doodle).empty()) << rawValue(doodle);
}

TEST(Doodle, CodesAsItsLabel)
{
    EXPECT_EQ(nlohmann::json(Doodle::t_shirt), "t-shirt");
    EXPECT_EQ(nlohmann::json("hot air balloon").get<Doodle>(), Doodle::hot_air_balloon);
    EXPECT_THROW(nlohmann::json("hot_air_balloon").get<Doodle>(), DataCorruptedError);
    EXPECT_THROW(nlohmann::json(3).get<Doodle>(), nlohmann::json::type_error);
}

TEST(Doodle, EveryCategoryHasItsKeyInTheEnglishDisplayNames)
{
    const char* resources = std::getenv("RIDDLES_RESOURCES");
    ASSERT_NE(resources, nullptr);
    std::ifstream table(std::string(resources) + "/strings/en/Doodles.txt");
    ASSERT_TRUE(table) << "the English display names are missing";

    std::set<std::string> keys;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        keys.insert(line.substr(0, line.find(" = ")));
    }
    std::set<std::string> expected;
    for (const Doodle doodle : allCases<Doodle>()) {
        if (doodle != Doodle::unknown)
            expected.insert(displayNameKey(doodle));
    }
    EXPECT_EQ(keys, expected);
}
