#include "TovrinNotifications/Sources/NotificationsClient.hpp"
#include "tests/support/ScriptedNotificationCenter.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include "platform/ui/app/UIApplication.hpp"

#include <gtest/gtest.h>

using Status = NotificationsClient::AuthorizationStatus;
using platform::UNAuthorizationStatus;

namespace {

class NotificationsClientTest : public testing::Test {
protected:
    NotificationsClientTest()
    {
        subscription = client.delegate.subscribe([this](const NotificationsClient::DelegateEvent& event) { events.push_back(event); });
    }

    std::vector<bool> grants() const
    {
        std::vector<bool> result;
        for (const auto& event : events)
            if (const auto* change = std::get_if<NotificationsClient::DidChangeAuthorization>(&event))
                result.push_back(change->granted);
        return result;
    }
    void becomeActive()
    {
        applicationNotifications.post(platform::UIApplication::didBecomeActiveNotification);
        loop.runUntilIdle();
    }
    std::optional<std::string> stored() const { return defaults->string(NotificationsClient::authorizationStatusKey); }

    VirtualMainLoop loop;
    TemporaryDirectory folder;
    std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::atPath(folder / "defaults.json");
    std::shared_ptr<ScriptedNotificationCenter> center = std::make_shared<ScriptedNotificationCenter>();
    platform::NotificationCenter applicationNotifications;
    NotificationsClient client = NotificationsClient::live(defaults, center, applicationNotifications);
    std::vector<NotificationsClient::DelegateEvent> events;
    platform::Disposable subscription;
};

} // namespace

TEST(AuthorizationStatus, StoredFormsAndPlatformMapping)
{
    for (auto status : { Status::notDetermined, Status::denied, Status::authorized }) {
        EXPECT_EQ(authorizationStatusFromStoredForm(storedForm(status)), status);
        EXPECT_EQ(nlohmann::json(status).get<Status>(), status);
    }
    EXPECT_EQ(storedForm(Status::notDetermined), "notDetermined");
    EXPECT_EQ(authorizationStatusFromStoredForm("Authorized"), std::nullopt);
    EXPECT_THROW(nlohmann::json("granted").get<Status>(), nlohmann::json::exception);

    const std::pair<UNAuthorizationStatus, Status> mapping[] = {
        { UNAuthorizationStatus::authorized, Status::authorized },
        { UNAuthorizationStatus::notDetermined, Status::notDetermined },
        { UNAuthorizationStatus::denied, Status::denied },
        { UNAuthorizationStatus::provisional, Status::denied },  // not a full grant
        { UNAuthorizationStatus::ephemeral, Status::denied },
    };
    for (const auto& [platformStatus, status] : mapping)
        EXPECT_EQ(authorizationStatusFrom(platformStatus), status);
}

TEST_F(NotificationsClientTest, StartsAsTheCentresDelegateWithNothingStored)
{
    EXPECT_EQ(center->calls, std::vector<std::string> { "setDelegate" });
    EXPECT_EQ(client.authorizationStatus(), Status::notDetermined);
    becomeActive();  // the platform also says not determined: nothing changes
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stored(), std::nullopt);

    defaults->set("bogus", NotificationsClient::authorizationStatusKey);
    EXPECT_EQ(client.authorizationStatus(), Status::notDetermined);
}

TEST_F(NotificationsClientTest, AuthorizeStoresAndPublishesOnlyChangesThenCompletes)
{
    platform::UIApplication::shared().resetForTesting();
    std::vector<std::string> order;
    subscription = client.delegate.subscribe([&](const NotificationsClient::DelegateEvent& event) {
        if (std::holds_alternative<NotificationsClient::DidChangeAuthorization>(event))
            order.push_back("changed");
    });
    client.authorize(platform::UNAuthorizationOptions::alert, [&](bool granted) { order.push_back(granted ? "granted" : "refused"); });
    EXPECT_TRUE(order.empty());  // answers on the main queue
    EXPECT_EQ(platform::UIApplication::shared().remoteNotificationRegistrations(), 1);
    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string> { "changed", "granted" }));
    EXPECT_EQ(stored(), "authorized");

    client.authorize(platform::UNAuthorizationOptions::alert, [&](bool granted) { order.push_back(granted ? "granted" : "refused"); });
    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string> { "changed", "granted", "granted" }));
}

