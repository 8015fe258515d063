#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/DesktopNotificationCenter.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

class RecordingDisplay final : public NotificationDisplay {
public:
    void show(const UNNotification& notification, std::function<void()> onClick) override
    {
        shown.push_back(notification.request.identifier);
        clicks.push_back(std::move(onClick));
    }
    void closeAll() override { ++closed; }
    std::vector<std::string> shown;
    std::vector<std::function<void()>> clicks;
    int closed = 0;
};

class RecordingTimers final : public ReminderTimers {
public:
    void install(const UNNotificationRequest& request, std::function<void(std::optional<Error>)> done) override
    {
        installed.push_back(request.identifier);
        DispatchQueue::main().async([done] { done(std::nullopt); });
    }
    void removeAll() override { installed.clear(); }
    std::vector<std::string> installed;
};

class RecordingDelegate final : public UNUserNotificationCenterDelegate {
public:
    void willPresent(const UNNotification& notification, std::function<void(UNNotificationPresentationOptions)>) override
    {
        heard.push_back("willPresent " + notification.request.identifier);
    }
    void didReceive(const UNNotificationResponse& response, std::function<void()>) override
    {
        heard.push_back("didReceive " + response.notification.request.identifier);
    }
    void openSettingsFor(const std::optional<UNNotification>&) override { heard.push_back("openSettings"); }
    std::vector<std::string> heard;
};

UNNotificationRequest reminder(const std::string& identifier)
{
    DateComponents components;
    components.hour = 21;
    components.minute = 0;
    components.weekday = 2;
    return UNNotificationRequest { identifier, { "Time for a riddle!", "Come and draw", 1, true, "weekday_local" },
        UNCalendarNotificationTrigger { components, true } };
}

class DesktopNotificationCenterTest : public testing::Test {
protected:
    std::shared_ptr<DesktopNotificationCenter> makeCenter()
    {
        auto made = DesktopNotificationCenter::create({ folder / "state/notifications.json", folder / "config/permission.json" }, display, timers);
        made->setPermissionPrompt([this](std::function<void(bool)> answer) {
            if (!canAsk)
                return false;
            ++prompts;
            pendingAnswer = std::move(answer);
            return true;
        });
        made->setDelegate(delegate);
        made->setApplicationIsActive([this] { return active; });
        return made;
    }
    std::optional<bool> authorize()
    {
        std::optional<bool> granted;
        center->requestAuthorization(UNAuthorizationOptions::alert, [&](bool answer, std::optional<Error>) { granted = answer; });
        loop.runUntilIdle();
        return granted;
    }
    void add(const UNNotificationRequest& request)
    {
        bool answered = false;
        center->add(request, [&](std::optional<Error> error) {
            EXPECT_EQ(error, std::nullopt);
            answered = true;
        });
        loop.runUntilIdle();
        EXPECT_TRUE(answered);
    }

    VirtualMainLoop loop;
    TemporaryDirectory folder;
    std::shared_ptr<RecordingDisplay> display = std::make_shared<RecordingDisplay>();
    std::shared_ptr<RecordingTimers> timers = std::make_shared<RecordingTimers>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<DesktopNotificationCenter> center = makeCenter();
    int prompts = 0;
    std::function<void(bool)> pendingAnswer;
    bool active = false;
    bool canAsk = true;
};

} // namespace

TEST_F(DesktopNotificationCenterTest, AsksOnceAndKeepsTheAnswer)
{
    std::optional<bool> first, second;
    center->requestAuthorization(UNAuthorizationOptions::alert, [&](bool granted, auto) { first = granted; });
    center->requestAuthorization(UNAuthorizationOptions::alert, [&](bool granted, auto) { second = granted; });
    EXPECT_EQ(prompts, 1);  // one question for both
    pendingAnswer(true);
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, true);

    // A new process reads the answer: no question again.
    canAsk = false;
    center = makeCenter();
    EXPECT_EQ(authorize(), true);
    EXPECT_EQ(prompts, 1);
    std::optional<UNAuthorizationStatus> status;
    center->getAuthorizationStatus([&](UNAuthorizationStatus value) { status = value; });
    loop.runUntilIdle();
    EXPECT_EQ(status, UNAuthorizationStatus::authorized);
}

