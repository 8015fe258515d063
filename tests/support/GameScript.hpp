#pragma once

// How a player gets through the game's screens in its 390 × 844 window, for the scripts
// that play the real executable (GameWindow): where the screens put what the player taps,
// how a script sees that a screen has arrived, and what the game stored. Positions are the
// window's points, worked out from the screens' layout rules; the alerts are found on the
// picture, since their height follows their text.

#include "tests/support/GameWindow.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace GameScript {

using namespace std::chrono_literals;

// ---- layout of the 390 × 844 window ----

inline constexpr int windowWidth = 390;
inline constexpr int windowHeight = 844;

// The gallery: a bar of 60 points, then the grid with insets of 10 (top) and 20 (sides),
// two square columns 15 points apart, so each card is (390 − 40 − 15) / 2 = 167.5 points;
// a fresh player's grid is not scrolled (level 1 is the first row).
inline constexpr double galleryCardSide = (windowWidth - 2 * 20 - 15) / 2.0;
inline constexpr WindowPoint levelOneCard { 20 + galleryCardSide / 2, 60 + 10 + galleryCardSide / 2 };
// Level 3 opens the second row, in the first column.
inline constexpr WindowPoint levelThreeCard { levelOneCard.x, levelOneCard.y + galleryCardSide + 15 };

// A level's screen: the banner strip (50) over the game; in the game the bar (75), 5
// points, the expression strip (no height for a picture riddle), 25 points, then the
// canvas down to 10 points above the toolbar (60 high at the bottom), 20 points in from
// each side.
inline constexpr double canvasTop = 50 + 75 + 5 + 25;
inline constexpr double canvasBottom = windowHeight - 60 - 10;
inline constexpr WindowPoint pictureCanvasCentre { windowWidth / 2.0, (canvasTop + canvasBottom) / 2 };
// The bar of a level's screen (its title names the level) and its toolbar.
inline constexpr int gameBarTop = 50;
inline constexpr int gameBarHeight = 75;
inline constexpr int gameToolbarHeight = 60;
// The bar's title ("Level 3"): the middle of its row (40 high, 15 points down), clear of
// the home button on the left and the hint count on the right.
inline constexpr int levelTitleLeft = 90;
inline constexpr int levelTitleTop = gameBarTop + 15;
inline constexpr int levelTitleWidth = windowWidth - 2 * levelTitleLeft;
inline constexpr int levelTitleHeight = 40;

// The win popup: a normal popup, a 318 × 450 paper canvas centred in the window, whose
// content lies inside the paper's margins (1 top, 4 left, 9 bottom, 9 right); the options
// fill the content's lowest 160 points, the action button (139 × 41) ends 11 points above
// their middle.
inline constexpr double popupLeft = (windowWidth - 318) / 2.0 + 4;
inline constexpr double popupRight = (windowWidth + 318) / 2.0 - 9;
inline constexpr double popupContentBottom = (windowHeight + 450) / 2.0 - 9;
inline constexpr WindowPoint winNextButton { (popupLeft + popupRight) / 2, popupContentBottom - 80 - 11 - 41 / 2.0 };
// A popup whose action is one button (the hint popup's "OK"): 139 × 41, ending 45 points
// above the content's bottom. The no-hints popup has the win popup's options: its "Store"
// lies where "Next" does.
inline constexpr WindowPoint popupButton { (popupLeft + popupRight) / 2, popupContentBottom - 45 - 41 / 2.0 };

// The bars: items 20 points in from the sides, centred on the bar's height (the gallery's
// 60, the settings' and the store's 70; a level's bar from 50 to 125).
inline constexpr WindowPoint galleryStoreButton { 40, 30 };
inline constexpr WindowPoint gallerySettingsButton { windowWidth - 40, 30 };
inline constexpr WindowPoint barBackButton { 40, 35 };
inline constexpr WindowPoint gameExitButton { 40, gameBarTop + gameBarHeight / 2.0 };
// The toolbar's three buttons spread over the width less 70 points: skip, hint, erase.
inline constexpr double toolbarMiddle = windowHeight - gameToolbarHeight / 2.0;
inline constexpr WindowPoint skipButton { 35 + 26, toolbarMiddle };
inline constexpr WindowPoint hintButton { windowWidth / 2.0, toolbarMiddle };
inline constexpr WindowPoint eraseButton { windowWidth - 35 - 26, toolbarMiddle };
// An arithmetic level: the expression strip (a quarter of the width) and 5 points above
// the canvas.
inline constexpr double numberCanvasTop = 50 + 75 + 5 + windowWidth * 0.25 + 5;
inline constexpr WindowPoint numberCanvasCentre { windowWidth / 2.0, (numberCanvasTop + canvasBottom) / 2 };
// The settings list: 44-point rows from 75 points down; a switch row's switch on the right.
inline constexpr WindowPoint musicSwitch { windowWidth - 45, 75 + 22 };
inline constexpr WindowPoint rateTheGameRow { windowWidth / 2.0, 75 + 4 * 44 + 22 };

