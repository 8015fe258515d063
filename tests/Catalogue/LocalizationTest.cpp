/*
 * Checks how a language is picked from the user's preferences and how strings are then looked up
 * in it. The folders under the resource root give the available codes, the preferences are tried
 * in order against them, and English is the fallback. Once chosen, that one language answers every
 * lookup, and whatever it lacks comes back as the key itself.
 */
#include "Sources/Catalogue/Strings/Localization.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

const std::filesystem::path fixtures = RIDDLES_TEST_FIXTURES "/Resources";

} // namespace

TEST(Localization, ChoiceFromThePreferredLanguages)
{
    struct Case {
        std::vector<std::string> available;
        std::vector<std::string> preferred;
        const char* expected;
    };
    const std::vector<std::string> shipped { "de", "en", "es", "fr", "id", "it", "ja", "ko", "pt", "ru", "th", "tr",
        "vi", "zh" };
    // The order of preference outranks everything else: in the fourth of the shipped cases "nb-NO"
    // and "sv" match nothing, "de-AT" shortens to "de", and "fr" is never needed although it
    // matches exactly. Longer tags shorten the same way, "zh-Hans-CN" down to "zh". An empty tag
    // matches nothing.
    const Case cases[] = {
        { shipped, { "fr-CA" }, "fr" },
        { shipped, { "pt-BR" }, "pt" },
        { shipped, { "zh-Hans-CN" }, "zh" },
        { shipped, { "ja" }, "ja" },
        // The first language that a localisation serves wins.
        { shipped, { "nb-NO", "sv", "de-AT", "fr" }, "de" },
        // Case and "_" do not matter.
        { shipped, { "PT_br" }, "pt" },
        // A region-specific localisation serves before the plain language.
        { { "en", "pt", "pt-BR" }, { "pt-BR" }, "pt-BR" },
        { { "en", "pt", "pt-BR" }, { "pt-PT" }, "pt" },
        // Nothing preferred, or nothing served: English.
        { shipped, {}, "en" },
        { shipped, { "nb", "" }, "en" },
        { {}, { "fr" }, "en" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::preferredLocalization(c.available, c.preferred), c.expected)
            << (c.preferred.empty() ? "(none)" : c.preferred.front());
    }
}

TEST(Localization, AvailableLocalizationsAreTheFoldersOfTheRoot)
{
    EXPECT_EQ(Localization::availableLocalizations(fixtures), (std::vector<std::string> { "en", "fr", "pt" }));
    // A root that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(Localization::availableLocalizations("/nonexistent").empty());
}

TEST(Localization, LooksUpTheChosenLanguageAndReadsAMissingKeyAsTheKey)
{
    // English is also preferred here, yet it does not fill gaps in the French tables, as the
    // lookups below show.
    const Localization french(fixtures, { "fr-CA", "en" });
    EXPECT_EQ(french.code(), "fr");
    EXPECT_EQ(french.string("General", "cancel"), "Annuler");
    EXPECT_EQ(french.string("General", "level.n"), "Niveau %@");
    // English has the key, French does not: the key itself, as the platform's lookup gives it.
    EXPECT_EQ(french.string("General", "compliment.cool"), "compliment.cool");
    // A table French lacks altogether.
    EXPECT_EQ(french.string("Doodles", "aircraft_carrier"), "aircraft_carrier");
    EXPECT_EQ(french.string("Missing", "cancel"), "cancel");

    const Localization fallback(fixtures, { "ko" });
    EXPECT_EQ(fallback.code(), "en");
    EXPECT_EQ(fallback.string("Doodles", "The_Eiffel_Tower"), "Eiffel Tower");
    EXPECT_EQ(fallback.string("General", "no.such.key"), "no.such.key");

    // With no folders at all the object can still be built, and each lookup falls through to its
    // key.
    const Localization nowhere("/nonexistent", { "fr" });
    EXPECT_EQ(nowhere.string("General", "cancel"), "cancel");
}

TEST(Localization, ConcurrentFirstLookupsAgree)
{
    const Localization english(fixtures, {});
    // Sized beforehand so that each thread writes only its own element and no lock is needed.
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while threads run; the rest is by
    // reference and outlives them thanks to the joins.
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = english.string("General", "cancel"); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, "Cancel");
}
