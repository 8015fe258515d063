#include "Ads/Sources/AdsService.hpp"
#include "Sources/Services/ThirdParty/OutsideServiceKeys.hpp"
#include "Sources/Services/ThirdParty/ThirdParty.hpp"
#include "TovrinAnalytics/Sources/Analytics.hpp"
#include "platform/rx/BehaviorRelay.hpp"
#include "tests/support/AdsTestSupport.hpp"
#include "tests/support/RecordingOutsideClients.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Calls = std::vector<std::string>;

class ThirdPartyTest : public testing::Test {
protected:
    ThirdPartyTest()
    {
        thirdParty = ThirdParty::create(
            ThirdParty::Services {
                [this] { clients.log("remote-settings.setup"); },
                [this] { return consent.asObservable(); },
                [this] { return analytics; },
                [this] { return ads; },
            },
            [] { return OutsideServiceKeys { std::string(32, 'A'), std::nullopt, std::string("123") }; });
    }

    // Notes what the ads hear in the clients' log, with what was true at that moment: whether
    // the ads were switched on yet, and the outside client's call that came just before.
    struct RecordingMediator : ScriptedAdsMediator {
        RecordingMediator(RecordingOutsideClients& clients, std::function<std::shared_ptr<AdsService>()> ads)
            : clients(clients), ads(std::move(ads)) { }
        void updateConsent(bool granted) override
        {
            calls.push_back(std::string("updateConsent ") + (granted ? "true" : "false") + (ads()->isEnabled() ? " while on" : " while off"));
        }
        bool initialize(const AdsConfig&) override
        {
            const auto before = clients.calls();
            calls.push_back("start after " + (before.empty() ? std::string("nothing") : before.back()));
            return true;
        }
        RecordingOutsideClients& clients;
        std::function<std::shared_ptr<AdsService>()> ads;
    };

    struct Clients : RecordingOutsideClients {
        // Remote settings have no client of their own; the test notes them in the same log.
        void log(const std::string& line) { logged.push_back(line); }
        Calls all() const
        {
            auto calls = this->calls();
            calls.insert(calls.end(), logged.begin(), logged.end());
            return calls;
        }
        Calls logged;
    };

    ScopedEnvironmentVariable notATestHost { "XCTestConfigurationFilePath", std::nullopt };
    Clients clients;
    TemporaryDirectory folder;
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(platform::UserDefaults::atPath(folder / "d.json"),
        std::vector<std::shared_ptr<AnalyticsDrain>> {});
    platform::BehaviorRelay<ConsentStatus> consent { ConsentStatus::disagreed };
    std::shared_ptr<RecordingMediator> mediator = std::make_shared<RecordingMediator>(clients, [this] { return ads; });
    std::shared_ptr<AdsService> ads = AdsService::create(std::make_shared<TestAdsConfig>(), mediator);
    std::shared_ptr<ThirdParty> thirdParty;
};

} // namespace

TEST_F(ThirdPartyTest, FirstLaunchConfiguresAndKeepsEverythingOff)
{
    thirdParty->setup();
    EXPECT_EQ(clients.calls(), (Calls { "app-platform.configure", "second-attribution.setup key", "second-attribution.optOut" }));
    EXPECT_EQ(clients.logged, Calls { "remote-settings.setup" });
    EXPECT_FALSE(analytics->isEnabled());
    EXPECT_FALSE(ads->isEnabled());
    EXPECT_EQ(mediator->takeCalls(), Calls { "updateConsent false while off" });
    EXPECT_FALSE(thirdParty->isStarted());
    EXPECT_FALSE(thirdParty->isEnabled());
}

TEST_F(ThirdPartyTest, AgreeingStartsOnceAndWithdrawingOnlySwitchesOff)
{
    thirdParty->setup();
    clients.clear();
    mediator->calls.clear();
    consent.accept(ConsentStatus::agreed);
    EXPECT_EQ(clients.calls(), (Calls { "second-attribution.optIn", "second-attribution.connect", "first-attribution.configure debug",
                                   "first-attribution.setDelegate", "first-attribution.start" }));
    EXPECT_TRUE(analytics->isEnabled());
    EXPECT_TRUE(thirdParty->isStarted());
    EXPECT_TRUE(thirdParty->isEnabled());
    EXPECT_EQ(clients.firstAttributionDelegate(), thirdParty);
    // The ad client hears the consent before the ads are switched on; they start last.
    EXPECT_TRUE(ads->isEnabled());
    EXPECT_EQ(mediator->takeCalls(), (Calls { "updateConsent true while off", "start after first-attribution.start",
                                         "setInterstitialDelegate", "setRewardedVideoDelegate" }));

    // Withdrawing stops nothing: the first attribution client is neither stopped nor opted out.
    clients.clear();
    consent.accept(ConsentStatus::disagreed);
    EXPECT_EQ(clients.calls(), Calls { "second-attribution.optOut" });
    EXPECT_FALSE(analytics->isEnabled());
    EXPECT_FALSE(ads->isEnabled());
    EXPECT_EQ(mediator->takeCalls(), Calls { "updateConsent false while on" });
    EXPECT_TRUE(thirdParty->isStarted());
    EXPECT_FALSE(thirdParty->isEnabled());

    // Agreeing again switches on without a second start.
    clients.clear();
    consent.accept(ConsentStatus::agreed);
    EXPECT_EQ(clients.calls(), Calls { "second-attribution.optIn" });
    EXPECT_TRUE(analytics->isEnabled());
    EXPECT_TRUE(ads->isEnabled());
    EXPECT_EQ(mediator->takeCalls(), Calls { "updateConsent true while off" });

    // The conversion callbacks change nothing.
    clients.firstAttributionDelegate()->onConversionDataSuccess({ { "status", "Organic" } });
    clients.firstAttributionDelegate()->onConversionDataFail(platform::Error("D", 1));
    EXPECT_TRUE(thirdParty->isEnabled());
}

