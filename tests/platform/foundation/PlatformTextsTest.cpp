// The platform's own words: one table in every language the game ships, chosen as the
// game's strings are.

#include "platform/foundation/PlatformTexts.hpp"

#include "platform/foundation/Bundle.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <string_view>

using platform::PlatformTexts;

namespace {

// Every text of an entry, named for a failure.
std::vector<std::pair<const char*, std::string_view>> allTexts(const PlatformTexts& words)
{
    return {
        { "notificationTitle", words.notificationTitle },
        { "notificationMessage", words.notificationMessage },
        { "dontAllow", words.dontAllow },
        { "allow", words.allow },
        { "done", words.done },
        { "pageOpensInBrowser", words.pageOpensInBrowser },
        { "openInBrowser", words.openInBrowser },
        { "mailProgramOpensNewMail", words.mailProgramOpensNewMail },
        { "noWebBrowser", words.noWebBrowser },
        { "noMailProgram", words.noMailProgram },
        { "webBrowserFailed", words.webBrowserFailed },
        { "mailProgramFailed", words.mailProgramFailed },
        { "openerNotInstalled", words.openerNotInstalled },
        { "notHandedToDesktop", words.notHandedToDesktop },
        { "unopenableLink", words.unopenableLink },
    };
}

} // namespace

TEST(PlatformTexts, EveryLanguageOfTheGameHasEveryTextInItsOwnWords)
{
    const auto shipped = platform::Bundle::main().localizations();
    ASSERT_FALSE(shipped.empty()) << "the game's string folders";
    EXPECT_EQ(PlatformTexts::languages(), shipped);
    const auto english = allTexts(PlatformTexts::forLanguage("en"));
    for (const auto& language : shipped) {
        const auto texts = allTexts(PlatformTexts::forLanguage(language));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [name, text] = texts[i];
            EXPECT_FALSE(text.empty()) << language << " " << name;
            if (language != "en") {
                EXPECT_NE(text, english[i].second) << language << " " << name << ": left in English";
            }
            // The name goes into the one place its sentence has for it.
            const bool named = std::string_view(name) == "openerNotInstalled";
            EXPECT_EQ(text.find("%@") != std::string_view::npos, named) << language << " " << name;
            EXPECT_EQ(text.find("%@"), text.rfind("%@")) << language << " " << name;
        }
    }
}

TEST(PlatformTexts, TheLanguageIsTheOneTheGamesStringsTake)
{
    struct Case {
        const char* language; // $LANGUAGE
        const char* done; // "Done" in the language chosen
    };
    const Case cases[] = {
        { "ja", "完了" },
        { "pt_BR", "OK" },
        { "zh-Hans-CN", "完成" },
        // The first language the game speaks wins; case and "_" do not matter.
        { "nb:sv:DE_at:fr", "Fertig" },
        { "th-TH", "เสร็จสิ้น" },
        // Nothing the game speaks: English.
        { "nb", "Done" },
    };
    for (const auto& c : cases) {
        ScopedEnvironmentVariable language("LANGUAGE", c.language);
        EXPECT_STREQ(PlatformTexts::preferred().done, c.done) << c.language;
    }
}

TEST(PlatformTexts, ANameGoesWhereItsSentencePutsIt)
{
    EXPECT_EQ(PlatformTexts::format(PlatformTexts::forLanguage("en").openerNotInstalled, "xdg-open"),
        "Links cannot be opened here: xdg-open is not installed.");
    EXPECT_EQ(PlatformTexts::format(PlatformTexts::forLanguage("ru").openerNotInstalled, "xdg-open"),
        "Здесь нельзя открывать ссылки: не установлена программа xdg-open.");
    // A name holding the pattern's own mark is put in once, as it is.
    EXPECT_EQ(PlatformTexts::format("a %@ b", "%@"), "a %@ b");
}
