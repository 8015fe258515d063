#include "Sources/Common/Utils/Language.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

TEST(Language, CasesKeepTheirOrderAndCodes)
{
    std::string codes;
    for (Language language : Language::allCases)
        codes += std::string(language.rawValue()) + " ";
    EXPECT_EQ(codes, "en es pt ru de fr id it ja ko th tr vi zh ");
}

TEST(Language, KnownCodesMapByTheirFirstPartWithoutReports)
{
    struct Case {
        const char* code;
        Language expected;
    };
    const Case cases[] = {
        { "en", Language::en },
        { "en-GB", Language::en },
        { "fr-CA", Language::fr },
        { "pt-BR", Language::pt },
        { "zh-Hans", Language::zh },
        { "zh-Hant-TW", Language::zh },
        // Listed, though the font rule gives it the system font.
        { "ru", Language::ru },
        { "vi", Language::vi },
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        EXPECT_EQ(Language(c.code), c.expected) << c.code;
        EXPECT_EQ(tracker->count(), 0u) << c.code;
    }
}

TEST(Language, UnknownCodesFallBackToEnglishAndReportTheirFirstPart)
{
    struct Case {
        const char* code;
        const char* firstPart;
    };
    const Case cases[] = {
        // The comparison is exact: upper case is not a code.
        { "EN", "EN" },
        { "nb", "nb" },
        { "nb-NO", "nb" },
        // The empty code is one empty part: two blanks in a row in the title.
        { "", "" },
        { "-en", "" },
        { "pt_BR", "pt_BR" },
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        EXPECT_EQ(Language(c.code), Language::en) << c.code;
        ASSERT_EQ(tracker->count(), 1u) << c.code;
        const std::string title = std::string("code ") + c.firstPart + " is not provided";
        EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: " + capitalizedTitle(title)) << c.code;
    }
}
