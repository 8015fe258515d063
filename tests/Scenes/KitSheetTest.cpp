#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/View/ErrorView.hpp"
#include "Sources/Common/View/LoadingView.hpp"
#include "Sources/Common/View/RewardOptionsView.hpp"
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

// The kit's views on three phone screens, side by side, written to
// snapshots/kit_views.png for review: a normal popup with media, icon, texts and reward
// options over a screen; the loading overlay; the error view above link and switch rows.
TEST(KitSheetTest, DrawsTheKitsViewsForReview)
{
    HeadlessUI ui;
    std::vector<CGImage> screens;

    // A popup over a plain screen, after its transition.
    auto root = BaseViewController::create(Background::color(UIColor(0.55, 0.75, 0.9, 1)));
    ui.window().setRootViewController(root);
    ui.loop().runUntilIdle();
    auto options = RewardOptionsView::create("next level");
    auto popup = ContentPopup::create({ .media = ImageAsset { "yellow_pencil" }.image(),
                                          .mediaOffset = -60,
                                          .icon = ImageAsset { "close_icon" }.image(),
                                          .action = ContentPopup::ViewAction { options, 160 },
                                          .title = "Well done!",
                                          .message = "The answer was a pencil. Ready for the next riddle?" },
        { .closable = true, .autoDismissable = true }, nullptr);
    root->present(popup, true);
    ui.advance(1);
    ASSERT_EQ(root->presentedViewController(), popup);
    screens.push_back(*ui.screen().snapshot());
    // The card lies where its size puts it and shows its parts.
    const CGRect card = popup->canvasView()->convertRectTo(popup->canvasView()->bounds(), nullptr);
    EXPECT_EQ(describe(card), describe(CGRect::fromXYWH(36, 197, 318, 450)));
    const auto shot = screens.back();
    EXPECT_TRUE(pixels::isInk(shot.pixel(static_cast<int>(2 * (card.midX())), static_cast<int>(2 * card.minY() + 3))))
        << "the paper's ink outline along the top";
    root->dismiss(false);
    ui.advance(1);

    // The loading overlay over the same screen.
    auto overlay = LoadingView::create(ui.window().bounds());
    ui.window().addSubview(overlay);
    ui.advance(0.4);
    screens.push_back(*ui.screen().snapshot());
    overlay->removeFromSuperview();
    // The screen dimmed to half its colour, the clock drawn in the middle.
    const std::uint32_t dimmed = screens.back().pixel(4, 4);
    EXPECT_NEAR(pixels::blue(dimmed), 0.9 * 255 / 2, 3) << "the dimmed corner";
    EXPECT_TRUE(pixels::anyIn(screens.back(), CGRect::fromXYWH(195 - 27.5, 422 - 27.5, 55, 55), 2,
        [dimmed](std::uint32_t argb) { return argb != dimmed; }))
        << "the clock";

    // The error view and the rows on a white screen.
    root->setBackground(Background::color(UIColor::white()));
    auto error = ErrorView::create(std::nullopt, "Something went wrong while loading.", UIColor::black(), [] { });
    error->setFrame(CGRect::fromXYWH(0, 60, 390, 360));
    root->view()->addSubview(error);
    auto link = ExpandCollectionViewCell::create(CGRect::fromXYWH(0, 460, 390, 60));
    link->setIcon(ImageAsset { "play_icon" }.image());
    link->setTitle("Rate the game");
    std::vector<std::shared_ptr<IconCollectionViewCell>> rows { link };
    for (const bool on : { true, false }) {
        auto row = SwitchCollectionViewCell::create(CGRect::fromXYWH(0, on ? 530 : 600, 390, 60));
        row->setIcon(ImageAsset { "checkmark" }.image());
        row->setTitle(on ? "Music" : "Vibration");
        row->switcher()->setOn(on);
        rows.push_back(row);
    }
    for (const auto& row : rows)
        root->view()->addSubview(row);
    ui.window().layoutIfNeeded();
    screens.push_back(*ui.screen().snapshot());
    // The error view's text and each row's icon and title are drawn where they lie.
    EXPECT_TRUE(pixels::anyIn(screens.back(), error->frame(), 2, pixels::isInk)) << "the error view";
    for (const auto& row : rows) {
        const auto& title = row->titleLabel();
        EXPECT_TRUE(pixels::anyIn(screens.back(), title->convertRectTo(title->bounds(), nullptr), 2, pixels::isInk)) << *row->title();
        const auto& icon = row->iconView();
        EXPECT_TRUE(pixels::anyIn(screens.back(), icon->convertRectTo(icon->bounds(), nullptr), 2, pixels::isInk)) << *row->title();
    }

    ASSERT_TRUE(writeSnapshot(sideBySide(screens, 16), "kit_views.png"));
}
