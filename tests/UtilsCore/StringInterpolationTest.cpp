#include "UtilsCore/Sources/Extensions/Foundation/String+Interpolation.hpp"

#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::URL;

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
