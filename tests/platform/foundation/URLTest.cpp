#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLComponents.hpp"

#include <gtest/gtest.h>

using platform::URL;
using platform::URLQueryItem;

TEST(URL, ParsingAcceptsOnlyValidURLs)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        { "https://example.com/app/id42?pt=p&ct=c&mt=8", true },
        { "http://example.com", true },
        { "HTTPS://Example.COM:8080/a%20b#top", true },
        { "mailto:support@example.com", true },
        { "itms-apps://itunes.example.com/review?id=42", true },
        { "instagram://user?username=someone", true },
        { "app-settings:", true },                         // a custom scheme needs nothing more
        { "https://[::1]:443/", true },
        { "https://exa mple.com", false },                 // a blank must be encoded
        { "https://example.com/a b", false },
        { "https://example.com/%zz", false },              // a broken escape
        { "https://example.com/%4", false },
        { "https://example.com/ü", false },                // non-ASCII must be encoded
        { "https://example.com/<script>", false },
        { "https://", false },                             // web links need a host
        { "https:example.com", false },
        { "mailto:", false },                              // and mail links an address
        { "mailto://example.com", false },
        { "example.com/path", false },                     // no scheme
        { "1http://example.com", false },
        { "https://example.com:99999/", false },
        { "https://example.com/#a#b", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL::string(c.text).has_value(), c.valid) << c.text;
}

TEST(URL, Parts)
{
    auto url = URL::string("HTTPS://user:p%40ss@Example.COM:8080/a/b%20c?x=1&y=a%26b&flag#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "example.com");
    EXPECT_EQ(url->port(), 8080);
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "p@ss");
    EXPECT_EQ(url->path(), "/a/b%20c");
    EXPECT_EQ(url->query(), "x=1&y=a%26b&flag");
    EXPECT_EQ(url->fragment(), "frag");
    EXPECT_EQ(url->queryItems(),
        (std::vector<URLQueryItem> { { "x", "1" }, { "y", "a&b" }, { "flag", std::nullopt } }));
    EXPECT_EQ(url->absoluteString(), "HTTPS://user:p%40ss@Example.COM:8080/a/b%20c?x=1&y=a%26b&flag#frag");

    auto mail = URL::string("mailto:someone@example.com");
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->host());
    EXPECT_EQ(mail->path(), "someone@example.com");
}

TEST(URL, ComponentsEncodeEachPieceForItsPlace)
{
    platform::URLComponents components;
    components.scheme = "https";
    components.host = "example.com";
    components.pathSegments = { "users", "a/b c" };
    components.queryItems = std::vector<URLQueryItem> { { "q", "x&admin=1#frag" }, { "plus", "1+1=2" } };
    auto url = components.url();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "https://example.com/users/a%2Fb%20c?q=x%26admin%3D1%23frag&plus=1%2B1%3D2");
    // The hostile value comes back as one value; nothing was added to the query.
    EXPECT_EQ(url->queryItems(), (std::vector<URLQueryItem> { { "q", "x&admin=1#frag" }, { "plus", "1+1=2" } }));
    EXPECT_FALSE(url->fragment());
}

TEST(URL, EncodingAndDecoding)
{
    EXPECT_EQ(URL::encodeQueryValue("a-b_c.d~e f&g"), "a-b_c.d~e%20f%26g");
    EXPECT_EQ(URL::encodeQueryValue("é"), "%C3%A9");
    EXPECT_EQ(URL::encodePathSegment("a:b@c/d?e"), "a:b@c%2Fd%3Fe");
    EXPECT_EQ(URL::percentDecoded("a%20b%C3%A9"), "a bé");
    EXPECT_FALSE(URL::percentDecoded("%2"));
}

TEST(URL, FileURLsRoundTripTheirPath)
{
    const auto url = URL::fileURL("/tmp/a folder/x#1.json");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20folder/x%231.json");
    EXPECT_EQ(url.fileSystemPath(), std::filesystem::path("/tmp/a folder/x#1.json"));
    EXPECT_FALSE(URL::string("https://example.com/x")->fileSystemPath());
}