TEST_F(DesktopNotificationCenterTest, WithoutAWindowToAskInTheAnswerIsNoAndNothingIsKept)
{
    canAsk = false;
    EXPECT_EQ(authorize(), false);
    EXPECT_EQ(center->storedPermission(), std::nullopt);
    canAsk = true;
    center->requestAuthorization(UNAuthorizationOptions::alert, {});
    EXPECT_EQ(prompts, 1);
}

TEST_F(DesktopNotificationCenterTest, NothingIsScheduledUntilAllowedAndDontAllowRemovesWhatWasInstalled)
{
    add(reminder("daily_local_monday_21:00"));
    EXPECT_TRUE(center->pendingRequests().empty());
    EXPECT_TRUE(timers->installed.empty());

    center->requestAuthorization(UNAuthorizationOptions::alert, {});
    pendingAnswer(true);
    add(reminder("daily_local_monday_21:00"));
    add(reminder("daily_local_monday_21:00"));  // the same identifier replaces
    add(reminder("daily_local_friday_21:00"));
    // On disk before add answers, so a new process sees them.
    EXPECT_EQ(makeCenter()->pendingRequests(), (std::vector { reminder("daily_local_monday_21:00"), reminder("daily_local_friday_21:00") }));
    EXPECT_EQ(timers->installed.size(), 3u);

    std::filesystem::remove(folder / "config/permission.json");
    center->requestAuthorization(UNAuthorizationOptions::alert, {});
    pendingAnswer(false);
    EXPECT_TRUE(center->pendingRequests().empty());
    EXPECT_TRUE(timers->installed.empty());
    EXPECT_EQ(display->closed, 1);
}

TEST_F(DesktopNotificationCenterTest, DueRemindersAreShownOrOfferedAndClicksAnswered)
{
    center->requestAuthorization(UNAuthorizationOptions::alert, {});
    pendingAnswer(true);
    add(reminder("daily_local_monday_21:00"));

    int raised = 0;
    center->setOnClick([&] { ++raised; });
    EXPECT_TRUE(center->deliver("daily_local_monday_21:00"));
    EXPECT_EQ(display->shown, std::vector<std::string> { "daily_local_monday_21:00" });
    EXPECT_EQ(center->pendingRequests().size(), 1u);  // repeating: stays for next week
    EXPECT_EQ(center->deliveredNotifications().size(), 1u);
    display->clicks[0]();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(delegate->heard, std::vector<std::string> { "didReceive daily_local_monday_21:00" });

    active = true;
    EXPECT_TRUE(center->deliver("daily_local_monday_21:00"));
    EXPECT_EQ(display->shown.size(), 1u);  // not shown while the game is in front
    EXPECT_EQ(delegate->heard.back(), "willPresent daily_local_monday_21:00");

    EXPECT_FALSE(center->deliver("daily_local_sunday_21:00"));
    center->removeAllDeliveredNotifications();
    EXPECT_TRUE(center->deliveredNotifications().empty());
}

TEST_F(DesktopNotificationCenterTest, ACorruptStateFileIsKeptAsideAndReported)
{
    ScopedErrorTracker tracker;
    std::filesystem::create_directories(folder / "state");
    std::ofstream(folder / "state/notifications.json") << "{ not json";
    EXPECT_TRUE(center->pendingRequests().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "state/notifications.json.corrupt"));
    EXPECT_EQ(tracker->count(), 1u);
}

TEST(NotificationRequestJSON, RoundTripsAndRefusesMalformed)
{
    const auto request = reminder("daily_local_monday_21:00");
    EXPECT_EQ(requestFromJSON(jsonFromRequest(request)), request);
    UNNotificationRequest once { "x", {}, std::nullopt };
    EXPECT_EQ(requestFromJSON(jsonFromRequest(once)), once);
    EXPECT_EQ(requestFromJSON(nlohmann::json::parse(R"({"identifier": 3})")), std::nullopt);
    EXPECT_EQ(requestFromJSON(nlohmann::json::array()), std::nullopt);
}
