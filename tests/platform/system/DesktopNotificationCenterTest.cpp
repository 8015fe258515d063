#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/DesktopNotificationCenter.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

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

std::string read(const std::filesystem::path& file)
{
    std::ifstream input(file);
    return std::string((std::istreambuf_iterator<char>(input)), {});
}

// Counts the times a file in the folder is replaced (a crash-safe write renames a new
// file over it).
class ReplacementWatch {
public:
    explicit ReplacementWatch(const std::filesystem::path& folder)
        : fd_(inotify_init1(IN_NONBLOCK))
    {
        std::filesystem::create_directories(folder);
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~ReplacementWatch() { ::close(fd_); }
    ReplacementWatch(const ReplacementWatch&) = delete;
    ReplacementWatch& operator=(const ReplacementWatch&) = delete;

    int count(const std::string& name)
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    seen_.emplace_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return static_cast<int>(std::count(seen_.begin(), seen_.end(), name));
    }

private:
    int fd_;
    std::vector<std::string> seen_;
};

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
    void allow()
    {
        center->requestAuthorization(UNAuthorizationOptions::alert, {});
        pendingAnswer(true);
    }
    // The end of the main loop's turn hands the changes over; then they are written and
    // the answers reach the main loop.
    void finishTurn()
    {
        loop.runUntilIdle();
        EXPECT_TRUE(center->waitUntilWritten(std::chrono::seconds(10)));
        loop.runUntilIdle();
    }
    void add(const UNNotificationRequest& request)
    {
        bool answered = false;
        center->add(request, [&](std::optional<Error> error) {
            EXPECT_EQ(error, std::nullopt);
            answered = true;
        });
        finishTurn();
        EXPECT_TRUE(answered);
    }
    // The identifiers of the pending requests in the state file, as another process reads it.
    std::vector<std::string> pendingOnDisk() const
    {
        std::vector<std::string> identifiers;
        const auto state = nlohmann::json::parse(read(stateFile()), nullptr, false);
        for (const auto& entry : state.value("pending", nlohmann::json::array()))
            identifiers.push_back(entry.value("identifier", ""));
        return identifiers;
    }
    std::filesystem::path stateFile() const { return folder / "state/notifications.json"; }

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
    std::thread::id mainThread = std::this_thread::get_id();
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

// A reschedule (everything removed, a week's reminders added) changes the state at once
// and costs one write at the end of the turn, off the main thread; each add answers on
// the main thread once the file holding its request is on disk.
TEST_F(DesktopNotificationCenterTest, ATurnsChangesAreOneWriteAndAddsAnswerAfterIt)
{
    allow();
    add(reminder("daily_local_sunday_09:00"));
    ReplacementWatch writes(folder / "state");
    const std::vector<std::string> week { "mon", "tue", "wed", "thu", "fri", "sat", "sun" };

    std::vector<std::string> answered;
    center->removeAllDeliveredNotifications();
    center->removeAllPendingNotificationRequests();
    for (const auto& day : week) {
        center->add(reminder(day), [&, day](std::optional<Error> error) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            const auto onDisk = pendingOnDisk();
            EXPECT_NE(std::find(onDisk.begin(), onDisk.end(), day), onDisk.end()) << day << " answered before it was on disk";
            answered.push_back(day);
        });
    }
    EXPECT_EQ(center->pendingRequests().size(), 7u);  // in memory at once
    EXPECT_EQ(writes.count("notifications.json"), 0);  // nothing written during the turn
    finishTurn();

    EXPECT_EQ(answered, week);
    EXPECT_EQ(writes.count("notifications.json"), 1);
    EXPECT_EQ(pendingOnDisk(), week);
    EXPECT_EQ(timers->installed, week);
}

// The game quits right after a reschedule, with no turn of the main loop after it:
// quitting waits for the write, and so does dropping the centre.
TEST_F(DesktopNotificationCenterTest, WhatWasAddedJustBeforeQuittingIsOnDisk)
{
    struct Case {
        const char* what;
        std::function<void(std::shared_ptr<DesktopNotificationCenter>&)> quit;
    };
    const Case cases[] = {
        { "the game waits for the write as it ends",
            [](auto& quitting) { EXPECT_TRUE(quitting->waitUntilWritten(std::chrono::seconds(10))); } },
        { "the centre is dropped", [](auto& quitting) { quitting.reset(); } },
    };
    allow();
    for (const auto& [what, quit] : cases) {
        center->removeAllPendingNotificationRequests();
        center->add(reminder(std::string(what) + " 1"), {});
        center->add(reminder(std::string(what) + " 2"), {});
        quit(center);
        EXPECT_EQ(pendingOnDisk(), (std::vector<std::string> { std::string(what) + " 1", std::string(what) + " 2" })) << what;
        center = makeCenter();
    }
}

