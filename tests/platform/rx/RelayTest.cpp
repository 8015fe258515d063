#include "platform/rx/BehaviorRelay.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/ObservableProperty.hpp"
#include "platform/rx/PublishRelay.hpp"

#include "tests/platform/rx/Recorder.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(BehaviorRelay, CurrentValueFirstThenEveryAcceptedValue)
{
    BehaviorRelay<int> hints(1);
    Recorder<int> early(hints.asObservable());
    hints.accept(2);
    BehaviorRelay<int> copy = hints;  // a handle: the same relay
    copy.accept(2);
    Recorder<int> late(hints.asObservable());
    EXPECT_EQ(early.values, (std::vector<int> { 1, 2, 2 }));
    EXPECT_EQ(late.values, (std::vector<int> { 2 }));
    EXPECT_EQ(hints.value(), 2);

    early.subscription.cancel();
    hints.accept(3);
    EXPECT_EQ(early.values.size(), 3u);
    EXPECT_EQ(late.values, (std::vector<int> { 2, 3 }));
    EXPECT_EQ(early.completions + late.completions, 0);
}

TEST(PublishRelay, OnlyLaterValuesReachASubscriber)
{
    PublishRelay<std::string> events;
    events.accept("before");
    Recorder<std::string> recorder(events.asObservable());
    events.accept("after");
    EXPECT_EQ(recorder.values, (std::vector<std::string> { "after" }));
}

TEST(DisposeBag, EndsItsSubscriptionsWhenItDiesOrIsReplaced)
{
    PublishRelay<int> relay;
    std::vector<int> seen;
    auto bag = std::make_unique<DisposeBag>();
    bag->insert(relay.asObservable().subscribe([&](const int& v) { seen.push_back(v); }));
    *bag += relay.asObservable().subscribe([&](const int& v) { seen.push_back(v * 10); });
    relay.accept(1);
    *bag = DisposeBag();  // a reused cell gets a fresh bag
    relay.accept(2);
    bag->insert(relay.asObservable().subscribe([&](const int& v) { seen.push_back(v * 100); }));
    relay.accept(3);
    bag.reset();
    relay.accept(4);
    EXPECT_EQ(seen, (std::vector<int> { 1, 10, 300 }));
}

TEST(ObservableProperty, ReadsAssignsAndPublishesSynchronously)
{
    struct Sketch {
        std::vector<int> strokes;
        bool operator==(const Sketch&) const = default;
    };
    ObservableProperty<Sketch> state(Sketch {});
    std::vector<std::size_t> seen;
    auto subscription = state.projectedValue().asObservable().subscribe(
        [&](const Sketch& sketch) { seen.push_back(sketch.strokes.size()); });
    EXPECT_EQ(seen, std::vector<std::size_t> { 0 });  // the current value first

    state = Sketch { { 1 } };
    EXPECT_EQ(seen.size(), 2u);  // before the assignment returns
    state.mutate([](Sketch& sketch) { sketch.strokes.push_back(2); });
    EXPECT_EQ(seen, (std::vector<std::size_t> { 0, 1, 2 }));
    EXPECT_EQ(state.value().strokes, (std::vector<int> { 1, 2 }));

    // Values bound into the projected value are assigned to the property.
    PublishRelay<int> source;
    ObservableProperty<int> level(0);
    auto binding = source.asObservable().bind(level.projectedValue());
    source.accept(4);
    EXPECT_EQ(level.value(), 4);
}

TEST(Binding, FeedsRelaysPropertiesAndClosuresAndReportsErrors)
{
    ScopedErrorTracker tracker;
    PublishRelay<int> source;
    BehaviorRelay<int> target(0);
    ObservableProperty<int> property(0);
    int lastSeen = 0;
    DisposeBag bag;
    bag += source.asObservable().bind(target);
    bag += source.asObservable().bind(property.projectedValue());
    bag += source.asObservable().bind([&](const int& value) { lastSeen = value; });
    source.accept(7);
    EXPECT_EQ(target.value(), 7);
    EXPECT_EQ(property.value(), 7);
    EXPECT_EQ(lastSeen, 7);

    auto failing = Observable<int>::error(failure("lost connection")).bind(target);
    ASSERT_EQ(tracker->count(), 1u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Binding Error");
    EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), "lost connection");
    EXPECT_EQ(target.value(), 7);
}
