#include "UtilsCore/Sources/Extensions/Foundation/Directory.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/FileManager+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/String+Interpolation.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIApplication+Extensions.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/foundation/RecordingURLOpener.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::URL;
using platform::URLQueryItem;

TEST(Links, Forms)
{
    auto review = appStoreReviewPage("42");
    ASSERT_TRUE(review);
    EXPECT_EQ(review->absoluteString(), "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=42");
    auto page = appStorePage("42", "p", "c");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->path(), "/app/apple-store/id42");
    EXPECT_EQ(page->query(), "pt=p&ct=c&mt=8");
    EXPECT_EQ(instagramAppProfile("someone")->absoluteString(), "instagram://user?username=someone");
    EXPECT_EQ(instagramWebProfile("someone")->absoluteString(), "https://www.instagram.com/someone");

    LinkHosts hosts;
    hosts.appStoreWeb = "store.example.com";
    LinkHosts::setCurrent(hosts);
    EXPECT_EQ(appStorePage("1", "p", "c")->host(), "store.example.com");
    LinkHosts::setCurrent(LinkHosts {});
}

TEST(Links, ArgumentsCannotRewriteTheLink)
{
    // A campaign token with "&", "#" and "?" stays one value; nothing is added or cut.
    auto page = appStorePage("42?x=1#f", "p&mt=0", "c#evil?q");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->path(), "/app/apple-store/id42%3Fx=1%23f");
    EXPECT_FALSE(page->fragment());
    EXPECT_EQ(page->queryItems(),
        (std::vector<URLQueryItem> { { "pt", "p&mt=0" }, { "ct", "c#evil?q" }, { "mt", "8" } }));

    auto profile = instagramAppProfile("a&username=b");
    EXPECT_EQ(profile->queryItems(), (std::vector<URLQueryItem> { { "username", "a&username=b" } }));
    // "/" cannot climb out of the profile path; a blank is encoded, not refused.
    EXPECT_EQ(instagramWebProfile("../../admin")->path(), "/..%2F..%2Fadmin");
    EXPECT_EQ(instagramWebProfile("some one")->path(), "/some%20one");
    EXPECT_EQ(appStoreReviewPage("1 2&id=3")->queryItems(), (std::vector<URLQueryItem> { { "id", "1 2&id=3" } }));
}

TEST(Opening, OnlyWhatTheApplicationCanOpen)
{
    platform::RecordingURLOpener application;
    EXPECT_TRUE(openIfPossible(*URL::string("https://example.com/tos/"), application));
    EXPECT_FALSE(openIfPossible(*appStoreReviewPage("42"), application));  // no store app on the desktop
    EXPECT_FALSE(openSettings(application));
    ASSERT_EQ(application.opened().size(), 1u);
    EXPECT_EQ(application.opened()[0].absoluteString(), "https://example.com/tos/");
}

TEST(Directory, RawValuesAndPaths)
{
    EXPECT_EQ(directoryFromRawValue("caches"), Directory::caches);
    EXPECT_EQ(directoryFromRawValue("documents"), Directory::documents);
    EXPECT_EQ(directoryFromRawValue("temporary"), Directory::temporary);
    EXPECT_FALSE(directoryFromRawValue("cache"));
    EXPECT_EQ(nlohmann::json(Directory::documents), "documents");
    EXPECT_EQ(nlohmann::json("caches").get<Directory>(), Directory::caches);
    EXPECT_ANY_THROW(nlohmann::json("cache").get<Directory>());

    ScopedEnvironmentVariable cache("XDG_CACHE_HOME", "/var/cache-home");
    EXPECT_EQ(path(Directory::caches), "/var/cache-home/riddles");
}

TEST(FileManager, RemoveCreateAndWrite)
{
    TemporaryDirectory folder;
    const auto file = URL::fileURL(folder / "a.json");
    const auto nested = URL::fileURL(folder / "x/y/z");

    FileManager::removeItemIfExists(file);  // nothing there: nothing happens
    FileManager::write({ 'o', 'l', 'd' }, file);
    FileManager::write({ 'n', 'e', 'w' }, file);  // replaces
    EXPECT_EQ(platform::readFile(folder / "a.json"), (platform::Data { 'n', 'e', 'w' }));
    EXPECT_THROW(FileManager::write({ 'x' }, URL::fileURL(folder / "missing/b.json")), platform::Error);

    FileManager::createDirectoryIfNeeded(nested);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x/y/z"));
    FileManager::createDirectoryIfNeeded(file);  // a file is there: left alone, no error
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a.json"));

    // A folder where a file is written stays, with its contents.
    FileManager::write({ 'k' }, URL::fileURL(folder / "x/y/z/keep"));
    EXPECT_THROW(FileManager::write({ 'n' }, nested), platform::Error);
    EXPECT_TRUE(std::filesystem::exists(folder / "x/y/z/keep"));

    FileManager::removeItemIfExists(URL::fileURL(folder / "x"));
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    EXPECT_THROW(FileManager::removeItemIfExists(*URL::string("https://example.com/x")), platform::Error);
}

TEST(LogText, OptionalsAndJSON)
{
    EXPECT_EQ(logText(std::optional<int>()), "nil");
    EXPECT_EQ(logText(std::optional<std::string>("text")), "text");
    EXPECT_EQ(logTextJSON({ '5' }), "Invalid JSON data");
    const std::string notJSON = "{ nope";
    EXPECT_EQ(logTextJSON(platform::Data(notJSON.begin(), notJSON.end())), "Invalid JSON data");
    EXPECT_EQ(logTextJSON({ '{', '}' }), "\n{}");
    const std::string body = R"({"b":[1,2],"a":"x"})";
    EXPECT_EQ(logTextJSON(platform::Data(body.begin(), body.end())), "\n{\n  \"a\": \"x\",\n  \"b\": [\n    1,\n    2\n  ]\n}");
}

TEST(LogText, RequestsNeverShowSecrets)
{
    platform::URLRequest bare;
    EXPECT_EQ(logText(bare), "nil | nil | Headers: nil");
    bare.allHTTPHeaderFields = std::map<std::string, std::string> {};
    EXPECT_EQ(logText(bare), "nil | nil | Headers: [:]");

    platform::URLRequest request;
    request.url = URL::string("https://user:hunter2@api.example.com/v1/config?api_key=abc&page=2&accessToken=t0k&Key=x#top");
    request.httpMethod = "GET";
    request.allHTTPHeaderFields = std::map<std::string, std::string> {
        { "Accept", "application/json" },
        { "authorization", "Bearer secret" },
        { "Cookie", "session=1" },
        { "X-Api-Key", "k" },
        { "X-Refresh-Token", "r" },
    };
    const auto text = logText(request);
    EXPECT_EQ(text,
        "https://user:<redacted>@api.example.com/v1/config?api_key=<redacted>&page=2&accessToken=<redacted>&Key=<redacted>#top"
        " | GET | Headers: [\"Accept\": \"application/json\", \"Cookie\": \"<redacted>\", \"X-Api-Key\": \"<redacted>\", "
        "\"X-Refresh-Token\": \"<redacted>\", \"authorization\": \"<redacted>\"]");
    for (const char* secret : { "hunter2", "abc", "t0k", "Bearer", "session=1", "\"k\"", "\"r\"" })
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}