// A write that fails (here the state folder cannot be made: a file is in its place)
// answers every add that waited for it with the error and is reported; the requests stay
// in memory, and the next write, here the one at quitting, holds them all.
TEST_F(DesktopNotificationCenterTest, AFailedWriteAnswersWithItsErrorAndLosesNothing)
{
    ScopedErrorTracker tracker;
    allow();
    std::ofstream(folder / "state") << "a file where the state folder goes";
    std::vector<std::optional<Error>> answers;
    for (const auto* day : { "mon", "tue" })
        center->add(reminder(day), [&](std::optional<Error> error) { answers.push_back(error); });
    EXPECT_FALSE(center->waitUntilWritten(std::chrono::seconds(10)));
    loop.runUntilIdle();  // the end of the turn writes nothing new: no second failure

    ASSERT_EQ(answers.size(), 2u);
    EXPECT_NE(answers[0], std::nullopt);
    EXPECT_NE(answers[1], std::nullopt);
    EXPECT_EQ(tracker->count(), 1u);
    EXPECT_EQ(center->pendingRequests(), (std::vector { reminder("mon"), reminder("tue") }));

    std::filesystem::remove(folder / "state");
    EXPECT_TRUE(center->waitUntilWritten(std::chrono::seconds(10)));
    EXPECT_EQ(pendingOnDisk(), (std::vector<std::string> { "mon", "tue" }));
}

// What another process writes (the windowless mode delivering while the game runs without
// a session bus, or the game clearing what that mode delivered) is read again by the next
// call, as long as this process has nothing unwritten.
TEST_F(DesktopNotificationCenterTest, AnotherProcessesWriteIsReadAgain)
{
    allow();
    add(reminder("mon"));
    EXPECT_TRUE(center->deliveredNotifications().empty());
    auto windowless = makeCenter();
    EXPECT_TRUE(windowless->deliver("mon"));
    EXPECT_TRUE(windowless->waitUntilWritten(std::chrono::seconds(10)));
    EXPECT_EQ(center->deliveredNotifications().size(), 1u);

    center->removeAllDeliveredNotifications();
    finishTurn();
    EXPECT_TRUE(windowless->deliveredNotifications().empty());
}

// A state file that cannot be the centre's state is set aside for a person to look at,
// with one report; the centre starts empty and keeps working.
TEST_F(DesktopNotificationCenterTest, ACorruptStateFileIsSetAsideReportedAndTheCentreGoesOn)
{
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        { "not JSON", "{ not json" },
        { "cut short", "{\"pending\": [{\"identifier\": \"mon\"" },
        { "JSON, but no object", "[{\"identifier\": \"mon\"}]" },
        { "empty", "" },
    };
    allow();
    for (const auto& [what, text] : cases) {
        ScopedErrorTracker tracker;
        center = makeCenter();
        std::filesystem::remove(folder / "state/notifications.json.corrupt");
        std::filesystem::create_directories(folder / "state");
        std::ofstream(stateFile()) << text;
        EXPECT_TRUE(center->pendingRequests().empty()) << what;
        EXPECT_EQ(read(folder / "state/notifications.json.corrupt"), text) << what;
        EXPECT_EQ(tracker->count(), 1u) << what;
        add(reminder("tue"));
        EXPECT_EQ(pendingOnDisk(), std::vector<std::string> { "tue" }) << what;
    }
}

// Entries that are not requests, and lists that are not lists, are passed over; the
// well-formed rest is kept and the centre keeps working.
TEST_F(DesktopNotificationCenterTest, MalformedEntriesArePassedOver)
{
    const auto kept = jsonFromRequest(reminder("kept")).dump();
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> pendingAfterAdding;
    };
    const Case cases[] = {
        { "entries that are no objects", "{\"pending\": [1, \"mon\", null, " + kept + "], \"delivered\": [2]}", { "kept", "tue" } },
        { "lists that are no lists", "{\"pending\": {\"identifier\": \"mon\"}, \"delivered\": 3}", { "tue" } },
    };
    allow();
    for (const auto& [what, text, pendingAfterAdding] : cases) {
        center = makeCenter();
        std::filesystem::create_directories(folder / "state");
        std::ofstream(stateFile()) << text;
        EXPECT_TRUE(center->deliveredNotifications().empty()) << what;
        add(reminder("tue"));
        std::vector<std::string> pending;
        for (const auto& request : center->pendingRequests())
            pending.push_back(request.identifier);
        EXPECT_EQ(pending, pendingAfterAdding) << what;
        EXPECT_TRUE(center->deliver("tue")) << what;
        EXPECT_EQ(center->deliveredNotifications().size(), 1u) << what;
    }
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
