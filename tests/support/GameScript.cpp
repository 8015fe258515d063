/*
 * Recognises the game's screens in pictures of its window, waits until they are at rest, clicks
 * through the first launch and reads back what the game stored. The picture tests judge by a few
 * probed pixels or by counts of dark ones. The waits pass them to GameWindow::waitForScreen() in a
 * function that also remembers what the picture before showed, because rest can only be seen
 * across two pictures in a row. passConsent() chains such waits with clicks placed on the card it
 * has just found. For stored data, storedProgress() goes through storedData(), which goes through
 * storedValue().
 */
#include "tests/support/GameScript.hpp"

#include "platform/foundation/Base64.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <thread>

namespace GameScript {

namespace {

constexpr int alertWidth = 270;
constexpr double alertButtonHeight = 44;
// A column inside the card, clear of its text (16 points in) and of its rounded corners.
constexpr int alertProbeColumn = (windowWidth - alertWidth) / 2 + 12;

// The card's grey, 0.97 white, give or take the rounding of the drawing.
bool isCardColour(std::uint32_t pixel)
{
    // 0.97 × 255 is 247.35, so a channel may lie between 245 and 249; pure white paper (255) does
    // not pass.
    for (int shift : { 0, 8, 16 })
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - 247) > 2)
            return false;
    return true;
}

} // namespace

// ---- alerts ----

WindowPoint AlertCard::lastButton(bool sideBySide) const
{
    // `bottom` is a row of the card, so bottom + 1 is its lower edge: with bottom 500 the click
    // goes to y 479. Side by side, the last button's middle is at x 195 + 67.5 = 262.5.
    const double y = bottom + 1 - alertButtonHeight / 2;
    return { sideBySide ? windowWidth / 2.0 + alertWidth / 4.0 : windowWidth / 2.0, y };
}

WindowPoint AlertCard::firstOfTwoButtons() const { return { windowWidth / 2.0 - alertWidth / 4.0, bottom + 1 - alertButtonHeight / 2 }; }

WindowPoint AlertCard::stackedButton(int fromBottom) const
{
    // Row 0 is the same point as lastButton(false); row 1 lies 44 points higher.
    return { windowWidth / 2.0, bottom + 1 - alertButtonHeight / 2 - fromBottom * alertButtonHeight };
}

std::optional<AlertCard> findAlertCard(const Screenshot& shot)
{
    // A centred card crosses the middle row whatever its height. The probes are columns 72 and 317
    // inside the card and 52 and 337 beside it; the outer two keep a screen that is itself this
    // grey from passing as a card.
    const int middle = shot.height / 2;
    if (shot.width != windowWidth || !isCardColour(shot.pixel(alertProbeColumn, middle))
        || !isCardColour(shot.pixel(shot.width - 1 - alertProbeColumn, middle))
        // Outside the card is the dimmed screen.
        || isCardColour(shot.pixel(alertProbeColumn - 20, middle)) || isCardColour(shot.pixel(shot.width - 1 - alertProbeColumn + 20, middle)))
        return std::nullopt;
    AlertCard card { middle, middle };
    while (card.top > 0 && isCardColour(shot.pixel(alertProbeColumn, card.top - 1)))
        --card.top;
    while (card.bottom + 1 < shot.height && isCardColour(shot.pixel(alertProbeColumn, card.bottom + 1)))
        ++card.bottom;
    return card;
}

std::optional<Screenshot> waitForAlert(const GameWindow& window, std::optional<AlertCard> previous, GameWindow::Clock::duration timeout)
{
    std::optional<Screenshot> last;
    return window.waitForScreen(
        [&](const Screenshot& shot) {
            // The first picture cannot settle the wait, having none to be compared with. A card
            // with the same top and bottom as `previous` counts as that alert still on screen.
            const auto card = findAlertCard(shot);
            // The card alone: the screen under the dimming may move (the consent screen's pencil).
            const bool settled = card && card != previous && last && findAlertCard(*last) == card
                && shot.sameRegion(*last, (windowWidth - alertWidth) / 2, card->top, alertWidth, card->bottom - card->top + 1);
            // Kept after the comparison; before it, the picture would be compared with itself and
            // settle at once.
            last = shot;
            return settled;
        },
        timeout, 100ms);
}

namespace {

int brightness(std::uint32_t pixel) { return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)); }

// The box around the dark pixels of the level title's place; empty (right < left) without any.
struct InkBox {
    // The start values are inside out: the first dark pixel sets the four sides through min and
    // max, and without one right (-1) stays below left (300).
    int left = levelTitleLeft + levelTitleWidth, top = levelTitleTop + levelTitleHeight, right = -1, bottom = -1;
    bool isEmpty() const { return right < left; }
};

