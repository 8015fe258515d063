#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProblemReport.hpp"

#include <gtest/gtest.h>

using platform::printable;

TEST(Printable, ControlCharactersAndWhatIsNotUTF8AreEscapedTextIsKept)
{
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        { "plain text", "models/MNIST Classifier.onnx", "models/MNIST Classifier.onnx" },
        { "a terminal's escape sequence", "a\x1b[2Jb", "a\\x1b[2Jb" },
        { "a line break and a tab", "one\ntwo\tthree", "one\\x0atwo\\x09three" },
        { "DEL", "x\x7fy", "x\\x7fy" },
        { "a nul byte", std::string("x\0y", 3), "x\\x00y" },
        { "letters beyond ASCII", "Zo\xc3\xab \xe6\x97\xa5 \xf0\x9f\x8e\xa8", "Zo\xc3\xab \xe6\x97\xa5 \xf0\x9f\x8e\xa8" },
        { "a C1 control (CSI) in UTF-8", "a\xc2\x9b" "2Jb", "a\\xc2\\x9b2Jb" },
        { "a byte that starts nothing", "a\xffz", "a\\xffz" },
        { "a stray continuation byte", "a\x80z", "a\\x80z" },
        { "a character cut short", "caf\xc3", "caf\\xc3" },
        { "a character cut short before text", "\xe6\x97z", "\\xe6\\x97z" },
        { "an overlong slash", "\xc0\xaf", "\\xc0\\xaf" },
        { "an encoded surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80" },
        { "past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80" },
        { "a backslash stays", "C:\\x", "C:\\x" },
    };
    for (const auto& [what, text, shown] : cases) {
        EXPECT_EQ(printable(text), shown) << what;
        // What it gives is printable already.
        EXPECT_EQ(printable(shown), shown) << what;
    }
}

TEST(Printable, TextIsCutAtACharactersEnd)
{
    EXPECT_EQ(printable("abcdef", 4), "abcd...");
    EXPECT_EQ(printable("abcd", 4), "abcd");
    // An escape is not split, nor is a character.
    EXPECT_EQ(printable("ab\x1b" "cd", 3), "ab\\x1b...");
    EXPECT_EQ(printable("ab\xe6\x97\xa5" "cd", 3), "ab\xe6\x97\xa5...");
}

// The report of a problem the platform recovered from quotes file paths and keys: on
// standard error they arrive escaped.
TEST(Printable, ReportedProblemsReachStandardErrorEscaped)
{
    const auto previous = platform::setProblemReporter({});
    testing::internal::CaptureStderr();
    platform::reportProblem("unreadable bundle \x1b]0;title\x07", std::string("/home/\xff/Info.json: \x1b[31mred"));
    const std::string said = testing::internal::GetCapturedStderr();
    platform::setProblemReporter(previous);
    EXPECT_EQ(said, "unreadable bundle \\x1b]0;title\\x07: /home/\\xff/Info.json: \\x1b[31mred\n");
}
