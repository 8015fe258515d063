#include "Sources/Services/Settings/RemoteSettings.hpp"
#include "TovrinRemoteSettings/Sources/FirebaseRemoteService.hpp"
#include "TovrinRemoteSettings/Sources/LocalRemoteConfig.hpp"
#include "UtilsCore/Sources/Storage/UserDefaultsStorage.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Client = RemoteSettingsClient<RemoteSettings>;

namespace {

// A machine on which the game is launched several times: the operators' console file, the
// user-defaults folder and a wall clock outlive each launch; the main loop runs on virtual
// time.
class RemoteSettingsServiceTest : public ::testing::Test {
protected:
    Client launch()
    {
        platform::UserDefaults::resetForTesting();
        return Client::firebase(RemoteSettings::default_, [this] {
            return std::make_shared<LocalRemoteConfig>(LocalRemoteConfig::Dependencies {
                console_,
                std::make_shared<UserDefaultsStorage>(platform::UserDefaults::suite("remote-config")),
                [this] { return now_; },
                [](std::function<void()> block) { platform::DispatchQueue::main().async(std::move(block)); },
            });
        });
    }

    void writeConsole(const std::string& text) const { std::ofstream(console_, std::ios::trunc) << text; }

    static void becomeActive()
    {
        platform::NotificationCenter::defaultCenter().post(remote_settings_detail::didBecomeActiveNotification);
    }

    VirtualMainLoop loop_;
    TemporaryDefaults defaults_;
    TemporaryDirectory folder_;
    std::filesystem::path console_ = folder_ / "remote-config.json";
    double now_ = 1'700'000'000;
};

} // namespace

TEST_F(RemoteSettingsServiceTest, PublishesFetchedValuesAndKeepsThemAcrossLaunches)
{
    {
        Client client = launch();
        std::vector<RemoteSettings> seen;
        platform::DisposeBag bag;
        bag += client.asObservable().subscribe([&](const RemoteSettings& settings) { seen.push_back(settings); });

        client.setup();
        loop_.runUntilIdle();
        EXPECT_EQ(client.value(), RemoteSettings::default_) << "no console yet: the defaults stay";

        writeConsole(R"({
            "interstitial_cooldown": "30", "show_banner": " FALSE ", "math_autocheck_delay": "750.0",
            "doodle_autocheck_delay": "1200", "ads_start_index": "nan", "interstitial_on_restart": "1"
        })");
        becomeActive();
        loop_.runUntilIdle();
        EXPECT_EQ(client[&RemoteSettings::interstitialCooldown], 30.0);
        EXPECT_FALSE(client[&RemoteSettings::showBanner]);
        EXPECT_EQ(client[&RemoteSettings::mathAutocheckDelay], 750);
        EXPECT_EQ(client[&RemoteSettings::doodleAutocheckDelay], 1200);
        EXPECT_EQ(client[&RemoteSettings::adsStartIndex], 5) << "a value that is not a number drops only its key";
        EXPECT_TRUE(client[&RemoteSettings::interstitialOnRestart]) << "1 is no Boolean";
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen.back(), client.value());
    }

    // Ten minutes later the game starts again: the activated values are published at
    // set-up, before any fetch, and the changed console is not read within the hour.
    writeConsole(R"({"interstitial_cooldown": "45"})");
    now_ += 600;
    Client client = launch();
    EXPECT_EQ(client.value(), RemoteSettings::default_);
    client.setup();
    EXPECT_EQ(client[&RemoteSettings::interstitialCooldown], 30.0);
    loop_.runUntilIdle();
    EXPECT_EQ(client[&RemoteSettings::interstitialCooldown], 30.0);
    EXPECT_FALSE(client[&RemoteSettings::showBanner]);

    now_ += 3600;
    becomeActive();
    loop_.runUntilIdle();
    EXPECT_EQ(client[&RemoteSettings::interstitialCooldown], 45.0);
    EXPECT_TRUE(client[&RemoteSettings::showBanner]) << "keys gone from the console fall back to their defaults";
}

TEST_F(RemoteSettingsServiceTest, AFailedFetchKeepsTheValuesOfAnEarlierLaunch)
{
    writeConsole(R"({"ads_start_index": "3"})");
    {
        Client client = launch();
        client.setup();
        loop_.runUntilIdle();
        ASSERT_EQ(client[&RemoteSettings::adsStartIndex], 3);
    }
    std::filesystem::remove(console_);
    now_ += 86400;
    Client client = launch();
    client.setup();
    loop_.runUntilIdle();
    EXPECT_EQ(client[&RemoteSettings::adsStartIndex], 3);

    writeConsole("{ not json");
    becomeActive();
    loop_.runUntilIdle();
    EXPECT_EQ(client[&RemoteSettings::adsStartIndex], 3);
}

TEST(RemoteSettingsClient, ConstantAndRelayClients)
{
    VirtualMainLoop loop;
    RemoteSettings fixed;
    fixed.adsStartIndex = 9;
    const Client constant = Client::constant(fixed);
    constant.setup();
    EXPECT_EQ(constant[&RemoteSettings::adsStartIndex], 9);
    std::vector<RemoteSettings> seen;
    bool ended = false;
    platform::DisposeBag bag;
    bag += constant.asObservable().subscribe([&](const RemoteSettings& settings) { seen.push_back(settings); }, {},
        [&] { ended = true; });
    loop.runUntilIdle();
    EXPECT_EQ(seen, std::vector<RemoteSettings> { fixed });
    EXPECT_FALSE(ended);

    auto [relay, client] = Client::relay(RemoteSettings::default_);
    std::vector<std::int64_t> indices;
    bag += client.asObservable().subscribe([&](const RemoteSettings& settings) { indices.push_back(settings.adsStartIndex); });
    relay.accept(fixed);
    loop.runUntilIdle();
    EXPECT_EQ(client[&RemoteSettings::adsStartIndex], 9);
    EXPECT_EQ(indices, (std::vector<std::int64_t> { 5, 9 }));
}
