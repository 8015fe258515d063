// The generated accessors over the process-wide catalogue. Each test reads keys that no
// other test in this file reads, since a key without arguments keeps its first text
// for the whole process.

#include "Sources/Generated/Strings.hpp"

#include "Sources/Catalogue/Strings/Localization.hpp"
#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

const std::filesystem::path fixtures = RIDDLES_TEST_FIXTURES "/Resources";

void useFixtureLanguage(const char* language)
{
    StringCatalogue::setLocalization(std::make_shared<Localization>(fixtures, std::vector<std::string> { language }));
}

} // namespace

TEST(Strings, KeysWithoutArgumentsKeepTheirFirstTextWhileKeysWithArgumentsFollowTheBundle)
{
    useFixtureLanguage("en");
    const std::string& first = Strings::General::cancel();
    EXPECT_EQ(first, "Cancel");
    EXPECT_EQ(Strings::General::levelN("3"), "Level 3");

    useFixtureLanguage("fr");
    EXPECT_EQ(Strings::General::cancel(), "Cancel");
    EXPECT_EQ(&Strings::General::cancel(), &first);
    EXPECT_EQ(Strings::General::levelN("3"), "Niveau 3");
}

TEST(Strings, AMissingKeyReadsAsTheKey)
{
    useFixtureLanguage("en");
    EXPECT_EQ(Strings::Project::skipLevel(), "skip.level");
    EXPECT_EQ(Strings::Project::popupSkipLevelMessage("2"), "popup.skip.level.message");

    useFixtureLanguage("pt");
    EXPECT_EQ(Strings::General::levelN("12"), "level.n");
}

TEST(Strings, PercentInAKeyWithoutArgumentsIsOnePercentSign)
{
    useFixtureLanguage("en");
    EXPECT_EQ(Strings::General::complimentWow(), "100% sure");
}

TEST(Strings, TwoArgumentsStandWhereTheTranslationPutsThem)
{
    useFixtureLanguage("en");
    EXPECT_EQ(Strings::General::consentBody("Terms", "Policy"), "Please accept our Terms and our Policy.");
    useFixtureLanguage("fr");
    EXPECT_EQ(Strings::General::consentBody("Conditions", "Politique"), "Acceptez notre Politique et nos Conditions.");
}

TEST(Strings, IntegerArgumentsReadAsTheirDecimalDigits)
{
    useFixtureLanguage("en");
    EXPECT_EQ(Strings::Project::fromXToY(1, 5), "from 1 to 5");
    EXPECT_EQ(Strings::General::levelN(12), Strings::General::levelN(std::to_string(12)));
}

TEST(Strings, ConcurrentFirstReadsShareOneText)
{
    useFixtureLanguage("en");
    std::vector<const std::string*> texts(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&, i] { texts[i] = &Strings::General::complimentGreat(); });
    for (auto& thread : threads)
        thread.join();
    for (const auto* text : texts) {
        EXPECT_EQ(text, texts.front());
        EXPECT_EQ(*text, "Great!");
    }
}

TEST(Strings, TheShippedTablesServeTheChosenLanguage)
{
    // The localisation is made on first use from the environment: the shipped resources
    // (RIDDLES_RESOURCES, set for every test) and the preferred languages.
    setenv("LANGUAGE", "de_AT:fr", 1);
    StringCatalogue::setLocalization(nullptr);
    EXPECT_EQ(StringCatalogue::localization()->code(), "de");
    EXPECT_EQ(StringCatalogue::localization()->resourceRoot(), platform::Bundle::main().resourcePath());
    // "continue" is a reserved word: the accessor carries a trailing underscore.
    EXPECT_EQ(Strings::General::continue_(), "Weiter");
    EXPECT_EQ(Strings::General::levelN(7), "Level 7");
    EXPECT_EQ(Strings::Doodles::tShirt(), "T-Shirt");
    unsetenv("LANGUAGE");
}
