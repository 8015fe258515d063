#include "Sources/Services/Reachability/SystemReachabilityService.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/SystemReachability.hpp"

#include <gtest/gtest.h>

namespace {

class FakeMonitor final : public platform::NetworkReachability {
public:
    explicit FakeMonitor(bool* stopped, bool failToStart = false)
        : stopped_(stopped)
        , failToStart_(failToStart)
    {
    }
    Connection connection() const override { return current; }
    void startNotifier() override
    {
        if (failToStart_)
            throw platform::Error("Reachability", 2, { { platform::Error::localizedDescriptionKey, "no notifier" } });
        started = true;
    }
    void stopNotifier() override { *stopped_ = true; }

    void change(Connection connection)
    {
        current = connection;
        const auto& callback = connection == Connection::unavailable ? whenUnreachable : whenReachable;
        if (started && callback)
            callback(*this);
    }

    Connection current = Connection::wifi;
    bool started = false;

private:
    bool* stopped_;
    bool failToStart_;
};

} // namespace

TEST(SystemReachabilityService, ReportsTheMonitorsStatusAndPublishesChanges)
{
    bool stopped = false;
    auto owned = std::make_unique<FakeMonitor>(&stopped);
    auto* monitor = owned.get();
    auto service = SystemReachabilityService::create(std::move(owned));
    std::vector<ReachabilityStatus> changes;
    auto subscription = service->statusChanges().subscribe([&](ReachabilityStatus status) { changes.push_back(status); });

    service->start();
    EXPECT_TRUE(monitor->started);
    // Any kind of connection counts.
    const std::pair<platform::NetworkReachability::Connection, ReachabilityStatus> cases[] = {
        { platform::NetworkReachability::Connection::unavailable, ReachabilityStatus::unreachable },
        { platform::NetworkReachability::Connection::cellular, ReachabilityStatus::reachable },
        { platform::NetworkReachability::Connection::other, ReachabilityStatus::reachable },
    };
    for (const auto& [connection, status] : cases) {
        monitor->change(connection);
        EXPECT_EQ(service->status(), status);
    }
    EXPECT_EQ(changes, (std::vector { ReachabilityStatus::unreachable, ReachabilityStatus::reachable, ReachabilityStatus::reachable }));

    // The callbacks hold the service weakly; releasing it stops the notifier.
    auto callback = monitor->whenReachable;
    service.reset();
    EXPECT_TRUE(stopped);
}

TEST(SystemReachabilityService, WithoutAMonitorEveryReadIsReportedAndAnswersReachable)
{
    ScopedErrorTracker tracker;
    auto service = SystemReachabilityService::create(nullptr);
    service->start();
    EXPECT_EQ(service->status(), ReachabilityStatus::reachable);
    EXPECT_EQ(service->status(), ReachabilityStatus::reachable);
    EXPECT_EQ(tracker->domains(), (std::vector<std::string> { "[Assertion]: Nil Reachability", "[Assertion]: Nil Reachability" }));
}

TEST(SystemReachabilityService, ANotifierThatCannotStartIsReportedAndTheMonitorKept)
{
    ScopedErrorTracker tracker;
    bool stopped = false;
    auto service = SystemReachabilityService::create(std::make_unique<FakeMonitor>(&stopped, true));
    softAssertNoThrow([&] { service->start(); });
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Error Caught");
    EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), "no notifier");
    EXPECT_NE(service->reachability(), nullptr);
    EXPECT_EQ(service->status(), ReachabilityStatus::reachable);
}

TEST(SystemReachabilityService, TheSystemMonitorAnswers)
{
    // GIO's monitor needs no traffic: the service has it, starts it without a report, and
    // answers what the monitor says.
    ScopedErrorTracker tracker;
    auto service = SystemReachabilityService::live();
    ASSERT_NE(service->reachability(), nullptr);
    EXPECT_EQ(service->status(), systemReachability());
    EXPECT_EQ(tracker->domains(), std::vector<std::string> {});
}
