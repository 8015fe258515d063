#include "platform/foundation/RecordingURLOpener.hpp"

#include <gtest/gtest.h>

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

TEST(URLOpener, ALinkThatDoesNotOpenIsExplainedInOneLine)
{
    platform::RecordingURLOpener opener;
    std::vector<std::string> reasons;
    const auto note = [&](const std::string& reason) { reasons.push_back(reason); };
    EXPECT_FALSE(opener.openOrExplain(*URL::string("itms-apps://store.example.org/review?id=42"), note));
    EXPECT_TRUE(opener.openOrExplain(*URL::string("https://example.com"), note));
    opener.failWith("No web browser is set up on this computer.");
    EXPECT_TRUE(opener.openOrExplain(*URL::string("https://example.com"), note));  // handed over, then failed
    EXPECT_EQ(reasons, (std::vector<std::string> { platform::URLOpener::unopenableReason(),
                           "No web browser is set up on this computer." }));
}