// The house ads' full-screen pages: the close button in the top right corner.
inline constexpr WindowPoint adCloseButton { windowWidth - 38, 38 };

// ---- the in-app browser ----

// "Done" at the bar's left, "Open in Browser" filled across the middle (50 high), the line
// that says why a page did not open under it.
inline constexpr WindowPoint browserDoneButton { 16 + 32, 26 };
inline constexpr WindowPoint browserOpenButton { windowWidth / 2.0, windowHeight / 2.0 + 15 };
inline constexpr int browserFailureLineTop = windowHeight / 2 + 52;
// The white page with its filled button in the game's tint (black).
bool isBrowserScreen(const Screenshot& shot);
// How many clearly red pixels the rectangle holds (a verdict badge, a failure line).
int redPixels(const Screenshot& shot, int x, int y, int width, int height);
// How many dark pixels (ink, writing) it holds.
int darkPixels(const Screenshot& shot, int x, int y, int width, int height);

// ---- alerts ----

// The kit's alert: a card 270 points wide, centred in the window, its buttons 44 points
// high along its bottom (two side by side, otherwise one under the other).
struct AlertCard {
    int top = 0;
    int bottom = 0; // the last row of the card
    bool operator==(const AlertCard&) const = default;
    // The last button (an alert's preferred action comes last: "Continue", "Allow").
    WindowPoint lastButton(bool sideBySide) const;
    // The first of two side-by-side buttons ("Don't Allow").
    WindowPoint firstOfTwoButtons() const;
    // Of buttons one under the other, the one `fromBottom` rows above the last.
    WindowPoint stackedButton(int fromBottom) const;
};
std::optional<AlertCard> findAlertCard(const Screenshot& shot);
// Waits until an alert other than `previous` is on screen and has stopped moving.
std::optional<Screenshot> waitForAlert(const GameWindow& window, std::optional<AlertCard> previous,
    GameWindow::Clock::duration timeout);
// Whether both pictures hold the same level title (the same level's screen): the same
// writing, wherever the bar's row centres it.
bool sameLevelTitle(const Screenshot& shot, const Screenshot& other);
// For pictures taken in turn, a quarter of a second apart: true for the first one of a
// level's screen at rest whose title names another level than `before` (the gallery, or
// the level before). At rest: nothing dims it, no alert is over it, and its bar and
// toolbar are as in the picture before (the canvas may show a looping tutorial), so a
// popup that fades out over the old level is never taken for the new one.
std::function<bool(const Screenshot&)> levelArrival(const Screenshot& before);
// Waits for levelArrival(before).
std::optional<Screenshot> waitForLevelScreen(const GameWindow& window, const Screenshot& before, GameWindow::Clock::duration timeout);
// Whether the four corners of the window are darkened, as under a popup's dimming.
bool cornersDimmed(const Screenshot& shot);
// Waits until a popup dims the screen and has finished coming in.
std::optional<Screenshot> waitForPopup(const GameWindow& window, GameWindow::Clock::duration timeout);
// Whether the picture shows the gallery with its grid: the bar's two buttons and the
// first card (a fresh player's grid is not scrolled) drawn in ink. Until the grid comes in
// the window shows only the plain background, which is as still as the gallery at rest.
bool isGallery(const Screenshot& shot);
// Waits until the gallery is shown, with no alert over it, and two pictures a quarter of a
// second apart are the same.
std::optional<Screenshot> waitForGallery(const GameWindow& window, GameWindow::Clock::duration timeout);

// ---- the first launch ----

struct ConsentPictures {
    Screenshot consentAlert;
    Screenshot permissionAlert;
    Screenshot afterwards;
};
// From a first launch's window: continues on the consent alert, answers the notification
// question with "Don't Allow", and waits for the gallery at rest that follows. None, with
// the step in `error`, when a screen does not come in time.
std::optional<ConsentPictures> passConsent(const GameWindow& window, std::string& error,
    GameWindow::Clock::duration timeout = 60s);

// ---- what the game kept ----

// A value of the defaults files under the home's configuration folder, as stored; none
// when no file holds the key.
std::optional<nlohmann::json> storedValue(const std::filesystem::path& home, const std::string& key);
// The same for a value stored coded ({"$data": base64 of its JSON}), decoded; none when no
// file holds it or it does not decode.
std::optional<nlohmann::json> storedData(const std::filesystem::path& home, const std::string& key);
// The stored progress ("riddles-state": riddle id to state); none when no file holds it.
std::optional<std::map<std::string, std::string>> storedProgress(const std::filesystem::path& home);

} // namespace GameScript