InkBox titleInk(const Screenshot& shot)
{
    InkBox box;
    for (int y = levelTitleTop; y < std::min(shot.height, levelTitleTop + levelTitleHeight); ++y)
        for (int x = levelTitleLeft; x < std::min(shot.width, levelTitleLeft + levelTitleWidth); ++x)
            if (brightness(shot.pixel(x, y)) < 200)
                box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y) };
    return box;
}

} // namespace

bool sameLevelTitle(const Screenshot& shot, const Screenshot& other)
{
    // The same writing, wherever the bar's row centres it: aligned on their ink, no pixel
    // is solid ink in one and clearly paper in the other (the edges' shading may differ).
    const InkBox ink = titleInk(shot), otherInk = titleInk(other);
    // A picture without ink matches nothing, not even another one without ink.
    if (ink.isEmpty() || otherInk.isEmpty() || std::abs((ink.right - ink.left) - (otherInk.right - otherInk.left)) > 1
        || std::abs((ink.bottom - ink.top) - (otherInk.bottom - otherInk.top)) > 1)
        return false;
    int opposite = 0;
    // Covers the part both boxes share, measured from each box's own corner: with ink from x 170
    // here and from 166 there, column 172 is compared with column 168.
    for (int y = ink.top; y <= std::min(ink.bottom, otherInk.bottom - otherInk.top + ink.top); ++y)
        for (int x = ink.left; x <= std::min(ink.right, otherInk.right - otherInk.left + ink.left); ++x) {
            const int mine = brightness(shot.pixel(x, y));
            const int theirs = brightness(other.pixel(x - ink.left + otherInk.left, y - ink.top + otherInk.top));
            opposite += (mine < 150 && theirs > 450) || (theirs < 150 && mine > 450);
        }
    return opposite <= 3;
}

std::function<bool(const Screenshot&)> levelArrival(const Screenshot& before)
{
    // The function owns its copy of `before` and the last picture it saw, so one and the same
    // function object must be given the pictures in turn.
    return [before, last = std::optional<Screenshot>()](const Screenshot& shot) mutable {
        // sameLevelTitle() is also false when there is no ink, so the check for ink must stand
        // beside it; without it a bar with no title drawn yet would pass as a new level.
        const bool settled = last && !cornersDimmed(shot) && !findAlertCard(shot)
            && shot.sameRegion(*last, 0, gameBarTop, shot.width, gameBarHeight)
            && shot.sameRegion(*last, 0, shot.height - gameToolbarHeight, shot.width, gameToolbarHeight)
            && !titleInk(shot).isEmpty() && !sameLevelTitle(shot, before);
        last = shot;
        return settled;
    };
}

std::optional<Screenshot> waitForLevelScreen(const GameWindow& window, const Screenshot& before, GameWindow::Clock::duration timeout)
{
    return window.waitForScreen(levelArrival(before), timeout, 250ms);
}

bool cornersDimmed(const Screenshot& shot)
{
    // Under the popup's 0.75 black nothing is brighter than a quarter.
    for (auto [x, y] : { std::pair { 4, 4 }, { shot.width - 5, 4 }, { 4, shot.height - 5 }, { shot.width - 5, shot.height - 5 } }) {
        const std::uint32_t pixel = shot.pixel(x, y);
        // White under that black is about 64 a channel, 192 in sum, which stays below the limit of
        // 210.
        if (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 3 * 70)
            return false;
    }
    return true;
}

std::optional<Screenshot> waitForPopup(const GameWindow& window, GameWindow::Clock::duration timeout)
{
    // Dimmed in two pictures a quarter of a second apart: the popup's entrance (0.175 s) is over.
    bool dimmed = false;
    return window.waitForScreen(
        [&](const Screenshot& shot) {
            // `dimmed` still holds the answer for the picture before; a picture that is not dimmed
            // starts the wait over.
            const bool settled = dimmed && cornersDimmed(shot);
            dimmed = cornersDimmed(shot);
            return settled;
        },
        timeout, 250ms);
}

bool isGallery(const Screenshot& shot)
{
    const auto inked = [&](WindowPoint centre, int side) {
        return darkPixels(shot, static_cast<int>(centre.x) - side / 2, static_cast<int>(centre.y) - side / 2, side, side) > 30;
    };
    return shot.width == windowWidth && inked(galleryStoreButton, 40) && inked(gallerySettingsButton, 40)
        && inked(levelOneCard, static_cast<int>(galleryCardSide));
}

std::optional<Screenshot> waitForGallery(const GameWindow& window, GameWindow::Clock::duration timeout)
{
    std::optional<Screenshot> last;
    return window.waitForScreen(
        [&](const Screenshot& shot) {
            // The whole picture must match, so a single pixel that keeps changing holds the wait
            // until its timeout.
            const bool settled = !findAlertCard(shot) && isGallery(shot) && last && shot.pixels == last->pixels;
            last = shot;
            return settled;
        },
        timeout, 250ms);
}

