#include "UtilsCore/Sources/Extensions/Foundation/DispatchQueue+Extensions.hpp"
#include "UtilsCore/Sources/PropertyWrappers/Clamping.hpp"
#include "UtilsCore/Sources/PropertyWrappers/CodableColor.hpp"
#include "UtilsCore/Sources/PropertyWrappers/DebugOverridable.hpp"
#include "UtilsCore/Sources/Utils/PerformAsync.hpp"
#include "UtilsCore/Sources/Utils/Synchronized.hpp"
#include "UtilsCore/Sources/Utils/TimerScheduler.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"
#include "platform/foundation/Base64.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(DelayedExecution, RunsOnceOnTheQueueAfterTheDelay)
{
    VirtualMainLoop main;
    std::vector<std::pair<std::string, double>> log;
    mainAsyncAfter(2.0, [&] { log.emplace_back("win", main.elapsed()); });
    asyncAfter(platform::DispatchQueue::main(), 0.5, [&] { log.emplace_back("check", main.elapsed()); });
    mainAsyncAfter(-1.0, [&] { log.emplace_back("at once", main.elapsed()); });
    mainAsyncAfter(std::numeric_limits<double>::infinity(), [&] { log.emplace_back("never", main.elapsed()); });
    main.advance(10);
    EXPECT_EQ(log, (std::vector<std::pair<std::string, double>> { { "at once", 0 }, { "check", 0.5 }, { "win", 2 } }));
}

TEST(TimerScheduler, PutsTimersOnItsLoopInTheGivenMode)
{
    VirtualMainLoop main;
    RunLoopTimerScheduler scheduler;
    int fired = 0;
    auto timer = platform::Timer::create(1.0, platform::Timer::Repeat::once, [&](platform::Timer&) { ++fired; });
    TimerScheduler& seam = scheduler;
    seam.add(timer, platform::RunLoop::Mode::defaultMode);
    main.loop().setCurrentMode(platform::RunLoop::Mode::tracking);
    main.advance(2);
    EXPECT_EQ(fired, 0);
    main.loop().setCurrentMode(platform::RunLoop::Mode::defaultMode);
    main.runUntilIdle();
    EXPECT_EQ(fired, 1);
}

TEST(PerformAsync, WorksOnOneQueueAndCompletesOnAnother)
{
    VirtualMainLoop main;
    platform::RunLoop workerLoop(std::make_shared<platform::VirtualClock>());
    platform::DispatchQueue worker(workerLoop);
    std::vector<std::string> log;
    performAsync([&] { log.push_back("work"); return std::string("result"); }, worker, platform::DispatchQueue::main(),
        [&](std::string result) { log.push_back("completion " + result); });
    EXPECT_TRUE(log.empty());
    main.runUntilIdle();
    EXPECT_TRUE(log.empty());  // the work has not run yet on its own queue
    workerLoop.runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string> { "work" });
    main.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string> { "work", "completion result" }));
}

TEST(Synchronized, SerialisesBodiesAndIsReentrant)
{
    struct Account {
        int balance = 0;
    } account;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                synchronized(account, [&] {
                    // Nested on the same thread with the same object: no deadlock.
                    synchronized(account, [&] { account.balance += 1; });
                });
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(account.balance, 4000);

    EXPECT_THROW(synchronized(account, [&]() -> int { throw std::runtime_error("body failed"); }), std::runtime_error);
    EXPECT_EQ(synchronized(account, [&] { return account.balance; }), 4000);  // the monitor was left
}

TEST(Clamping, KeepsItsValueInsideTheRange)
{
    Clamping<int> volume(5, { 0, 10 });
    volume.setWrappedValue(15);
    EXPECT_EQ(volume.wrappedValue(), 10);
    volume.setWrappedValue(-3);
    EXPECT_EQ(volume.wrappedValue(), 0);
    EXPECT_EQ(Clamping<int>(5, { 0, 10 }), Clamping<int>(5, { 0, 100 }));  // by value only
    EXPECT_EQ(std::hash<Clamping<int>> {}(Clamping<int>(5, { 0, 10 })), std::hash<Clamping<int>> {}(Clamping<int>(5, { 0, 100 })));
    EXPECT_DEATH(Clamping<int>(11, { 0, 10 }), "outside its range");
    EXPECT_EQ(DebugOverridable<int> { 3 }.wrappedValue, 3);
}

TEST(CodableColor, RoundTripsThroughItsArchive)
{
    for (const auto color : { platform::UIColor(1, 0.5, 0.25, 0.8), platform::UIColor::white(), platform::UIColor::clear(),
             platform::UIColor(0.1 + 0.2, 0.3, 1.0 / 3.0, 1) }) {
        const CodableColor wrapped { color };
        const auto json = nlohmann::json(wrapped);
        ASSERT_TRUE(json.is_array() && json.size() == 1 && json[0].is_string()) << json.dump();
        const auto decoded = decodeJSON<CodableColor>(encodeJSON(wrapped));
        EXPECT_EQ(decoded, wrapped) << json.dump();
        EXPECT_EQ(std::hash<CodableColor> {}(decoded), std::hash<CodableColor> {}(wrapped));
    }
}

TEST(CodableColor, GarbageDecodesToAnError)
{
    const std::string archive = nlohmann::json(CodableColor { platform::UIColor::red() })[0].get<std::string>();
    platform::Data truncated = platform::base64Decoded(archive);
    truncated.pop_back();
    platform::Data wrongMagic = platform::base64Decoded(archive);
    wrongMagic[0] = 'X';
    platform::Data notAColour = platform::base64Decoded(archive);
    for (std::size_t index = 6; index < 14; ++index)
        notAColour[index] = 0xFF; // a NaN red
    const nlohmann::json cases[] = {
        nlohmann::json::array(),
        nlohmann::json::array({ archive, archive }),
        nlohmann::json::object({ { "color", archive } }),
        nlohmann::json::array({ 42 }),
        nlohmann::json::array({ "not base64!" }),
        nlohmann::json::array({ platform::base64Encoded(truncated) }),
        nlohmann::json::array({ platform::base64Encoded(wrongMagic) }),
        nlohmann::json::array({ platform::base64Encoded(notAColour) }),
    };
    for (const auto& json : cases)
        EXPECT_ANY_THROW(json.get<CodableColor>()) << json.dump();
}