TEST_F(ThirdPartyTest, UnderATestHostSetupDoesNothing)
{
    ScopedEnvironmentVariable testHost("XCTestConfigurationFilePath", "");
    thirdParty->setup();
    consent.accept(ConsentStatus::agreed);
    EXPECT_TRUE(clients.all().empty());
    EXPECT_TRUE(mediator->calls.empty());
    EXPECT_FALSE(thirdParty->isStarted());
}

TEST(OutsideServiceKeys, ReadFromTheEnvironmentOrTheFileCheckedAndNeverShown)
{
    TemporaryDirectory config;
    ScopedEnvironmentVariable home("XDG_CONFIG_HOME", config.path().string());
    ScopedEnvironmentVariable second("RIDDLES_SECOND_ATTRIBUTION_API_KEY", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    ScopedEnvironmentVariable first("RIDDLES_FIRST_ATTRIBUTION_DEV_KEY", "too-short-and-bad");
    ScopedEnvironmentVariable store("RIDDLES_STORE_APP_ID", std::nullopt);
    ScopedEnvironmentVariable ads("RIDDLES_AD_MEDIATION_APP_KEY", std::nullopt);
    std::filesystem::create_directories(config / "riddles");
    const std::string upperHexKey(48, 'A');  // hexadecimal, but the key is lower case
    std::ofstream(config / "riddles/keys.json") << R"({"store_app_id": "1234567890", "ad_mediation_app_key": ")" << upperHexKey << R"("})";

    testing::internal::CaptureStderr();
    const auto keys = OutsideServiceKeys::fromSettings();
    const auto again = OutsideServiceKeys::fromSettings();
    const auto adsKey = OutsideServiceKeys::adMediationAppKey();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(keys.secondAttributionAPIKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(keys.firstAttributionDeveloperKey, std::nullopt);  // wrong shape
    EXPECT_EQ(keys.storeAppID, "1234567890");
    EXPECT_EQ(again.storeAppID, "1234567890");
    // The bad one is named once, without its value.
    EXPECT_NE(said.find("developer key from RIDDLES_FIRST_ATTRIBUTION_DEV_KEY is not 22 letters and digits"), std::string::npos);
    EXPECT_EQ(said.find("too-short-and-bad"), std::string::npos);
    EXPECT_EQ(said.find("developer key", said.find("developer key") + 1), std::string::npos);
    EXPECT_EQ(said.find("ABCDEF"), std::string::npos);
    EXPECT_EQ(adsKey, std::nullopt);
    EXPECT_NE(said.find("ad-mediation app key"), std::string::npos);
    EXPECT_EQ(said.find(upperHexKey), std::string::npos);

    ScopedEnvironmentVariable good("RIDDLES_AD_MEDIATION_APP_KEY", std::string(24, 'f') + std::string(24, '0'));
    EXPECT_EQ(OutsideServiceKeys::adMediationAppKey(), std::string(24, 'f') + std::string(24, '0'));
}

TEST(OutsideServiceKeys, TheStoreIdentifierFallsBackToTheBuildsOwn)
{
    TemporaryDirectory config;
    ScopedEnvironmentVariable home("XDG_CONFIG_HOME", config.path().string());
    ScopedEnvironmentVariable store("RIDDLES_STORE_APP_ID", std::nullopt);
    testing::internal::CaptureStderr();
    const auto missing = OutsideServiceKeys::currentStoreAppID();
    const std::string saidWhenMissing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, "100000001");  // the build's default setting
    EXPECT_EQ(saidWhenMissing.find("store's application identifier"), std::string::npos);  // nothing to say

    ScopedEnvironmentVariable bad("RIDDLES_STORE_APP_ID", "12-34");
    testing::internal::CaptureStderr();
    EXPECT_EQ(OutsideServiceKeys::fromSettings().storeAppID, "100000001");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not 1 to 12 digits"), std::string::npos);

    ScopedEnvironmentVariable good("RIDDLES_STORE_APP_ID", "987654321");
    EXPECT_EQ(OutsideServiceKeys::currentStoreAppID(), "987654321");
}
