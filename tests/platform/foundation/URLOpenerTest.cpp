#include "platform/foundation/RecordingURLOpener.hpp"
#include "platform/foundation/XdgURLOpener.hpp"

#include "platform/foundation/FileIO.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

using platform::URL;

TEST(URLOpener, OnlyWebAndMailLinksCanBeOpened)
{
    platform::RecordingURLOpener opener;
    const struct {
        const char* link;
        bool openable;
    } cases[] = {
        { "https://example.com/tos/", true },
        { "http://example.com", true },
        { "mailto:support@example.com", true },
        { "itms-apps://itunes.example.com/review?id=42", false },  // phone-only schemes
        { "instagram://user?username=someone", false },
        { "app-settings:", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
    };
    for (const auto& c : cases) {
        auto url = URL::string(c.link);
        ASSERT_TRUE(url) << c.link;
        EXPECT_EQ(opener.canOpen(*url), c.openable) << c.link;
        EXPECT_EQ(opener.open(*url), c.openable) << c.link;
    }
    ASSERT_EQ(opener.opened().size(), 3u);
    EXPECT_EQ(opener.opened()[2].absoluteString(), "mailto:support@example.com");
}

TEST(URLOpener, XdgOpenGetsTheLinkAsOneArgumentWithoutAShell)
{
    TemporaryDirectory folder;
    const auto script = folder / "fake-xdg-open";
    const auto output = folder / "arguments";
    const std::string body = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + output.string() + "'\n";
    platform::writeFileAtomically(script, platform::Data(body.begin(), body.end()), { 0755, nullptr });

    platform::XdgURLOpener opener(script.string());
    // Shell syntax in a link is just text: encoded in a valid URL it stays one argument.
    const auto link = URL::string("https://example.com/a;touch%20pwned?x=$(id)&y='q'");
    ASSERT_TRUE(link);
    ASSERT_TRUE(opener.open(*link));
    int status = 0;
    ASSERT_GT(::waitpid(-1, &status, 0), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto data = platform::readFile(output);
    EXPECT_EQ(std::string(data.begin(), data.end()), "1\n" + link->absoluteString() + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    EXPECT_FALSE(opener.open(*URL::string("file:///etc/passwd")));  // refused before starting anything
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);                // no child was started
}

TEST(URLOpener, AMissingProgramIsAFailureNotACrash)
{
    platform::XdgURLOpener opener("/nonexistent/xdg-open");
    EXPECT_FALSE(opener.open(*URL::string("https://example.com")));
}
