#include "Sources/Services/Notifications/NotificationsAnalyticsService.hpp"
#include "Sources/Services/Notifications/NotificationsScheduleService.hpp"
#include "Sources/Services/Notifications/WeekdayLocalsBuilder.hpp"
#include "Sources/Generated/Strings.hpp"
#include "TovrinAnalytics/Sources/HistoryAnalytics.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/ScriptedNotificationCenter.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<Weekday> everyDay() { return { weekday::allCases.begin(), weekday::allCases.end() }; }

// Answers the given indices in turn, then starts again.
WeekdayLocalsBuilder::RandomIndex draws(std::vector<std::size_t> answers)
{
    auto next = std::make_shared<std::size_t>(0);
    return [answers, next](std::size_t) { return answers[(*next)++ % answers.size()]; };
}

class NotificationsScheduleServiceTest : public testing::Test {
protected:
    void post(const char* name)
    {
        applicationNotifications.post(name);
        loop.runUntilIdle();
    }

    VirtualMainLoop loop;
    TemporaryDirectory folder;
    std::shared_ptr<ScriptedNotificationCenter> center = std::make_shared<ScriptedNotificationCenter>();
    platform::NotificationCenter applicationNotifications;
    NotificationsClient client = NotificationsClient::live(platform::UserDefaults::atPath(folder / "d.json"), center, applicationNotifications);
    std::shared_ptr<NotificationsScheduleService> service = NotificationsScheduleService::create(
        WeekdayLocalsBuilder { everyDay(), Time(21, 0), draws({ 0, 1, 1, 0 }) }, [this] { return client; }, applicationNotifications);
};

} // namespace

TEST(Weekday, RawValuesNamesAndOrder)
{
    EXPECT_EQ(weekday::rawValue(Weekday::sunday), 1);
    EXPECT_EQ(weekday::rawValue(Weekday::saturday), 7);
    EXPECT_EQ(weekday::fromRawValue(0), std::nullopt);
    EXPECT_EQ(weekday::fromRawValue(8), std::nullopt);
    EXPECT_EQ(weekday::fromRawValue(2), Weekday::monday);
    EXPECT_EQ(weekday::allCases.front(), Weekday::sunday);
    EXPECT_EQ(weekday::name(Weekday::wednesday), "wednesday");
}

TEST(WeekdayLocalsBuilder, OneWeeklyRequestPerWeekdayWithItsOwnTexts)
{
    const WeekdayLocalsBuilder builder { { Weekday::monday, Weekday::friday }, Time(7, 5), draws({ 0, 1, 1, 0 }) };
    const auto requests = builder.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].identifier, "daily_local_monday_07:05");
    EXPECT_EQ(requests[1].identifier, "daily_local_friday_07:05");
    platform::DateComponents monday;
    monday.hour = 7;
    monday.minute = 5;
    monday.weekday = 2;
    EXPECT_EQ(requests[0].trigger, (platform::UNCalendarNotificationTrigger { monday, true }));
    EXPECT_EQ(requests[1].trigger->dateComponents.weekday, 6);
    for (const auto& request : requests) {
        EXPECT_EQ(request.content.badge, 1);
        EXPECT_TRUE(request.content.sound);
        EXPECT_EQ(request.content.categoryIdentifier, "weekday_local");
    }
    // Title and body are drawn apart, for each weekday.
    EXPECT_EQ(requests[0].content.title, Strings::Project::dailyLocalTitle1());
    EXPECT_EQ(requests[0].content.body, Strings::Project::dailyLocalBody2());
    EXPECT_EQ(requests[1].content.title, Strings::Project::dailyLocalTitle2());
    EXPECT_EQ(requests[1].content.body, Strings::Project::dailyLocalBody1());
    EXPECT_TRUE((WeekdayLocalsBuilder { {}, Time(21, 0) }.requests().empty()));
}

TEST_F(NotificationsScheduleServiceTest, BackgroundAndTerminationReplaceAllWithSevenReminders)
{
    service->start();
    EXPECT_TRUE(center->pending.empty());  // starting schedules nothing
    post(platform::UIApplication::didEnterBackgroundNotification);
    ASSERT_EQ(center->pending.size(), 7u);
    EXPECT_EQ(center->pending.front().identifier, "daily_local_sunday_21:00");
    EXPECT_EQ(center->pending.back().identifier, "daily_local_saturday_21:00");
    const auto firstTitles = center->pending[0].content.title + center->pending[1].content.title;

    center->deliveredCount = 3;
    post(platform::UIApplication::willTerminateNotification);
    EXPECT_EQ(center->pending.size(), 7u);  // not fourteen
    EXPECT_EQ(center->deliveredCount, 0);
    EXPECT_EQ(std::count(center->calls.begin(), center->calls.end(), "removeAllPending"), 2);
    // The draws go on, so the texts are drawn again.
    EXPECT_NE(center->pending[0].content.title + center->pending[1].content.title, firstTitles);

    service.reset();  // observations end with the service
    post(platform::UIApplication::didEnterBackgroundNotification);
    EXPECT_EQ(std::count(center->calls.begin(), center->calls.end(), "removeAllPending"), 2);
}

TEST_F(NotificationsScheduleServiceTest, AFailedRequestIsReportedAndNotRetried)
{
    ScopedErrorTracker tracker;
    center->addError = platform::Error("UNErrorDomain", 1, { { platform::Error::localizedDescriptionKey, "full" } });
    service->reschedule();
    loop.runUntilIdle();
    ASSERT_EQ(tracker->count(), 7u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Failed To Schedule Local");
    EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), "full");
    EXPECT_EQ(std::count_if(center->calls.begin(), center->calls.end(), [](const auto& call) { return call.starts_with("add "); }), 7);
}

TEST(NotificationsAnalyticsService, ReportsAccessOnceAndEveryOpenedNotification)
{
    TemporaryDirectory folder;
    auto store = platform::UserDefaults::atPath(folder / "d.json");
    auto history = std::make_shared<HistoryAnalytics>(store);
    auto live = std::make_shared<Analytics>(store, std::vector<std::shared_ptr<AnalyticsDrain>> { history });
    live->setEnabled(true);
    NotificationsAnalyticsService service([live] { return live; });

    service.handle(NotificationsClient::DidChangeAuthorization { true });
    service.handle(NotificationsClient::DidChangeAuthorization { false });  // a later change: nothing more
    service.handle(NotificationsClient::WillPresent { {}, {} });
    service.handle(NotificationsClient::OpenSettings {});
    platform::UNNotificationResponse response;
    response.notification.request.identifier = "daily_local_monday_21:00";
    service.handle(NotificationsClient::DidReceive { response, {} });
    EXPECT_EQ(history->events(), (std::vector {
                                     AnalyticsEvent::plain("Notifications Access", { { "Action", "Allowed" } }, true),
                                     AnalyticsEvent::plain("Deep Link", { { "Source", "daily_local_monday_21:00" } }),
                                 }));
}

TEST(NotificationsAnalyticsService, ARefusalIsReportedAsNotAllowed)
{
    TemporaryDirectory folder;
    auto history = std::make_shared<HistoryAnalytics>(platform::UserDefaults::atPath(folder / "d.json"));
    NotificationsAnalyticsService service([history] { return history; });
    service.handle(NotificationsClient::DidChangeAuthorization { false });
    EXPECT_EQ(history->events(), std::vector { AnalyticsEvent::plain("Notifications Access", { { "Action", "Not Allowed" } }, true) });
}
