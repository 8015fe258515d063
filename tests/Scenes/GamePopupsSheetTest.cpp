#include "Sources/Scenes/Game/GamePopups.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Generated/Strings.hpp"
#include "tests/Scenes/PopupFixture.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;

// The game's popups on phone screens, side by side, written to snapshots/game_popups.png
// for review: skip, no hints, hint, and the win popup under its confetti; and their
// pictures beside the kit's pencil and close icon in snapshots/popup_pictures.png.
TEST(GamePopupsSheetTest, DrawsThePopupsForReview)
{
    HeadlessUI ui;
    auto root = BaseViewController::create(Background::color(UIColor(0.55, 0.75, 0.9, 1)));
    ui.window().setRootViewController(root);
    ui.loop().runUntilIdle();

    std::vector<CGImage> screens;
    struct Row {
        std::function<void()> present;
        // The card's title, or any of these.
        std::vector<std::string> titles;
    };
    const std::vector<Row> popups {
        { [&] { EXPECT_TRUE(presentSkipPopup(root, nullptr)); }, { Strings::Project::skipLevel() } },
        { [&] { EXPECT_TRUE(presentNoHintsPopup(root, nullptr)); }, { Strings::Project::popupNoHints() } },
        { [&] { EXPECT_TRUE(presentHintPopup(doodleAnswer(Doodle::ice_cream), root)); }, { Strings::Project::theAnswerIs() } },
        { [&] { root->present(GameWinViewController::create(), true); }, GameWinViewController::compliments() },
    };
    for (const auto& row : popups) {
        SCOPED_TRACE(row.titles.front());
        row.present();
        ui.advance(1.5);
        const auto presented = root->presentedViewController();
        ASSERT_NE(presented, nullptr);
        screens.push_back(*ui.screen().snapshot());
        // The card's paper is drawn where the normal size puts it.
        EXPECT_TRUE(pixels::isInk(screens.back().pixel(2 * 195, 2 * 197 + 3)));
        // It is this popup's card, with its title written on it.
        auto card = std::dynamic_pointer_cast<ContentPopup>(presented);
        if (auto win = std::dynamic_pointer_cast<GameWinViewController>(presented))
            card = win->popup();
        ASSERT_NE(card, nullptr);
        const auto& title = *card->titleLabel();
        EXPECT_THAT(row.titles, testing::Contains(title.text().value_or("")));
        const CGRect titleFrame = title.convertRectTo(title.bounds(), nullptr);
        EXPECT_TRUE(pixels::anyIn(screens.back(), titleFrame, 2, pixels::isInk)) << "the title's ink";
        root->dismiss(false);
        ui.advance(1);
    }
    ASSERT_TRUE(writeSnapshot(sideBySide(screens, 16), "game_popups.png"));

    std::vector<CGImage> pictures;
    for (const char* name : { "yellow_pencil", "close_icon", "skip_popup_image", "no_hints_popup_image", "hint_popup_image",
             "win_popup_image", "skip_popup_doodles", "no_hints_popup_doodles", "hint_popup_doodles", "win_popup_doodles" }) {
        const auto image = ImageAsset { name }.image();
        // Drawn, not only sized: some of the picture is ink.
        EXPECT_FALSE(pixels::bounds(image.cgImage(), pixels::isInk).isNull()) << name;
        pictures.push_back(image.cgImage());
    }
    ASSERT_TRUE(writeSnapshot(sideBySide(pictures, 12, 0xFF'FF'FA'F0), "popup_pictures.png"));
}
