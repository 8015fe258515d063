#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIApplication+Extensions.hpp"

#include "platform/foundation/RecordingURLOpener.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::URL;
using platform::URLQueryItem;

TEST(Links, Forms)
{
    // The build's default prefixes: reserved example addresses.
    auto review = storeReviewPage("42");
    ASSERT_TRUE(review);
    EXPECT_EQ(review->absoluteString(), "https://store.example.org/review?id=42");
    auto page = appStorePage("42", "p", "c");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->absoluteString(), "https://store.example.org/app/id42?pt=p&ct=c&mt=8");
    EXPECT_EQ(instagramAppProfile("someone")->absoluteString(), "instagram://user?username=someone");
    EXPECT_EQ(instagramWebProfile("someone")->absoluteString(), "https://social.example.org/someone");

    auto prefixes = LinkPrefixes::build();
    prefixes.storeAppPage = "https://store.example.com/apps/";
    prefixes.storeReviewPage = "not a prefix ";
    LinkPrefixes::setCurrent(prefixes);
    EXPECT_EQ(appStorePage("1", "p", "c")->host(), "store.example.com");
    EXPECT_FALSE(storeReviewPage("1"));  // a prefix that makes no URL gives none
    LinkPrefixes::setCurrent(LinkPrefixes::build());
}

TEST(Links, ArgumentsCannotRewriteTheLink)
{
    // A campaign token with "&", "#" and "?" stays one value; nothing is added or cut.
    auto page = appStorePage("42?x=1#f", "p&mt=0", "c#evil?q");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->path(), "/app/id42%3Fx=1%23f");
    EXPECT_FALSE(page->fragment());
    EXPECT_EQ(page->queryItems(),
        (std::vector<URLQueryItem> { { "pt", "p&mt=0" }, { "ct", "c#evil?q" }, { "mt", "8" } }));

    auto profile = instagramAppProfile("a&username=b");
    EXPECT_EQ(profile->queryItems(), (std::vector<URLQueryItem> { { "username", "a&username=b" } }));
    // "/" cannot climb out of the profile path; a blank is encoded, not refused.
    EXPECT_EQ(instagramWebProfile("../../admin")->path(), "/..%2F..%2Fadmin");
    EXPECT_EQ(instagramWebProfile("some one")->path(), "/some%20one");
    EXPECT_EQ(storeReviewPage("1 2&id=3")->queryItems(), (std::vector<URLQueryItem> { { "id", "1 2&id=3" } }));
}

TEST(Opening, OnlyWhatTheApplicationCanOpen)
{
    platform::RecordingURLOpener application;
    EXPECT_TRUE(openIfPossible(*URL::string("https://example.com/tos/"), application));
    EXPECT_FALSE(openIfPossible(*instagramAppProfile("someone"), application));  // no other app opens on the desktop
    EXPECT_FALSE(openSettings(application));
    ASSERT_EQ(application.opened().size(), 1u);
    EXPECT_EQ(application.opened()[0].absoluteString(), "https://example.com/tos/");
}
