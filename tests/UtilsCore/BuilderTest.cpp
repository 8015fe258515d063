#include "UtilsCore/Sources/Builder.hpp"
#include "UtilsCore/Sources/Withable.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Item : Builder<Item>, Withable<Item> {
    std::string id;
    int count = 0;
};

struct Screen {
    std::string title;
};

} // namespace

TEST(Builder, SetReturnsAChangedCopyForValues)
{
    const Item original;
    const Item changed = original.set(&Item::id, std::string("7"));
    EXPECT_EQ(changed.id, "7");
    EXPECT_EQ(original.id, "");

    const Item configured = original.with([](Item& item) { item.count = 3; });
    EXPECT_EQ(configured.count, 3);
    EXPECT_EQ(original.count, 0);
}

TEST(Builder, IdentityObjectsAreChangedInPlace)
{
    auto screen = std::make_shared<Screen>();
    auto same = set(screen, &Screen::title, std::string("Levels"));
    EXPECT_EQ(same, screen);
    EXPECT_EQ(screen->title, "Levels");
    auto again = with(screen, [](Screen& s) { s.title += "!"; });
    EXPECT_EQ(again, screen);
    EXPECT_EQ(screen->title, "Levels!");
}