// ---- the in-app browser ----

bool isBrowserScreen(const Screenshot& shot)
{
    // The colours must match exactly. In a window 844 high the white probes are (4, 200) and (385,
    // 744), and the black ones columns 24 and 365 of row 437.
    const auto white = [&](int x, int y) { return shot.pixel(x, y) == 0xFFFFFFu; };
    const int buttonRow = static_cast<int>(browserOpenButton.y);
    return shot.width == windowWidth && white(4, 200) && white(shot.width - 5, shot.height - 100)
        && shot.pixel(24, buttonRow) == 0x000000u && shot.pixel(shot.width - 25, buttonRow) == 0x000000u;
}

namespace {

template <class Predicate>
int countPixels(const Screenshot& shot, int x, int y, int width, int height, Predicate matches)
{
    // The rectangle is clipped to the picture; one that lies wholly outside gives 0.
    int count = 0;
    for (int row = std::max(0, y); row < std::min(shot.height, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(shot.width, x + width); ++column) {
            const std::uint32_t pixel = shot.pixel(column, row);
            count += matches(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF));
        }
    return count;
}

} // namespace

int redPixels(const Screenshot& shot, int x, int y, int width, int height)
{
    return countPixels(shot, x, y, width, height, [](int red, int green, int blue) { return red > 150 && green < 90 && blue < 90; });
}

int darkPixels(const Screenshot& shot, int x, int y, int width, int height)
{
    return countPixels(shot, x, y, width, height, [](int red, int green, int blue) { return red + green + blue < 200; });
}

// ---- the first launch ----

std::optional<ConsentPictures> passConsent(const GameWindow& window, std::string& error, GameWindow::Clock::duration timeout)
{
    // `timeout` applies to each of the three waits, so 60 s can add up to about three minutes.
    auto consent = waitForAlert(window, std::nullopt, timeout);
    if (!consent) {
        error = "no consent alert";
        return std::nullopt;
    }
    const auto consentCard = findAlertCard(*consent);
    // The consent alert's buttons are stacked ("Continue" last); the notification question
    // has two side by side.
    if (!window.click(consentCard->lastButton(false))) {
        error = "xdotool could not click";
        return std::nullopt;
    }
    // Passing the consent card keeps that alert, which may still be on screen just after the
    // click, from being taken for the question.
    auto permission = waitForAlert(window, consentCard, timeout);
    if (!permission) {
        error = "no notification question after continuing";
        return std::nullopt;
    }
    // waitForAlert() returns only pictures in which findAlertCard() finds a card, so the result
    // can be dereferenced without a check.
    window.click(findAlertCard(*permission)->firstOfTwoButtons());
    auto afterwards = waitForGallery(window, timeout);
    if (!afterwards) {
        error = "the gallery never came to rest after the notification question";
        return std::nullopt;
    }
    return ConsentPictures { std::move(*consent), std::move(*permission), std::move(*afterwards) };
}

// ---- what the game kept ----

std::optional<nlohmann::json> storedValue(const std::filesystem::path& home, const std::string& key)
{
    // With an error code, a folder that cannot be opened gives an empty loop, and so none, instead
    // of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home / ".config/riddles", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("defaults", 0) != 0 || entry.path().extension() != ".json")
            continue;
        std::ifstream input(entry.path());
        // Parsed without exceptions: broken JSON gives a discarded value, which is no object, and
        // the file is passed over.
        const auto json = nlohmann::json::parse(input, nullptr, false);
        if (json.is_object() && json.contains(key))
            return json[key];
    }
    return std::nullopt;
}

std::optional<nlohmann::json> storedData(const std::filesystem::path& home, const std::string& key)
{
    const auto value = storedValue(home, key);
    if (!value || !value->is_object() || !value->contains("$data") || !(*value)["$data"].is_string())
        return std::nullopt;
    try {
        const auto bytes = platform::base64Decoded((*value)["$data"].get<std::string>());
        auto decoded = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        // A decoded JSON null is not a discarded value, so it is returned as a value and not as
        // none.
        if (decoded.is_discarded())
            return std::nullopt;
        return decoded;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<std::map<std::string, std::string>> storedProgress(const std::filesystem::path& home)
{
    const auto value = storedData(home, "riddles-state");
    if (!value || !value->is_object())
        return std::nullopt;
    std::map<std::string, std::string> progress;
    // A string state is taken without its quotes; another kind is kept as its JSON text, so the
    // number 2 becomes "2".
    for (const auto& [id, state] : value->items())
        progress[id] = state.is_string() ? state.get<std::string>() : state.dump();
    return progress;
}

} // namespace GameScript
