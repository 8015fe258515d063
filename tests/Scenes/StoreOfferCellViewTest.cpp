/*
 * Checks a store offer row by itself, placed in a headless window, laid out, then measured and
 * tapped. `RowFixture` owns the window and a row for one hint, and its `frameOf` measures subviews
 * in the row's own coordinates. A change of price or the start of loading is followed by another
 * layout pass before frames are read.
 */
#include "Sources/Scenes/Store/StoreOfferCellView.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// A row as the store lays it out: the canvas's inner width (a 390-point phone) by one
// offer's height, in a window.
struct RowFixture {
    RowFixture()
    {
        row->setFrame(CGRect::fromXYWH(10, 100, 285, 65));
        ui.window().addSubview(row);
        // Lays the row out at once, since the tests read frames without running the loop.
        ui.window().layoutIfNeeded();
    }
    // Converting to the row takes its offset of (10, 100) out of the numbers, so a subview at the
    // left edge starts at 0.
    CGRect frameOf(const UIView& view) const { return view.convertRectTo(view.bounds(), row.get()); }

    HeadlessUI ui;
    // Declared after `ui`, so the headless UI exists before the row is made.
    std::shared_ptr<StoreOfferCellView> row = StoreOfferCellView::create(StoreOffer::freeHints(1));
};

} // namespace

TEST(StoreOfferCellViewTest, LinesUpIconAmountPriceAndAGreenPlayButton)
{
    RowFixture fixture;
    auto& row = *fixture.row;
    // Set before the layout pass because the price's width, and with it the room left for the
    // amount, depends on the text.
    row.setPrice("Free");
    fixture.ui.window().layoutIfNeeded();

    EXPECT_EQ(row.valueLabel()->text(), "x 1");
    EXPECT_EQ(row.valueLabel()->font(), BundledFont::schoolbellRegular().font(18));
    EXPECT_EQ(row.priceLabel()->text(), "Free");
    EXPECT_EQ(row.priceLabel()->font(), UIFont::systemFont(15, UIFontWeight::medium()));
    EXPECT_EQ(row.iconView()->image(), ImageAsset { "hint_store_icon" }.image());
    EXPECT_EQ(row.button()->image(UIControl::State::normal), ImageAsset { "play_icon" }.image());
    EXPECT_EQ(row.button()->backgroundImage(UIControl::State::normal), ImageAsset { "small_green_button" }.image());

    // Icon at its own size on the left, the button 66 × 35 on the right, both centred on
    // the row; the amount takes the free width and the price sits just before the button.
    const CGRect icon = fixture.frameOf(*row.iconView());
    const CGRect value = fixture.frameOf(*row.valueLabel());
    const CGRect price = fixture.frameOf(*row.priceLabel());
    const CGRect button = fixture.frameOf(*row.button());
    EXPECT_EQ(describe(icon.size), describe(ImageAsset { "hint_store_icon" }.image().size()));
    EXPECT_EQ(icon.minX(), 0);
    // Flush right, x is 285 - 66 = 219; centred in the height, y is (65 - 35) / 2 = 15.
    EXPECT_EQ(describe(button), describe(CGRect::fromXYWH(285 - 66, 15, 66, 35)));
    EXPECT_EQ(icon.midY(), 32.5);
    EXPECT_EQ(value.minX(), icon.maxX() + 10);
    EXPECT_EQ(price.maxX(), button.minX() - 10);
    // With both 10-point gaps fixed, the amount has to fill what lies between the icon and the
    // price.
    EXPECT_EQ(value.maxX() + 10, price.minX());
    EXPECT_GT(value.width(), price.width()) << "the amount takes the free width";
}

TEST(StoreOfferCellViewTest, TheSpinnerTurnsLeftOfTheButtonOnlyWhileLoading)
{
    RowFixture fixture;
    auto& row = *fixture.row;
    EXPECT_FALSE(row.isLoading());
    EXPECT_FALSE(row.loader()->isAnimating());
    EXPECT_TRUE(row.loader()->isHidden());

    row.setLoading(true);
    fixture.ui.window().layoutIfNeeded();
    EXPECT_TRUE(row.loader()->isAnimating());
    EXPECT_FALSE(row.loader()->isHidden());
    const CGRect loader = fixture.frameOf(*row.loader());
    const CGRect button = fixture.frameOf(*row.button());
    // The spinner ends 10 points before the button, the same edge where the price ends in the
    // layout test. No price is set here.
    EXPECT_EQ(loader.maxX(), button.minX() - 10);
    EXPECT_EQ(loader.midY(), button.midY());

    row.setLoading(false);
    EXPECT_FALSE(row.loader()->isAnimating());
    EXPECT_TRUE(row.loader()->isHidden());
}

TEST(StoreOfferCellViewTest, ATapOnTheButtonRunsTheActionWithTheOffer)
{
    RowFixture fixture;
    // A second row below the fixture's own, with 3 hints instead of 1, so the action can only pass
    // the check with this row's offer.
    auto row = StoreOfferCellView::create(StoreOffer::freeHints(3));
    row->setFrame(CGRect::fromXYWH(10, 300, 285, 65));
    fixture.ui.window().addSubview(row);
    fixture.ui.window().layoutIfNeeded();
    EXPECT_EQ(row->valueLabel()->text(), "x 3");

    std::vector<StoreOffer> taken;
    row->action = [&](const StoreOffer& offer) { taken.push_back(offer); };
    // A null target converts to window coordinates, which is where the tap is aimed.
    const CGRect button = row->button()->convertRectTo(row->button()->bounds(), nullptr);
    fixture.ui.screen().tap({ button.midX(), button.midY() });
    // The second tap shows that the action stays in place after it has run once.
    fixture.ui.screen().tap({ button.midX(), button.midY() });
    EXPECT_EQ(taken, (std::vector<StoreOffer> { StoreOffer::freeHints(3), StoreOffer::freeHints(3) }));
}
