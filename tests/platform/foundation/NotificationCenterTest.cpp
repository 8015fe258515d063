#include "platform/foundation/NotificationCenter.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using platform::Cancellable;
using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenter, DeliversByNameAndSenderUntilTheTokenDies)
{
    NotificationCenter center;
    const int sender = 0;
    const int otherSender = 0;
    std::vector<std::string> log;
    auto anySender = center.addObserver("active", nullptr, [&](const Notification& n) {
        log.push_back("any:" + n.name + (n.userInfo.empty() ? "" : ":" + n.userInfo.at("k")));
    });
    auto oneSender = center.addObserver("active", &sender, [&](const Notification&) { log.push_back("one"); });
    auto anyName = center.addObserver("", nullptr, [&](const Notification& n) { log.push_back("all:" + n.name); });

    center.post("active", &sender, { { "k", "v" } });
    center.post("active", &otherSender);
    center.post("background");
    EXPECT_EQ(log, (std::vector<std::string> { "any:active:v", "one", "all:active", "any:active", "all:active",
                       "all:background" }));

    log.clear();
    anySender.cancel();
    { Cancellable dropped = std::move(oneSender); }
    anyName = Cancellable();
    center.post("active", &sender);
    EXPECT_TRUE(log.empty());
}

TEST(NotificationCenter, AnObserverCancelledDuringAPostIsNotCalledAgain)
{
    NotificationCenter center;
    std::vector<std::string> log;
    std::optional<Cancellable> second;
    auto first = center.addObserver("n", nullptr, [&](const Notification&) {
        log.push_back("first");
        second.reset();
    });
    second = center.addObserver("n", nullptr, [&](const Notification&) { log.push_back("second"); });
    center.post("n");
    center.post("n");
    EXPECT_EQ(log, (std::vector<std::string> { "first", "first" }));
}

TEST(NotificationCenter, TokensMayOutliveTheirCentre)
{
    auto center = std::make_unique<NotificationCenter>();
    auto token = center->addObserver("n", nullptr, [](const Notification&) { });
    center.reset();
    token.cancel();
    EXPECT_FALSE(token.isActive());
}
