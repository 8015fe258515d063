/*
 * Checks which font a rule picks for a preferred language and a weight, and which errors are
 * reported on the way. Each case builds a rule over a closure that supplies the languages, asks it
 * for a font, and compares the answer with the handwriting face or the system font. An error
 * tracker is put up before the rule is used, so that it catches what the rule reports. The last
 * test looks at the rounded variant of a system font.
 */
#include "Sources/Common/Appearance/AppFontRule.hpp"
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"

#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const std::string handwriting = "Schoolbell-Regular";
const std::string weightNotProvided = "[Assertion]: Font Weight Is Not Provided";

AppFontRule ruleFor(std::vector<std::string> languages)
{
    // The list is captured by value, because the rule calls the closure after this function has
    // returned and its parameter is gone.
    return AppFontRule([languages] { return languages; });
}

} // namespace

TEST(AppFontRuleTest, LanguageByWeight)
{
    struct Row {
        std::vector<std::string> preferred;
        UIFontWeight weight;
        bool handwritten;
        std::vector<std::string> reports;
    };
    const auto regular = UIFontWeight::regular();
    const auto medium = UIFontWeight::medium();
    const Row rows[] = {
        { { "fr-CA", "en" }, regular, true, { } },
        { { "en" }, regular, true, { } },
        { { "es" }, regular, true, { } },
        { { "pt-BR" }, regular, true, { } },
        { { "de" }, regular, true, { } },
        { { "id" }, regular, true, { } },
        { { "it" }, regular, true, { } },
        { { }, regular, true, { } }, // no preferred language: English
        { { "ru" }, regular, false, { } },
        { { "ja" }, regular, false, { } },
        { { "ko" }, regular, false, { } },
        { { "th" }, regular, false, { } },
        { { "tr" }, regular, false, { } },
        { { "vi" }, regular, false, { } },
        { { "zh-Hans" }, regular, false, { } },
        { { "en" }, medium, false, { weightNotProvided } },
        { { "fr" }, UIFontWeight::bold(), false, { weightNotProvided } },
        { { "ru" }, medium, false, { } }, // the system font serves every weight
        { { "ja" }, UIFontWeight::semibold(), false, { } },
    };
    for (const Row& row : rows) {
        // A new tracker for each row keeps reports from leaking into the next one, so an empty
        // list in the table means that this row reported nothing.
        ScopedErrorTracker tracker;
        // Calling front() on an empty vector is undefined, so the row without languages gets its
        // own label.
        const std::string what = (row.preferred.empty() ? "(none)" : row.preferred.front()) + " at weight "
            + std::to_string(row.weight.rawValue);
        AppFontRule rule = ruleFor(row.preferred);
        const UIFont font = rule.font(24, row.weight);
        EXPECT_EQ(font.pointSize(), 24) << what;
        if (row.handwritten) {
            EXPECT_EQ(font.fontName(), handwriting) << what;
        } else {
            EXPECT_EQ(font, UIFont::systemFont(24, row.weight)) << what;
        }
        EXPECT_EQ(tracker->domains(), row.reports) << what;
    }
}

TEST(AppFontRuleTest, AnUnknownLanguageIsReportedOnceForEveryLabel)
{
    ScopedErrorTracker tracker;
    int asked = 0;
    AppFontRule rule([&] {
        ++asked;
        return std::vector<std::string> { "xx-YY" };
    });
    for (int label = 0; label < 20; ++label)
        EXPECT_EQ(rule.font(18, UIFontWeight::regular()).fontName(), handwriting) << "taken as English";
    // Twenty fonts but one question: the rule keeps the language it worked out first, which is
    // also why the report is made once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tracker->count(), 1u);
    EXPECT_EQ(rule.language(), Language::en);
}

TEST(AppFontRuleTest, RoundedIsTheFontItselfWithoutARoundedFace)
{
    // The machines the game runs on carry no rounded face (scripts/setup installs none).
    const UIFont font = UIFont::systemFont(20, UIFontWeight::bold());
    const auto families = UIFont::familyNames();
    const bool hasRounded = std::any_of(families.begin(), families.end(),
        [](const std::string& name) { return name.ends_with("Rounded"); });
    // Equality is checked just where no installed family name ends in "Rounded". Elsewhere the
    // face may differ, and the size alone has to match.
    if (!hasRounded) {
        EXPECT_EQ(rounded(font), font);
    }
    EXPECT_EQ(rounded(font).pointSize(), 20);
}
