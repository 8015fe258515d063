#include "Sources/Common/Model/Classification/Doodle.hpp"
#include "Sources/Common/Utils/Language.hpp"
#include "Sources/Generated/Strings.hpp"
#include "platform/ml/MLModel.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

namespace {

// The keys of one language's "Doodles" table file.
std::set<std::string> doodleKeys(const std::string& languageCode)
{
    const char* resources = std::getenv("RIDDLES_RESOURCES");
    if (!resources) {
        ADD_FAILURE() << "RIDDLES_RESOURCES is not set";
        return {};
    }
    std::ifstream table(std::string(resources) + "/strings/" + languageCode + "/Doodles.txt");
    if (!table) {
        ADD_FAILURE() << "the display names in \"" << languageCode << "\" are missing";
        return {};
    }
    std::set<std::string> keys;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        keys.insert(line.substr(0, line.find(" = ")));
    }
    return keys;
}

std::set<std::string> displayNameKeys()
{
    std::set<std::string> keys;
    for (const Doodle doodle : allCases<Doodle>()) {
        if (doodle != Doodle::unknown)
            keys.insert(displayNameKey(doodle));
    }
    return keys;
}

} // namespace

// The model names each output by the label it was trained with, and the game reads that
// label as the case whose raw value it is: a vocabulary that has drifted from the model (two
// labels swapped, one left out) would read the player's airplane as something else.
TEST(Doodle, ShippedModelGivesTheRawValuesOfAllCasesButUnknownInCaseOrder)
{
    const auto model = platform::MLModel::named("DoodleClassifier");
    const auto* labels = std::get_if<std::vector<std::string>>(&model.modelDescription().classLabels);
    ASSERT_NE(labels, nullptr) << "the doodle model's labels are not texts";

    std::vector<std::string_view> rawValues;
    for (const Doodle doodle : allCases<Doodle>()) {
        if (doodle != Doodle::unknown)
            rawValues.push_back(rawValue(doodle));
    }
    ASSERT_EQ(labels->size(), rawValues.size());
    for (std::size_t output = 0; output < rawValues.size(); ++output)
        EXPECT_EQ((*labels)[output], rawValues[output]) << "model output " << output;
}

TEST(Doodle, EveryCategoryHasItsKeyInTheEnglishDisplayNames)
{
    EXPECT_EQ(doodleKeys("en"), displayNameKeys());
}

TEST(Doodle, EveryCategoryHasItsKeyInEveryLanguage)
{
    const auto expected = displayNameKeys();
    for (const Language language : Language::allCases) {
        const std::string code(language.rawValue());
        const auto keys = doodleKeys(code);
        for (const auto& key : expected)
            EXPECT_TRUE(keys.contains(key)) << code << " lacks the display name \"" << key << '"';
    }
}
