#include "TovrinAnalytics/Sources/Analytics.hpp"
#include "TovrinAnalytics/Sources/HistoryAnalytics.hpp"
#include "TovrinAnalytics/Sources/TenjinWrapper.hpp"
#include "tests/support/RecordingOutsideClients.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A drain that keeps what reaches it, and can run something from inside a delivery.
class RecordingDrain final : public AnalyticsDrain {
public:
    void send(const AnalyticsEvent& event) override
    {
        std::lock_guard lock(mutex);
        events.push_back(event);
        if (onSend) {
            auto run = std::exchange(onSend, {});
            run();
        }
    }
    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return events.size();
    }
    std::recursive_mutex mutex;
    std::vector<AnalyticsEvent> events;
    std::function<void()> onSend;
};

class AnalyticsTest : public testing::Test {
protected:
    std::shared_ptr<platform::UserDefaults> openStore() { return platform::UserDefaults::atPath(folder / "analytics.json"); }

    TemporaryDirectory folder;
    std::shared_ptr<RecordingDrain> drain = std::make_shared<RecordingDrain>();
};

const AnalyticsEvent accessEvent = AnalyticsEvent::plain("Notifications Access", { { "Action", "Allowed" } }, true);

} // namespace

TEST(AnalyticsEvent, EqualityOneShotAndKey)
{
    EXPECT_EQ(AnalyticsEvent::plain("A", { { "x", "1" }, { "y", "2" } }), AnalyticsEvent::plain("A", { { "y", "2" }, { "x", "1" } }));
    EXPECT_NE(AnalyticsEvent::plain("A", {}, true), AnalyticsEvent::plain("A", {}, false));
    EXPECT_NE(AnalyticsEvent::plain("A"), AnalyticsEvent::error(platform::Error("A", 1)));
    EXPECT_EQ(AnalyticsEvent::error(platform::Error("D", 1)), AnalyticsEvent::error(platform::Error("D", 1)));
    EXPECT_EQ(std::hash<AnalyticsEvent> {}(AnalyticsEvent::plain("A", { { "x", "1" } })),
        std::hash<AnalyticsEvent> {}(AnalyticsEvent::plain("A", { { "x", "1" } })));

    EXPECT_TRUE(accessEvent.isOneShot());
    EXPECT_EQ(accessEvent.oneShotKey(), "disposable_event_Notifications Access");
    EXPECT_FALSE(AnalyticsEvent::plain("A").isOneShot());
    EXPECT_FALSE(AnalyticsEvent::error(platform::Error("D", 1)).isOneShot());
}

TEST_F(AnalyticsTest, DisabledDropsEverythingAndLeavesOneShotFlagsUnset)
{
    auto store = openStore();
    Analytics analytics(store, { drain });
    analytics.send(AnalyticsEvent::plain("Riddle Solved", { { "Riddle", "3" } }));
    analytics.send(accessEvent);
    analytics.track(platform::Error("D", 1));
    EXPECT_TRUE(drain->events.empty());
    EXPECT_FALSE(store->object(accessEvent.oneShotKey()).has_value());

    analytics.setEnabled(true);
    analytics.send(accessEvent);
    ASSERT_EQ(drain->events.size(), 1u);
    EXPECT_EQ(drain->events[0], accessEvent);
}

TEST_F(AnalyticsTest, OneShotOncePerInstallationAndPerName)
{
    {
        Analytics analytics(openStore(), { drain });
        analytics.setEnabled(true);
        analytics.send(accessEvent);
        analytics.send(accessEvent);
        // The flag belongs to the name: other parameters share it.
        analytics.send(AnalyticsEvent::plain("Notifications Access", { { "Action", "Not Allowed" } }, true));
        // Plain events of the same name are not one-shot and always go.
        analytics.send(AnalyticsEvent::plain("Notifications Access", { { "Action", "Allowed" } }));
    }
    EXPECT_EQ(drain->events.size(), 2u);

    // A restart: the store is read again from its file.
    Analytics restarted(openStore(), { drain });
    restarted.setEnabled(true);
    restarted.send(accessEvent);
    EXPECT_EQ(drain->events.size(), 2u);
    EXPECT_EQ(openStore()->boolValue(accessEvent.oneShotKey()), true);
}

