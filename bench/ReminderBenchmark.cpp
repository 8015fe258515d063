// The main thread's stall when the game goes to the background with reminders allowed:
// the weekly reminders are rescheduled (every request removed, seven added) through the
// real notification centre and the user-systemd timers, with a stand-in `systemctl` first
// on PATH that sleeps 50 ms per call, as a busy desktop's service manager may take.
//
//   reschedule/mainThreadStall: from posting "did enter background" to the end of that
//   turn of the main loop (goal ≤ 20 ms). Counters: `systemctl_calls` per reschedule,
//   `done_ms`, until the last command has answered and the notification state is on disk
//   (both off the main thread).
//
//   RIDDLES_RESOURCES=Resources build/release/bench/ReminderBenchmark

#include "Sources/Services/Notifications/NotificationsScheduleService.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/system/DesktopNotificationCenter.hpp"
#include "platform/system/SystemdReminderTimers.hpp"
#include "platform/ui/app/UIApplication.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

void rescheduleMainThreadStall(benchmark::State& state)
{
    TemporaryDirectory folder;
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const auto calls = folder / "calls";
    {
        std::ofstream script(bin / "systemctl");
        script << "#!/bin/sh\necho \"$*\" >> '" << calls.string() << "'\nsleep 0.05\nexit 0\n";
    }
    std::filesystem::permissions(bin / "systemctl", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    ScopedEnvironmentVariable searchPath("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", (folder / "config").string());
    if (!std::getenv("RIDDLES_RESOURCES"))
        state.SkipWithError("RIDDLES_RESOURCES must name the game's Resources folder (the reminders' texts)");

    platform::RunLoop::main().bindToCurrentThread();
    const platform::DesktopNotificationCenter::Files files { folder / "state/notifications.json", folder / "permission.json" };
    std::ofstream(files.permission) << "{\"answer\":\"allowed\"}\n";
    auto timers = platform::SystemdReminderTimers::create("/usr/games/riddles");
    if (!timers) {
        state.SkipWithError("the stand-in systemctl did not answer");
        return;
    }
    auto center = platform::DesktopNotificationCenter::create(files, nullptr, timers);
    platform::NotificationCenter applicationNotifications;
    auto client = NotificationsClient::live(platform::UserDefaults::atPath(folder / "defaults.json"), center, applicationNotifications);
    auto service = NotificationsScheduleService::create(
        WeekdayLocalsBuilder { { weekday::allCases.begin(), weekday::allCases.end() }, Time(21, 0) }, [client] { return client; },
        applicationNotifications);
    service->start();

    double doneSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove(calls);
        const auto start = std::chrono::steady_clock::now();
        applicationNotifications.post(platform::UIApplication::didEnterBackgroundNotification);
        platform::RunLoop::main().runUntilIdle();
        const auto stalled = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stalled - start).count());

        if (!timers->waitUntilDone(std::chrono::seconds(30)) || !center->waitUntilWritten(std::chrono::seconds(30))) {
            state.SkipWithError("the commands or the state's write did not finish within 30 s");
            return;
        }
        doneSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        platform::RunLoop::main().runUntilIdle();
    }
    std::ifstream recorded(calls);
    int lines = 0;
    for (std::string line; std::getline(recorded, line);)
        lines += line.find("show-environment") == std::string::npos;  // asked once, when the timers are made
    state.counters["systemctl_calls"] = lines;
    state.counters["done_ms"] = doneSeconds * 1000;
}

} // namespace

BENCHMARK(rescheduleMainThreadStall)
    ->Name("reschedule/mainThreadStall")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
