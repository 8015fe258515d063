#include "UtilsCore/Sources/Extensions/UIKit/UIFont+Extensions.hpp"

#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(UIFontExtensions, ShortcutsAreTheSystemFontAtTheirWeight)
{
    const std::vector<std::pair<UIFont, UIFontWeight>> cases {
        { thin(12), UIFontWeight::thin() },
        { light(12), UIFontWeight::light() },
        { regular(12), UIFontWeight::regular() },
        { medium(12), UIFontWeight::medium() },
        { semibold(12), UIFontWeight::semibold() },
        { bold(12), UIFontWeight::bold() },
        { heavy(12), UIFontWeight::heavy() },
    };
    for (const auto& [font, weight] : cases) {
        EXPECT_EQ(font, UIFont::systemFont(12, weight));
        EXPECT_EQ(font.pointSize(), 12);
    }
    EXPECT_EQ(system(20, UIFontWeight::black()), UIFont::systemFont(20, UIFontWeight::black()));
}