TEST_F(NotificationsClientTest, ActivationBringsTheStoredStatusInLineWithThePlatform)
{
    struct Step {
        UNAuthorizationStatus platform;
        std::optional<std::string> stored;
        std::vector<bool> grants;  // all published so far
    };
    const Step steps[] = {
        { UNAuthorizationStatus::authorized, "authorized", { true } },
        { UNAuthorizationStatus::authorized, "authorized", { true } },  // no change, nothing published
        { UNAuthorizationStatus::denied, "denied", { true, false } },   // switched off in the settings
        { UNAuthorizationStatus::provisional, "denied", { true, false } },
        { UNAuthorizationStatus::ephemeral, "denied", { true, false } },
    };
    for (const auto& step : steps) {
        center->platformStatus = step.platform;
        becomeActive();
        EXPECT_EQ(stored(), step.stored);
        EXPECT_EQ(grants(), step.grants);
    }
}

TEST_F(NotificationsClientTest, ScheduleCancelAndCentreEvents)
{
    std::optional<std::optional<platform::Error>> answer;
    client.schedule({ "daily_local_monday_21:00", {}, std::nullopt }, [&](auto error) { answer = error; });
    EXPECT_FALSE(answer);
    loop.runUntilIdle();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);

    center->addError = platform::Error("UNErrorDomain", 1);
    client.schedule({ "x", {}, std::nullopt }, [&](auto error) { answer = error; });
    loop.runUntilIdle();
    EXPECT_EQ(*answer, platform::Error("UNErrorDomain", 1));

    client.cancelRequests();
    EXPECT_EQ(std::vector(center->calls.end() - 2, center->calls.end()),
        (std::vector<std::string> { "removeAllDelivered", "removeAllPending" }));

    center->click("daily_local_monday_21:00");
    center->present("daily_local_monday_21:00");
    ASSERT_EQ(events.size(), 2u);
    const auto& received = std::get<NotificationsClient::DidReceive>(events[0]);
    EXPECT_EQ(received.response.notification.request.identifier, "daily_local_monday_21:00");
    received.completionHandler();
    std::get<NotificationsClient::WillPresent>(events[1]).completion(platform::UNNotificationPresentationOptions::none);
    EXPECT_EQ(center->handlerCalls, 2);

    // A late subscriber hears nothing of what came before.
    std::vector<NotificationsClient::DelegateEvent> late;
    auto lateSubscription = client.delegate.subscribe([&](const auto& event) { late.push_back(event); });
    EXPECT_TRUE(late.empty());
}

TEST(NotificationsClientFixed, AnswerOnTheirOwnStreams)
{
    for (bool granted : { true, false }) {
        const auto& client = granted ? NotificationsClient::alwaysAuthorized() : NotificationsClient::alwaysDenied();
        const auto& other = granted ? NotificationsClient::alwaysDenied() : NotificationsClient::alwaysAuthorized();
        std::vector<std::string> heard;
        auto mine = client.delegate.subscribe([&](const auto& event) {
            heard.push_back(std::get<NotificationsClient::DidChangeAuthorization>(event).granted ? "mine granted" : "mine refused");
        });
        auto theirs = other.delegate.subscribe([&](const auto&) { heard.push_back("other"); });
        client.authorize(platform::UNAuthorizationOptions::alert, [&](bool answer) { heard.push_back(answer ? "yes" : "no"); });
        EXPECT_EQ(heard, granted ? (std::vector<std::string> { "mine granted", "yes" }) : (std::vector<std::string> { "mine refused", "no" }));
        EXPECT_EQ(client.authorizationStatus(), granted ? Status::authorized : Status::denied);
        bool scheduled = false;
        client.schedule({ "x", {}, std::nullopt }, [&](auto error) { scheduled = !error; });
        EXPECT_TRUE(scheduled);
    }
}
