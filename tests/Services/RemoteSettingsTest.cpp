#include "Sources/Services/Settings/RemoteSettings.hpp"
#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <unordered_set>

namespace {

// The remote texts as the live service publishes them: converted, then decoded.
RemoteSettings decoded(const std::map<std::string, std::string>& texts)
{
    std::map<std::string, RemoteConfigValue> values;
    for (const auto& [key, text] : texts)
        values[key] = RemoteConfigValue { text };
    return convertedRemoteValues(values).get<RemoteSettings>();
}

} // namespace

TEST(RemoteSettings, DefaultsWithNothingFetched)
{
    const RemoteSettings& defaults = RemoteSettings::default_;
    EXPECT_TRUE(defaults.showBanner);
    EXPECT_EQ(defaults.interstitialCooldown, 60.0);
    EXPECT_TRUE(defaults.interstitialOnLevelFinish);
    EXPECT_TRUE(defaults.interstitialOnRestart);
    EXPECT_TRUE(defaults.interstitialOnStoreClose);
    EXPECT_TRUE(defaults.autocheckAnswer);
    EXPECT_EQ(defaults.mathAutocheckDelay, 750);
    EXPECT_EQ(defaults.doodleAutocheckDelay, 1000);
    EXPECT_EQ(defaults.mathPostwinDelay, 1.0);
    EXPECT_EQ(defaults.doodlePostwinDelay, 2.0);
    EXPECT_EQ(defaults.adsStartIndex, 5);
    EXPECT_EQ(decoded({}), defaults);
}

TEST(RemoteSettings, DecodesEachFieldFromItsText)
{
    struct Row {
        const char* key;
        const char* text;
        RemoteSettings expected;
    };
    auto with = [](auto member, auto value) {
        RemoteSettings settings;
        settings.*member = value;
        return settings;
    };
    const RemoteSettings defaults;
    const Row rows[] = {
        // Booleans: only true and false, in any letter case, blanks ignored.
        { "show_banner", " FALSE ", with(&RemoteSettings::showBanner, false) },
        { "show_banner", "0", defaults },
        { "show_banner", "no", defaults },
        { "autocheck_answer", "false", with(&RemoteSettings::autocheckAnswer, false) },
        { "interstitial_on_store_close", "False\n", with(&RemoteSettings::interstitialOnStoreClose, false) },
        // Doubles take integers and fractions.
        { "interstitial_cooldown", "30", with(&RemoteSettings::interstitialCooldown, 30.0) },
        { "interstitial_cooldown", "30.5", with(&RemoteSettings::interstitialCooldown, 30.5) },
        { "interstitial_cooldown", "thirty", defaults },
        { "interstitial_cooldown", "nan", defaults },
        { "interstitial_cooldown", "inf", defaults },
        { "math_postwin_delay", "-2", with(&RemoteSettings::mathPostwinDelay, -2.0) },
        // Integers: a whole "750.0" is taken as 750, a fraction is not.
        { "math_autocheck_delay", "", defaults },
        { "math_autocheck_delay", "500", with(&RemoteSettings::mathAutocheckDelay, std::int64_t { 500 }) },
        { "math_autocheck_delay", "750.0", with(&RemoteSettings::mathAutocheckDelay, std::int64_t { 750 }) },
        { "doodle_autocheck_delay", "1e3", with(&RemoteSettings::doodleAutocheckDelay, std::int64_t { 1000 }) },
        { "doodle_autocheck_delay", "999.5", defaults },
        { "ads_start_index", "99999999999999999999", defaults }, // beyond 64 bits
        { "ads_start_index", "true", defaults },
        // JSON values are containers, never a setting's type.
        { "ads_start_index", "[7]", defaults },
        { "show_banner", R"({"value": false})", defaults },
        // Keys the settings do not know are carried and ignored.
        { "unknown_key", "12", defaults },
    };
    for (const auto& row : rows)
        EXPECT_EQ(decoded({ { row.key, row.text } }), row.expected) << row.key << " = \"" << row.text << '"';
}

TEST(RemoteSettings, OneBadValueLeavesTheOthers)
{
    const auto settings = decoded({
        { "interstitial_cooldown", "nan" },
        { "ads_start_index", "12" },
        { "show_banner", "false" },
        { "math_postwin_delay", "1e999" },
    });
    RemoteSettings expected;
    expected.adsStartIndex = 12;
    expected.showBanner = false;
    EXPECT_EQ(settings, expected);
}

TEST(RemoteSettings, OnlyAKeyedRecordDecodes)
{
    EXPECT_THROW(nlohmann::json::array().get<RemoteSettings>(), std::exception);
    EXPECT_THROW(nlohmann::json("text").get<RemoteSettings>(), std::exception);

    RemoteSettings changed;
    changed.interstitialCooldown = 12.5;
    changed.adsStartIndex = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(nlohmann::json(changed).get<RemoteSettings>(), changed);
    EXPECT_NE(changed, RemoteSettings::default_);
    EXPECT_EQ(std::unordered_set<RemoteSettings>({ changed, changed, RemoteSettings::default_ }).size(), 2u);
}
