#include "TovrinRemoteSettings/Sources/LocalRemoteConfig.hpp"
#include "UtilsCore/Sources/Storage/InMemoryStorage.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

using FetchStatus = RemoteConfig::FetchStatus;
using Outcome = RemoteConfig::FetchAndActivateStatus;

// One machine: a console file, a persisted store and a wall clock that outlive each
// simulated launch, and a queue standing in for the main loop.
class LocalRemoteConfigTest : public ::testing::Test {
protected:
    std::filesystem::path console() const { return folder_ / "console.json"; }

    void writeConsole(const std::string& text) const { std::ofstream(console(), std::ios::trunc) << text; }

    std::unique_ptr<LocalRemoteConfig> launch()
    {
        auto config = std::make_unique<LocalRemoteConfig>(LocalRemoteConfig::Dependencies {
            console(), storage_, [this] { return now_; },
            [this](std::function<void()> block) { queue_.push_back(std::move(block)); } });
        config->setConfigSettings({ .minimumFetchInterval = 3600 });
        return config;
    }

    struct Answer {
        Outcome outcome;
        std::optional<platform::Error> error;
    };

    // Fetches and returns the answer once the main loop has delivered it.
    std::optional<Answer> fetch(LocalRemoteConfig& config)
    {
        std::optional<Answer> answer;
        config.fetchAndActivate([&](Outcome outcome, const std::optional<platform::Error>& error) {
            answer = Answer { outcome, error };
        });
        EXPECT_FALSE(answer) << "answered inside the call";
        while (!queue_.empty()) {
            auto block = std::move(queue_.front());
            queue_.pop_front();
            block();
        }
        return answer;
    }

    static std::optional<std::string> text(const LocalRemoteConfig& config, const std::string& key)
    {
        return config.configValue(key).text;
    }

    double now_ = 1'700'000'000;
    std::shared_ptr<InMemoryStorage> storage_ = std::make_shared<InMemoryStorage>();

private:
    TemporaryDirectory folder_;
    std::deque<std::function<void()>> queue_;
};

} // namespace

TEST_F(LocalRemoteConfigTest, NoConsoleIsAFailedFetch)
{
    auto config = launch();
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::noFetchYet);
    const auto answer = fetch(*config);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, Outcome::error);
    ASSERT_TRUE(answer->error);
    EXPECT_NE(answer->error->localizedDescription().find("console.json"), std::string::npos);
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::failure);
    EXPECT_TRUE(config->remoteKeys().empty());
}

TEST_F(LocalRemoteConfigTest, KeepsActivatedValuesAndTheFetchIntervalAcrossLaunches)
{
    writeConsole(R"({"interstitial_cooldown": "30", "show_banner": false, "ads_start_index": 3, "empty": null})");
    {
        auto first = launch();
        ASSERT_EQ(fetch(*first)->outcome, Outcome::successFetchedFromRemote);
        EXPECT_EQ(first->lastFetchStatus(), FetchStatus::success);
        EXPECT_EQ(first->remoteKeys(), (std::vector<std::string> { "ads_start_index", "empty", "interstitial_cooldown", "show_banner" }));
        EXPECT_EQ(text(*first, "interstitial_cooldown"), "30");
        EXPECT_EQ(text(*first, "show_banner"), "false"); // a JSON value is taken as its text
        EXPECT_EQ(text(*first, "ads_start_index"), "3");
        EXPECT_EQ(text(*first, "empty"), std::nullopt);
        EXPECT_EQ(text(*first, "not_there"), std::nullopt);
    }

    // Second launch, ten minutes later: the values are active before any fetch, and the
    // console is not read again within the hour.
    writeConsole(R"({"interstitial_cooldown": "45"})");
    now_ += 600;
    auto second = launch();
    EXPECT_EQ(second->lastFetchStatus(), FetchStatus::success);
    EXPECT_EQ(text(*second, "interstitial_cooldown"), "30");
    EXPECT_EQ(fetch(*second)->outcome, Outcome::successUsingPreFetchedData);
    EXPECT_EQ(text(*second, "interstitial_cooldown"), "30");

    // Past the interval the console is read again and replaces the active values.
    now_ += 3600;
    EXPECT_EQ(fetch(*second)->outcome, Outcome::successFetchedFromRemote);
    EXPECT_EQ(text(*second, "interstitial_cooldown"), "45");
    EXPECT_EQ(second->remoteKeys(), std::vector<std::string> { "interstitial_cooldown" });
}

TEST_F(LocalRemoteConfigTest, ABrokenConsoleKeepsTheActiveValues)
{
    writeConsole(R"({"show_banner": "false"})");
    auto config = launch();
    ASSERT_EQ(fetch(*config)->outcome, Outcome::successFetchedFromRemote);

    const std::string deep = std::string(66000, '[') + std::string(66000, ']');
    for (const std::string& broken : { std::string("{not json"), std::string("[\"a list\"]"), std::string("\"a text\""),
             std::string(""), std::string("{\"show_banner\": \"true\", \"deep\": ") + deep + "}", std::string("{\"show_banner\": NaN}") }) {
        now_ += 7200;
        writeConsole(broken);
        const auto answer = fetch(*config);
        EXPECT_EQ(answer->outcome, Outcome::error) << broken;
        EXPECT_EQ(config->lastFetchStatus(), FetchStatus::failure);
        EXPECT_EQ(text(*config, "show_banner"), "false") << broken;
        EXPECT_EQ(config->remoteKeys(), std::vector<std::string> { "show_banner" });
    }

    // A failure does not restart the interval: the next request reads the mended console.
    writeConsole(R"({"show_banner": "true"})");
    now_ += 1;
    EXPECT_EQ(fetch(*config)->outcome, Outcome::successFetchedFromRemote);
    EXPECT_EQ(text(*launch(), "show_banner"), "true");
}

TEST_F(LocalRemoteConfigTest, RefusesAnOversizedConsole)
{
    writeConsole("{\"a\": \"" + std::string(LocalRemoteConfig::maximumConsoleSize, 'x') + "\"}");
    auto config = launch();
    EXPECT_EQ(fetch(*config)->outcome, Outcome::error);
    EXPECT_TRUE(config->remoteKeys().empty());
}

TEST_F(LocalRemoteConfigTest, ADamagedRecordStartsAfresh)
{
    storage_->hash[LocalRemoteConfig::recordKey] = nlohmann::json::parse(R"({"lastFetchStatus": 7, "lastSuccessfulFetch": "soon", "active": {"a": "1", "b": 2}})");
    auto config = launch();
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::noFetchYet);
    EXPECT_EQ(config->remoteKeys(), std::vector<std::string> { "a" }); // the readable part is kept

    writeConsole(R"({"c": "3"})");
    EXPECT_EQ(fetch(*config)->outcome, Outcome::successFetchedFromRemote); // no interval to honour
}

TEST_F(LocalRemoteConfigTest, AClockThatWentBackDoesNotFreezeTheValues)
{
    writeConsole(R"({"a": "1"})");
    auto config = launch();
    fetch(*config);
    writeConsole(R"({"a": "2"})");
    now_ -= 86400;
    EXPECT_EQ(fetch(*config)->outcome, Outcome::successFetchedFromRemote);
    EXPECT_EQ(text(*config, "a"), "2");
}
