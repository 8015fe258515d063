#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProblemReport.hpp"

#include <gtest/gtest.h>

using platform::printable;

namespace {

// The text that printable() showed as `shown`, its escapes read back.
std::string readBack(const std::string& shown)
{
    std::string text;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] != '\\') {
            text += shown[at];
        } else if (shown.compare(at, 2, "\\\\") == 0) {
            text += '\\';
            ++at;
        } else {
            EXPECT_EQ(shown.compare(at, 2, "\\x"), 0) << shown;
            text += static_cast<char>(std::stoi(shown.substr(at + 2, 2), nullptr, 16));
            at += 3;
        }
    }
    return text;
}

} // namespace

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
        { "a backslash", "C:\\dir", "C:\\\\dir" },
        { "text that reads like an escaped ESC", "name\\x1b", "name\\\\x1b" },
        { "a right-to-left override", "abc\u202Egnp.exe", "abc\\xe2\\x80\\xaegnp.exe" },
        { "a left-to-right mark", "a\u200Eb", "a\\xe2\\x80\\x8eb" },
        { "a right-to-left mark", "a\u200Fb", "a\\xe2\\x80\\x8fb" },
        { "a left-to-right embedding", "a\u202Ab", "a\\xe2\\x80\\xaab" },
        { "a pop of the direction", "a\u202Cb", "a\\xe2\\x80\\xacb" },
        { "a first-strong isolate", "a\u2068b", "a\\xe2\\x81\\xa8b" },
        { "a pop of the isolate", "a\u2069b", "a\\xe2\\x81\\xa9b" },
        // Their neighbours are text: a joiner inside an emoji, a narrow no-break space.
        { "a zero-width joiner", "\U0001F469\u200D\U0001F3A8", "\U0001F469\u200D\U0001F3A8" },
        { "a narrow no-break space", "10\u202Fkm", "10\u202Fkm" },
        { "right-to-left letters", "\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD" },
    };
    for (const auto& [what, text, shown] : cases) {
        EXPECT_EQ(printable(text), shown) << what;
        // What it gives reads back as the text, and holds nothing to escape but the
        // backslashes of its own escapes.
        EXPECT_EQ(readBack(shown), text) << what;
        std::string doubled;
        for (const char c : shown)
            doubled += c == '\\' ? std::string("\\\\") : std::string(1, c);
        EXPECT_EQ(printable(shown), doubled) << what;
    }
    // Every direction control, each escaped alone.
    for (const char32_t control : { 0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069 }) {
        const std::string utf8 { static_cast<char>(0xE0 | (control >> 12)), static_cast<char>(0x80 | ((control >> 6) & 0x3F)),
            static_cast<char>(0x80 | (control & 0x3F)) };
        const std::string shown = printable(utf8);
        EXPECT_EQ(shown.size(), 12u) << shown;  // three bytes, each \xNN
        EXPECT_EQ(readBack(shown), utf8) << shown;
    }
}

TEST(Printable, TextIsCutAtACharactersEnd)
{
    EXPECT_EQ(printable("abcdef", 4), "abcd...");
    EXPECT_EQ(printable("abcd", 4), "abcd");
    // An escape is not split, nor is a character.
    EXPECT_EQ(printable("ab\x1b" "cd", 3), "ab\\x1b...");
    EXPECT_EQ(printable("ab\xe6\x97\xa5" "cd", 3), "ab\xe6\x97\xa5...");
    EXPECT_EQ(printable("ab\\cd", 3), "ab\\\\...");
    EXPECT_EQ(printable("ab\u202E" "cd", 3), "ab\\xe2\\x80\\xae...");
}

// A piece of a message that is escaped as a whole where it is shown is only cut, the
// same way: escaped twice, a backslash would read as two.
TEST(Printable, APieceOfALongerMessageIsOnlyShortened)
{
    EXPECT_EQ(platform::shortened("abcdef", 4), "abcd...");
    EXPECT_EQ(platform::shortened("a\\x1b\x1b", 40), "a\\x1b\x1b");
    EXPECT_EQ(platform::shortened("ab\u202E" "cd", 3), "ab\u202E...");
    EXPECT_EQ(platform::shortened("ab\xe6\x97\xa5" "cd", 3), "ab\xe6\x97\xa5...");
    EXPECT_EQ(platform::shortened("ab\xff\xfe", 3), "ab\xff...");
    EXPECT_EQ(printable("\"" + platform::shortened("a\\b\x1b", 40) + "\" is bad"), "\"a\\\\b\\x1b\" is bad");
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
