#include "platform/rx/BehaviorRelay.hpp"
#include "platform/rx/Observable+Combining.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/PublishRelay.hpp"

#include "tests/platform/rx/Recorder.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(Operators, TransformAndFilter)
{
    PublishRelay<int> source;
    auto stream = source.asObservable();
    Recorder<std::string> mapped(stream.map([](const int& v) { return std::to_string(v * 2); }));
    Recorder<int> evens(stream.filter([](const int& v) { return v % 2 == 0; }));
    Recorder<int> distinct(stream.distinctUntilChanged());
    Recorder<int> skipped(stream.skip(2));
    Recorder<int> started(stream.startWith(0));
    for (int v : { 1, 1, 2, 2, 1 })
        source.accept(v);
    EXPECT_EQ(mapped.values, (std::vector<std::string> { "2", "2", "4", "4", "2" }));
    EXPECT_EQ(evens.values, (std::vector<int> { 2, 2 }));
    EXPECT_EQ(distinct.values, (std::vector<int> { 1, 2, 1 }));
    EXPECT_EQ(skipped.values, (std::vector<int> { 2, 2, 1 }));
    EXPECT_EQ(started.values, (std::vector<int> { 0, 1, 1, 2, 2, 1 }));
}

TEST(Operators, TakeEndsTheStreamAndItsSubscription)
{
    PublishRelay<int> source;
    bool upstreamDisposed = false;
    auto counted = Observable<int>::create([&](const Observer<int>& observer) {
        return combinedDisposable(source.asObservable().subscribe(observer), Disposable([&] { upstreamDisposed = true; }));
    });
    Recorder<int> two(counted.take(2));
    source.accept(1);
    EXPECT_FALSE(upstreamDisposed);
    source.accept(2);
    source.accept(3);
    EXPECT_EQ(two.values, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(two.completions, 1);
    EXPECT_TRUE(upstreamDisposed);

    Recorder<int> none(Observable<int>::just(5).take(0));
    EXPECT_TRUE(none.values.empty());
    EXPECT_EQ(none.completions, 1);
}

TEST(Operators, NothingArrivesAfterTheEndOrAfterDisposal)
{
    auto unruly = Observable<int>::create([](const Observer<int>& observer) {
        observer.next(1);
        observer.completed();
        observer.next(2);  // a broken source: ignored
        observer.error(failure("late"));
        return Disposable();
    });
    Recorder<int> recorder(unruly);
    EXPECT_EQ(recorder.values, std::vector<int> { 1 });
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_TRUE(recorder.errors.empty());

    // A subscriber that disposes itself from inside its callback hears nothing more.
    PublishRelay<int> source;
    std::vector<int> seen;
    Disposable self;
    self = source.asObservable().subscribe([&](const int& v) {
        seen.push_back(v);
        self.cancel();
    });
    source.accept(1);
    source.accept(2);
    EXPECT_EQ(seen, std::vector<int> { 1 });
}

TEST(Operators, ErrorsAndFallbacks)
{
    Recorder<int> thrown(Observable<int>::just(1).map([](const int&) -> int { throw std::runtime_error("bad map"); }));
    EXPECT_EQ(thrown.errors, std::vector<std::string> { "bad map" });

    Recorder<int> caught(Observable<int>::error(failure("decode")).startWith(3).catchAndReturn(0));
    EXPECT_EQ(caught.values, (std::vector<int> { 3, 0 }));
    EXPECT_EQ(caught.completions, 1);
    EXPECT_TRUE(caught.errors.empty());
}

TEST(Operators, MergeAndCombineLatest)
{
    PublishRelay<int> a;
    PublishRelay<int> b;
    Recorder<int> merged(merge<int>({ a.asObservable(), b.asObservable() }));
    BehaviorRelay<bool> flag(true);
    Recorder<std::string> combined(combineLatest(a.asObservable(), flag.asObservable(),
        [](const int& v, const bool& on) { return std::to_string(v) + (on ? "+" : "-"); }));
    a.accept(1);
    b.accept(2);
    flag.accept(false);
    a.accept(3);
    EXPECT_EQ(merged.values, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(combined.values, (std::vector<std::string> { "1+", "1-", "3-" }));

    Recorder<int> bothEnd(merge<int>({ Observable<int>::just(1), Observable<int>::just(2) }));
    EXPECT_EQ(bothEnd.values, (std::vector<int> { 1, 2 }));
    EXPECT_EQ(bothEnd.completions, 1);
    Recorder<int> silentEnd(combineLatest(Observable<int>::empty(), Observable<int>::never(),
        [](const int& x, const int& y) { return x + y; }));
    EXPECT_EQ(silentEnd.completions, 1);
}

TEST(Operators, DebugWritesEveryEventInDevelopmentBuilds)
{
    std::vector<std::string> lines;
    setRxDebugSink([&](const std::string& line) { lines.push_back(line); });
    {
        Recorder<std::string> recorder(Observable<std::string>::just("agreed").debug("Consent"));
        EXPECT_EQ(recorder.values, std::vector<std::string> { "agreed" });
    }
    setRxDebugSink(nullptr);
#ifdef RIDDLES_DEBUG_BUILD
    ASSERT_EQ(lines.size(), 4u);
    const char* expected[] = { "Consent -> subscribed", "Consent -> Event next(agreed)", "Consent -> Event completed",
        "Consent -> isDisposed" };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(": "), std::string::npos);  // time-stamped
        EXPECT_TRUE(lines[i].ends_with(expected[i])) << lines[i];
    }
#else
    EXPECT_TRUE(lines.empty());
#endif
}