TEST_F(AnalyticsTest, NoDrainsStillSetsFlags)
{
    auto store = openStore();
    Analytics analytics(store, {});
    analytics.setEnabled(true);
    analytics.send(accessEvent);
    EXPECT_EQ(store->boolValue(accessEvent.oneShotKey()), true);
}

TEST_F(AnalyticsTest, OneShotFromTwoThreadsIsDeliveredOnceAndNestedSendsDoNotWait)
{
    Analytics analytics(openStore(), { drain });
    analytics.setEnabled(true);
    // A delivery that sends another one-shot event from inside runs under the same lock.
    drain->onSend = [&] { analytics.send(AnalyticsEvent::plain("Nested", {}, true)); };
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            while (!go) { }
            analytics.send(accessEvent);
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    ASSERT_EQ(drain->count(), 2u);
    EXPECT_EQ(drain->events[0], accessEvent);
    EXPECT_EQ(drain->events[1], AnalyticsEvent::plain("Nested", {}, true));
}

TEST_F(AnalyticsTest, HistoryKeepsEverySentEventInOrder)
{
    auto store = openStore();
    HistoryAnalytics history(store);
    EXPECT_FALSE(history.isEnabled());
    history.send(accessEvent);
    history.send(accessEvent);
    history.track(platform::Error("D", 2));
    EXPECT_EQ(history.events(), (std::vector { accessEvent, accessEvent, AnalyticsEvent::error(platform::Error("D", 2)) }));
    EXPECT_FALSE(store->object(accessEvent.oneShotKey()).has_value());
}

TEST_F(AnalyticsTest, LiveDrainsInOrder)
{
    RecordingOutsideClients clients;
    Analytics analytics(openStore(), Analytics::liveDrains());
    analytics.setEnabled(true);

    struct Case {
        AnalyticsEvent event;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // Spaces become underscores for the app platform only, in names, keys and values.
        { AnalyticsEvent::plain("Rewarded Video", { { "Placement", "hints" }, { "Result", "No Internet" } }),
            { "app-platform.logEvent Rewarded_Video {Placement=hints, Result=No_Internet}",
                "social-network.logEvent Rewarded Video {Placement=hints, Result=No Internet}" } },
        { AnalyticsEvent::plain("Math Answer Classified", { { "Riddle Id", "a  b" } }),
            { "app-platform.logEvent Math_Answer_Classified {Riddle_Id=a__b}",
                "social-network.logEvent Math Answer Classified {Riddle Id=a  b}" } },
        // Other characters are left alone.
        { AnalyticsEvent::plain("Settings Opened"), { "app-platform.logEvent Settings_Opened {}", "social-network.logEvent Settings Opened {}" } },
        // An error reaches the crash reports only.
        { AnalyticsEvent::error(platform::Error("[Assertion]: Nil Reachability", 1)),
            { "app-platform.recordError [Assertion]: Nil Reachability" } },
    };
    for (const auto& test : cases) {
        clients.clear();
        analytics.send(test.event);
        EXPECT_EQ(clients.calls(), test.calls);
    }
}

TEST(TenjinWrapper, ForwardsToTheSecondAttributionClient)
{
    RecordingOutsideClients clients;
    TenjinWrapper::setup(std::string(32, 'A'));
    TenjinWrapper::optIn();
    TenjinWrapper::optOut();
    TenjinWrapper::connect();
    TenjinWrapper::sendEvent("Start");
    EXPECT_EQ(clients.calls(), (std::vector<std::string> { "second-attribution.setup key", "second-attribution.optIn",
                                   "second-attribution.optOut", "second-attribution.connect", "second-attribution.sendEvent Start" }));
}
