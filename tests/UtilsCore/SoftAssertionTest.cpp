#include "UtilsCore/Sources/SoftAssertion.hpp"

#include "UtilsCore/Sources/Environment.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

TEST(SoftAssertion, PassingConditionComputesNothing)
{
    ScopedErrorTracker tracker;
    bool titleComputed = false;
    bool messageComputed = false;
    softAssert([] { return true; },
        [&] { titleComputed = true; return std::string("title"); },
        [&] { messageComputed = true; return std::optional<std::string>("message"); });
    EXPECT_FALSE(titleComputed);
    EXPECT_FALSE(messageComputed);
    EXPECT_EQ(tracker->count(), 0u);
}

TEST(SoftAssertion, FailureBuildsTheErrorTheTrackerReliesOn)
{
    ScopedErrorTracker tracker;
    const auto line = std::source_location::current().line() + 1;
    softAssert(false, "nan doodle box value", "box was nan");
    ASSERT_EQ(tracker->count(), 1u);
    const auto error = tracker->errors().front();
    EXPECT_EQ(error.domain(), "[Assertion]: Nan Doodle Box Value");
    EXPECT_EQ(error.code(), 1);
    EXPECT_EQ(error.userInfo().size(), 3u);
    EXPECT_EQ(error.userInfo().at("message"), "box was nan");
    EXPECT_EQ(error.userInfo().at("line"), std::to_string(line));
    // Named from the top of the source tree, never by the build machine's path.
    EXPECT_EQ(error.userInfo().at("file"), "tests/UtilsCore/SoftAssertionTest.cpp");
}

TEST(SoftAssertion, TitlesAndMessages)
{
    struct Case {
        const char* title;
        std::optional<std::string> message;
        const char* domain;
        const char* expectedMessage;
    };
    const Case cases[] = {
        // An appended value is capitalised too.
        { "unknown doodle label: ice cream", std::nullopt, "[Assertion]: Unknown Doodle Label: Ice Cream",
            "[Assertion]: Unknown Doodle Label: Ice Cream" },
        // Capitals inside a word are lowered.
        { "Failed to select tab at index", "3", "[Assertion]: Failed To Select Tab At Index", "3" },
        // An empty message stays empty; only an absent one falls back to the domain.
        { "mod should be zero", "", "[Assertion]: Mod Should Be Zero", "" },
        { "ÉCOLE été", std::nullopt, "[Assertion]: École Été", "[Assertion]: École Été" },
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        softAssertionFailure(c.title, c.message);
        ASSERT_EQ(tracker->count(), 1u) << c.title;
        EXPECT_EQ(tracker->errors()[0].domain(), c.domain);
        EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), c.expectedMessage);
    }
}

TEST(SoftAssertion, NoThrowReportsAndSwallows)
{
    ScopedErrorTracker tracker;
    int runs = 0;
    softAssertNoThrow([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tracker->count(), 0u);

    softAssertNoThrow([] { throw std::runtime_error("monitor failed"); });
    softAssertNoThrow("reachability", [] { throw platform::Error("Net", 3); });
    ASSERT_EQ(tracker->count(), 2u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Error Caught");
    EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), "monitor failed");
    EXPECT_EQ(tracker->errors()[1].domain(), "[Assertion]: Reachability");
    EXPECT_EQ(tracker->errors()[1].userInfo().at("message"), "The operation couldn't be completed. (Net error 3.)");
}

TEST(SoftAssertion, WithoutTrackerEveryFormReturns)
{
    auto previous = Environment::errorTracker();
    Environment::setErrorTracker(nullptr);
    softAssert(false, "dropped");
    softAssertionFailure("dropped", "too");
    softAssertNoThrow([] { throw std::runtime_error("dropped"); });
    Environment::setErrorTracker(previous);
    SUCCEED();
}

TEST(SoftAssertion, ReportsFromManyThreadsWhileTrackerChanges)
{
    ScopedErrorTracker tracker;
    const auto reportFromFourThreads = [] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < 200; ++i)
                    softAssertionFailure("threaded");
            });
        return threads;
    };

    // With the tracker held steady, every report from every thread arrives.
    for (auto& thread : reportFromFourThreads())
        thread.join();
    EXPECT_EQ(tracker->count(), 800u);

    // While the tracker is taken away and put back, reports go to whichever is installed
    // at the moment; none crashes, none arrives twice.
    tracker->clear();
    auto recorder = Environment::errorTracker();
    auto threads = reportFromFourThreads();
    for (int i = 0; i < 200; ++i) {
        Environment::setErrorTracker(nullptr);
        Environment::setErrorTracker(recorder);
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_LE(tracker->count(), 800u);
}
