#include "platform/rx/BehaviorRelay.hpp"
#include "platform/rx/Driver.hpp"
#include "platform/rx/NotificationCenter+Rx.hpp"
#include "platform/rx/PublishRelay.hpp"

#include "tests/platform/rx/Recorder.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>
#include <thread>

using namespace platform;

TEST(ObserveOnMain, RunsAtOnceOnTheMainThreadUnlessNested)
{
    VirtualMainLoop main;
    PublishRelay<int> source;
    std::vector<std::string> log;
    auto outer = source.asObservable().observeOnMain().subscribe([&](const int& v) {
        log.push_back("outer " + std::to_string(v));
        if (v == 1)
            source.accept(2);  // published from inside a main-scheduler delivery
        log.push_back("outer done " + std::to_string(v));
    });
    source.accept(1);
    // The nested delivery waits for a later turn instead of running inside the first.
    EXPECT_EQ(log, (std::vector<std::string> { "outer 1", "outer done 1" }));
    main.runUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string> { "outer 1", "outer done 1", "outer 2", "outer done 2" }));

    // Once nothing waits, delivery is immediate again.
    source.accept(3);
    EXPECT_EQ(log.back(), "outer done 3");
}

TEST(ObserveOnMain, ValuesFromOtherThreadsArriveOnTheMainLoopInOrder)
{
    VirtualMainLoop main;
    PublishRelay<int> source;
    std::vector<int> seen;
    std::vector<bool> onMain;
    auto subscription = source.asObservable().observeOnMain().subscribe([&](const int& v) {
        seen.push_back(v);
        onMain.push_back(RunLoop::isMainThread());
    });
    std::thread worker([&] {
        for (int v = 1; v <= 3; ++v)
            source.accept(v);
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    source.accept(4);  // queued behind the waiting ones, so the order holds
    main.runUntilIdle();
    EXPECT_EQ(seen, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(onMain, (std::vector<bool>(4, true)));
}

TEST(ObserveOnMain, DisposalDropsPendingDeliveries)
{
    VirtualMainLoop main;
    PublishRelay<int> source;
    std::vector<int> seen;
    auto subscription = source.asObservable().observeOnMain().subscribe([&](const int& v) { seen.push_back(v); });
    std::thread([&] { source.accept(1); }).join();
    subscription.cancel();
    main.runUntilIdle();
    EXPECT_TRUE(seen.empty());
}

TEST(Debounce, PassesTheNewestValueAfterAQuietPeriod)
{
    VirtualMainLoop main;
    PublishRelay<int> source;
    std::vector<std::pair<int, double>> seen;
    auto subscription = source.asObservable().debounce(1.0).subscribe(
        [&](const int& v) { seen.emplace_back(v, main.elapsed()); });

    source.accept(1);
    main.advance(0.5);
    source.accept(2);  // within the period: replaces 1
    main.loop().setCurrentMode(RunLoop::Mode::tracking);  // also while the user scrolls
    main.advance(0.999);
    EXPECT_TRUE(seen.empty());
    main.advance(0.001);
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>> { { 2, 1.5 } }));

    source.accept(3);
    subscription.cancel();  // a pending value dies with its subscription
    main.advance(5);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Debounce, TheEndDeliversAWaitingValueAndAnErrorDropsIt)
{
    VirtualMainLoop main;
    std::vector<int> seen;
    auto completing = Observable<int>::create([](const Observer<int>& observer) {
        observer.next(1);
        observer.next(2);
        observer.completed();
        return Disposable();
    });
    Recorder<int> ended(completing.debounce(1.0));
    EXPECT_EQ(ended.values, std::vector<int> { 2 });
    EXPECT_EQ(ended.completions, 1);

    auto failing = Observable<int>::error(failure("x")).startWith(1);
    Recorder<int> failed(failing.debounce(1.0));
    main.advance(2);
    EXPECT_TRUE(failed.values.empty());
    EXPECT_EQ(failed.errors.size(), 1u);
}

TEST(Driver, DeliversOnMainSharesOneSubscriptionAndReplaysTheLatest)
{
    VirtualMainLoop main;
    BehaviorRelay<std::string> stored("disagreed");
    int subscriptions = 0;
    auto counted = Observable<std::string>::create([&](const Observer<std::string>& observer) {
        ++subscriptions;
        return stored.asObservable().subscribe(observer);
    });
    Driver<std::string> status = counted.asDriver("disagreed");

    std::vector<std::string> first;
    auto a = status.drive([&](const std::string& s) { first.push_back(s); });
    EXPECT_EQ(first, std::vector<std::string> { "disagreed" });  // at once on the main thread
    stored.accept("agreed");
    std::vector<std::string> second;
    auto b = status.drive([&](const std::string& s) { second.push_back(s); });
    EXPECT_EQ(second, std::vector<std::string> { "agreed" });  // the latest, replayed
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(first, (std::vector<std::string> { "disagreed", "agreed" }));

    // From another thread, values arrive on the main loop.
    std::thread([&] { stored.accept("disagreed"); }).join();
    EXPECT_EQ(first.size(), 2u);
    main.runUntilIdle();
    EXPECT_EQ(first.back(), "disagreed");
    EXPECT_EQ(second.back(), "disagreed");

    // When everyone has left, the next observer starts afresh.
    a.cancel();
    b.cancel();
    auto c = status.drive([](const std::string&) { });
    EXPECT_EQ(subscriptions, 2);
}

TEST(Driver, NeverFails)
{
    VirtualMainLoop main;
    PublishRelay<int> source;
    auto failing = Observable<int>::create([&](const Observer<int>& observer) {
        return source.asObservable().map([](const int& v) {
            if (v < 0)
                throw std::runtime_error("undecodable");
            return v;
        }).subscribe(observer);
    });
    Recorder<int> recorder(failing.asDriver(0).asObservable());
    source.accept(4);
    source.accept(-1);
    source.accept(5);
    EXPECT_EQ(recorder.values, (std::vector<int> { 4, 0 }));
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_EQ(recorder.completions, 1);

    BehaviorRelay<int> target(0);
    auto offers = Driver<int>::just(1).drive(target);
    EXPECT_EQ(target.value(), 1);
}

TEST(Notifications, AsAStream)
{
    NotificationCenter center;
    Recorder<Notification> recorder(notifications(center, "active"));
    center.post("active");
    center.post("background");
    recorder.subscription.cancel();
    center.post("active");
    EXPECT_EQ(recorder.values.size(), 1u);
}
