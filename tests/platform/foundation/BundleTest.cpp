#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Locale.hpp"

#include "platform/foundation/FileIO.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::Bundle;
using platform::Locale;

namespace {

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    platform::writeFileAtomically(path, platform::Data(text.begin(), text.end()));
}

} // namespace

TEST(Bundle, TheMainBundleComesFromTheEnvironmentInTests)
{
    // The test runner points RIDDLES_RESOURCES at the repository's Resources folder.
    const auto located = Bundle::locateMainResources();
    ASSERT_TRUE(located);
    EXPECT_EQ(located->filename(), "Resources");
    EXPECT_EQ(Bundle::main().resourcePath(), *located);

    TemporaryDirectory folder;
    {
        ScopedEnvironmentVariable variable("RIDDLES_RESOURCES", folder.path().string());
        EXPECT_EQ(Bundle::locateMainResources(), folder.path());
    }
    // Without it: the nearest "Resources" beside the executable or one of its parent
    // folders, here the repository's, found from the build folder.
    ScopedEnvironmentVariable unset("RIDDLES_RESOURCES", std::nullopt);
    EXPECT_EQ(Bundle::locateMainResources(), *located);
}

TEST(Bundle, FindsResourcesOnlyInsideItsFolder)
{
    TemporaryDirectory folder;
    writeText(folder / "sounds/click.wav", "RIFF");
    writeText(folder / "README", "hello");
    writeText(folder.path().parent_path() / (folder.path().filename().string() + "-secret.txt"), "x");
    Bundle bundle(folder.path());

    EXPECT_EQ(bundle.path("click", "wav", "sounds"), folder / "sounds/click.wav");
    EXPECT_EQ(bundle.path("README"), folder / "README");
    EXPECT_FALSE(bundle.path("click", "mp3", "sounds"));
    EXPECT_FALSE(bundle.path("sounds"));  // a folder is not a resource
    EXPECT_FALSE(bundle.path("../" + folder.path().filename().string() + "-secret", "txt"));
    EXPECT_FALSE(bundle.path("passwd", "", "/etc"));
    std::filesystem::remove(folder.path().parent_path() / (folder.path().filename().string() + "-secret.txt"));

    const Bundle empty { std::filesystem::path() };
    EXPECT_FALSE(empty.hasResources());
    EXPECT_FALSE(empty.path("README"));
}

TEST(Bundle, InformationDictionary)
{
    TemporaryDirectory folder;
    writeText(folder / "Info.json", R"({"CFBundleName": "Riddles", "CFBundleVersion": 7})");
    Bundle bundle(folder.path());
    EXPECT_EQ(bundle.object("CFBundleName"), "Riddles");
    EXPECT_EQ(bundle.object("CFBundleVersion"), 7);  // any JSON type; readers decide
    EXPECT_FALSE(bundle.object("CFBundleDisplayName"));

    ScopedErrorTracker tracker;
    // Each unreadable information file is reported and leaves the dictionary empty.
    const std::string broken[] = {
        "{ not json",
        R"({"CFBundleName": "Riddles", "deep": )" + std::string(30000, '[') + std::string(30000, ']') + "}",
        R"({"CFBundleVersion": 1e400})",
        "{\"CFBundleName\": \"\xFF\"}",
    };
    for (const auto& text : broken) {
        writeText(folder / "Info.json", text);
        EXPECT_TRUE(Bundle(folder.path()).infoDictionary().empty());
    }
    EXPECT_EQ(tracker->count(), std::size(broken));

    TemporaryDirectory bare;
    EXPECT_TRUE(Bundle(bare.path()).infoDictionary().empty());
}

TEST(Locale, PreferredLanguagesFromTheEnvironment)
{
    const struct {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    } cases[] = {
        { nullptr, nullptr, nullptr, "pt_BR.UTF-8", { "pt-BR" } },
        { nullptr, nullptr, nullptr, "C.UTF-8", {} },                        // C means no preference
        { nullptr, nullptr, nullptr, "POSIX", {} },
        { nullptr, nullptr, nullptr, nullptr, {} },
        { nullptr, nullptr, "de_DE@euro", "fr_FR.UTF-8", { "de-DE" } },      // LC_MESSAGES before LANG
        { nullptr, "ja_JP.UTF-8", "de_DE", "fr_FR", { "ja" "-JP" } },        // LC_ALL before both
        { "ru:en_GB:ru:C", "de_DE", nullptr, "fr_FR", { "ru", "en-GB" } },   // LANGUAGE first, a list
        { "", nullptr, nullptr, "es_ES.UTF-8", { "es-ES" } },                // an empty LANGUAGE is unset
    };
    for (const auto& c : cases) {
        ScopedEnvironmentVariable language("LANGUAGE", c.language ? std::optional<std::string>(c.language) : std::nullopt);
        ScopedEnvironmentVariable all("LC_ALL", c.all ? std::optional<std::string>(c.all) : std::nullopt);
        ScopedEnvironmentVariable messages("LC_MESSAGES", c.messages ? std::optional<std::string>(c.messages) : std::nullopt);
        ScopedEnvironmentVariable lang("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        EXPECT_EQ(Locale::preferredLanguages(), c.expected) << (c.language ? c.language : "") << " " << (c.lang ? c.lang : "");
    }
}
