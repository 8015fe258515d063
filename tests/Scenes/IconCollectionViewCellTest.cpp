/*
 * Builds settings rows in a headless UI and checks three things: where the icon, title and arrow
 * land, what reuse clears, and how a press changes the row's opacity. Each test makes its own
 * HeadlessUI before its row. Frames are read only after a layout pass, while the reuse and
 * highlight tests read the state straight after the call.
 */
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(IconCollectionViewCellTest, LaysOutTheIconColumnAndTheTitle)
{
    HeadlessUI ui;
    auto row = ExpandCollectionViewCell::create(CGRect::fromXYWH(0, 0, 390, 60));
    ui.window().addSubview(row);
    row->setIcon(pixels::solidImage(24, 24, 0xFF'00'00'00));
    row->setTitle("Music");
    ui.window().layoutIfNeeded();

    EXPECT_EQ(row->contentView()->backgroundColor(), UIColor::clear());
    EXPECT_EQ(describe(row->iconView()->frame()), describe(CGRect::fromXYWH(0, 0, 60, 60)));
    EXPECT_EQ(row->iconView()->contentMode(), UIViewContentMode::center);
    // The title starts where the icon column ends, at 60, and runs to 310 of the row's 390; the
    // arrow's right edge at 375 leaves 15 points free.
    EXPECT_EQ(describe(row->titleLabel()->frame()), describe(CGRect::fromXYWH(60, 0, 250, 60)));
    EXPECT_EQ(row->titleLabel()->text(), "Music");
    EXPECT_EQ(row->titleLabel()->font(), UIFont::systemFont(18, UIFontWeight::semibold()));
    EXPECT_EQ(row->arrowView()->frame().maxX(), 375);
    EXPECT_EQ(row->arrowView()->frame().midY(), 30);
    EXPECT_EQ(row->arrowView()->image(), ImageAsset { "right_arrow_icon" }.image());
}

TEST(IconCollectionViewCellTest, AReusedRowShowsNothingStale)
{
    HeadlessUI ui;
    auto row = IconCollectionViewCell::create(CGRect::fromXYWH(0, 0, 390, 60));
    row->setIcon(pixels::solidImage(4, 4, 0xFF'00'00'00));
    row->setTitle("Effects");
    row->prepareForReuse();
    EXPECT_FALSE(row->icon());
    EXPECT_FALSE(row->iconView()->image());
    // No text at all, which differs from an empty one.
    EXPECT_EQ(row->titleLabel()->text(), std::nullopt);
}

TEST(IconCollectionViewCellTest, ALinkRowDimsWhilePressed)
{
    HeadlessUI ui;
    auto row = ExpandCollectionViewCell::create(CGRect::fromXYWH(0, 0, 390, 60));
    row->setHighlighted(true);
    EXPECT_EQ(row->contentView()->alpha(), 0.75);
    row->setHighlighted(false);
    EXPECT_EQ(row->contentView()->alpha(), 1.0);
}
