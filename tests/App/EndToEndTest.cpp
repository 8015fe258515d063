// The whole game from a first launch, as a player plays it: the built executable in its
// own window on an Xvfb server that the test starts, with a home of its own (empty XDG
// folders), SDL's silent audio driver and no session bus (so no notification service: the
// game asks its own notification question, which the script answers). xdotool clicks,
// drags and turns the wheel; the X server's pixels tell the script what is on screen, and
// the pictures of each step are left in "snapshots" beside the test. The desktop's
// xdg-open is a stand-in that fails as a desktop without a browser does, loudly.

#include "tests/support/GameScript.hpp"
#include "platform/graphics/CGRect.hpp"
#include "tests/support/GameWindow.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/XvfbServer.hpp"
#include "tests/support/StrokeDrawings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace GameScript;

namespace {

// A drawing of the corners, `side` points across, centred on the point.
template <std::size_t N>
std::vector<WindowPoint> drawing(const std::array<platform::CGPoint, N>& corners, WindowPoint centre, double width, double height)
{
    const auto rect = platform::CGRect::fromXYWH(centre.x - width / 2, centre.y - height / 2, width, height);
    std::vector<WindowPoint> points;
    for (const auto& point : strokes::sampled(corners, rect, 4))
        points.push_back({ point.x, point.y });
    return points;
}

// What the stand-in xdg-open writes on its standard error before it fails.
constexpr const char* xdgOpenNoise = "xdg-open: no method available for opening";

class EndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(server.display().empty()) << server.error();
        std::filesystem::create_directories(snapshots);
        std::filesystem::create_directories(tools);
        const auto xdgOpen = tools / "xdg-open";
        {
            std::ofstream script(xdgOpen);
            script << "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8; do echo \"" << xdgOpenNoise << " '$1'\" >&2; done\nexit 3\n";
        }
        std::filesystem::permissions(xdgOpen, std::filesystem::perms::owner_all);
        ASSERT_NO_FATAL_FAILURE(launch());
    }

    // Starts the game on the home as it is (a first launch, or a return).
    void launch()
    {
        std::string error;
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        GameWindow::Launch launch { RIDDLES_GAME_EXECUTABLE, server.display(), home.path(),
            {
                { "RIDDLES_RESOURCES", std::getenv("RIDDLES_RESOURCES") ? std::getenv("RIDDLES_RESOURCES") : "" },
                { "SDL_AUDIODRIVER", "dummy" },
                // What SDL draws is what the X server holds, on any machine.
                { "SDL_RENDER_DRIVER", "software" },
                // The sanitizer's leak report at exit (libraries' caches) is not the game's.
                { "ASAN_OPTIONS", "detect_leaks=0" },
                { "PATH", tools.string() + ":" + path },
            },
            errors };
        game = GameWindow::start(launch, error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(game->waitForWindow(60s)) << "the game opened no window";
        ASSERT_EQ(game->width(), windowWidth);
        ASSERT_EQ(game->height(), windowHeight);
    }

    void save(const Screenshot& shot, const std::string& name) const { EXPECT_TRUE(shot.writePNG(snapshots / ("EndToEnd-" + name))); }

    // Waits until the screen is still (two pictures 200 ms apart are the same), nothing dims
    // it and it `shows` what is awaited: by default, any screen without an alert.
    std::optional<Screenshot> still(const std::function<bool(const Screenshot&)>& shows = withoutAlert) const
    {
        std::optional<Screenshot> last;
        return game->waitForScreen(
            [&](const Screenshot& shot) {
                const bool settled = last && !cornersDimmed(shot) && shot.pixels == last->pixels && shows(shot);
                last = shot;
                return settled;
            },
            30s, 200ms);
    }
    static bool withoutAlert(const Screenshot& shot) { return !findAlertCard(shot); }
    // Clicks, then waits until the next screen is at rest: its bar's rows are not `before`'s
    // (the screen under a popup that only closed is not the next one).
    std::optional<Screenshot> clickThrough(WindowPoint point, const Screenshot& before, int barTop, int barHeight) const
    {
        if (!game->click(point))
            return std::nullopt;
        return still([&](const Screenshot& shot) { return withoutAlert(shot) && !shot.sameRegion(before, 0, barTop, windowWidth, barHeight); });
    }
    // Clicks, then waits for the popup that comes and keeps its picture.
    bool popupAfterClicking(WindowPoint point, const std::string& name) const
    {
        if (!game->click(point))
            return false;
        const auto popup = waitForPopup(*game, 30s);
        if (popup)
            save(*popup, name);
        return popup.has_value();
    }
    // Waits until the picture differs from `before` in the rectangle.
    std::optional<Screenshot> changed(const Screenshot& before, int x, int y, int width, int height) const
    {
        return game->waitForScreen([&](const Screenshot& shot) { return !shot.sameRegion(before, x, y, width, height); }, 30s);
    }
    // Waits until `arrived` holds, closing any house ad (the dimmed full-screen page) that
    // comes first by its button once its time has run; the first ad's picture is kept as `adName`.
    std::optional<Screenshot> passingAds(const std::function<bool(const Screenshot&)>& arrived, const std::string& adName = "") const
    {
        bool sawAd = false;
        return game->waitForScreen(
            [&](const Screenshot& shot) {
                if (cornersDimmed(shot)) {
                    if (!sawAd && !adName.empty())
                        save(shot, adName);
                    sawAd = true;
                    game->click(adCloseButton);
                    return false;
                }
                return arrived(shot);
            },
            30s, 500ms);
    }
    // The page behind one of the consent alert's links, there and back: the browser screen,
    // "Open in Browser" (the desktop has no browser: the reason shows), "Done", the alert again.
    void readPage(const AlertCard& card, int fromBottom, const std::string& name)
    {
        ASSERT_TRUE(game->click(card.stackedButton(fromBottom)));
        const auto page = game->waitForScreen(isBrowserScreen, 30s);
        ASSERT_TRUE(page) << name << ": no browser screen";
        ASSERT_TRUE(game->click(browserOpenButton));
        const auto failed = game->waitForScreen(
            [](const Screenshot& shot) { return redPixels(shot, 0, browserFailureLineTop, shot.width, 24) > 20; }, 30s);
        ASSERT_TRUE(failed) << name << ": the page did not open and the screen did not say so";
        save(*failed, name + ".png");
        ASSERT_TRUE(game->click(browserDoneButton));
        const auto again = waitForAlert(*game, std::nullopt, 30s);
        ASSERT_TRUE(again) << name << ": the consent alert did not come back after Done";
        ASSERT_EQ(findAlertCard(*again), card);
    }

    // A value of the game's defaults file, null when absent.
    nlohmann::json storedDefault(const std::string& key) const { return storedValue(home.path(), key).value_or(nullptr); }
    // Sets a plain value in the game's defaults file while the game is closed.
    bool setStoredDefault(const std::string& key, const nlohmann::json& value) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(home / ".config/riddles")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("defaults", 0) != 0 || entry.path().extension() != ".json")
                continue;
            nlohmann::json json;
            {
                std::ifstream input(entry.path());
                json = nlohmann::json::parse(input, nullptr, false);
            }
            if (!json.is_object() || !json.contains(key))
                continue;
            json[key] = value;
            std::ofstream output(entry.path(), std::ios::trunc);
            output << json.dump();
            return static_cast<bool>(output);
        }
        return false;
    }
    std::string errorOutput() const
    {
        std::ifstream input(errors);
        std::stringstream text;
        text << input.rdbuf();
        return text.str();
    }

    // The player's answer to the notification question, as the game keeps it.
    nlohmann::json notificationAnswer() const
    {
        std::ifstream input(home / ".config/riddles/notifications-permission.json");
        return nlohmann::json::parse(input, nullptr, false);
    }

    XvfbServer server;
    TemporaryDirectory home;
    TemporaryDirectory scratch;
    const std::filesystem::path tools = scratch / "bin";
    const std::filesystem::path errors = scratch / "stderr.txt";
    const std::filesystem::path snapshots = snapshotPath("").parent_path();
    std::unique_ptr<GameWindow> game;
};

} // namespace

TEST_F(EndToEndTest, AFirstLaunchPlaysThroughEveryScreenAndTheReturnKeepsIt)
{
    // ---- consent: both pages there and back, then "Continue" ----
    const auto consent = waitForAlert(*game, std::nullopt, 60s);
    ASSERT_TRUE(consent) << "no consent alert";
    save(*consent, "01-consent-alert.png");
    // The desktop names the window after the game and shows its icon at each size it draws.
    EXPECT_EQ(game->title(), "Riddles");
    EXPECT_EQ(game->iconSizes(),
        (std::vector<std::pair<int, int>> { { 16, 16 }, { 32, 32 }, { 48, 48 }, { 64, 64 }, { 128, 128 }, { 256, 256 } }));
    EXPECT_FALSE(cornersDimmed(*consent)) << "the alert dims the screen by 0.4, not to black";
    const auto card = *findAlertCard(*consent);
    ASSERT_NO_FATAL_FAILURE(readPage(card, 2, "02-privacy-policy-did-not-open"));
    ASSERT_NO_FATAL_FAILURE(readPage(card, 1, "03-terms-of-use-did-not-open"));
    EXPECT_EQ(errorOutput().find(xdgOpenNoise), std::string::npos) << "xdg-open's own output reached the game's";

    // Continue, then "Don't Allow" on the notification question.
    std::string error;
    const auto passed = passConsent(*game, error);
    ASSERT_TRUE(passed) << error;
    save(passed->permissionAlert, "04-notification-question.png");
    save(passed->afterwards, "05-gallery.png");
    EXPECT_EQ(notificationAnswer().value("answer", ""), "denied") << notificationAnswer().dump();
    const Screenshot gallery = passed->afterwards;

    // ---- the gallery under the wheel: down, then back up to where it was ----
    const WindowPoint gridMiddle { windowWidth / 2.0, windowHeight / 2.0 };
    {
        ASSERT_TRUE(game->scroll(gridMiddle, 5));
        const auto scrolled = changed(gallery, 0, 80, windowWidth, windowHeight - 80);
        ASSERT_TRUE(scrolled) << "the wheel did not scroll the gallery";
        const auto scrolledStill = still();
        ASSERT_TRUE(scrolledStill) << "the scrolled gallery never came to rest";
        save(*scrolledStill, "06-gallery-scrolled.png");
        ASSERT_TRUE(game->scroll(gridMiddle, -20));
        const auto back
            = game->waitForScreen([&](const Screenshot& shot) { return shot.sameRegion(gallery, 0, 60, windowWidth, 400); }, 30s);
        ASSERT_TRUE(back) << "the wheel did not bring the gallery back to its top";
    }

    // ---- level 1: a wave is told what it is not, then the star wins ----
    ASSERT_TRUE(game->click(levelOneCard));
    const auto levelOne = waitForLevelScreen(*game, gallery, 30s);
    ASSERT_TRUE(levelOne) << "level 1 did not open";
    ASSERT_TRUE(game->draw({ drawing(strokes::waveCorners, pictureCanvasCentre, 240, 120) }));
    // The verdict: a band along the paper's bottom, its red tag on top, the text inside.
    const int badgeTop = static_cast<int>(canvasBottom) - 130;
    const auto wrong = game->waitForScreen(
        [&](const Screenshot& shot) { return redPixels(shot, 20, badgeTop, windowWidth - 40, 130) > 100; }, 30s);
    if (!wrong)
        save(*game->screenshot(), "failed-no-badge.png");
    ASSERT_TRUE(wrong) << "no red badge after the wave";
    save(*wrong, "07-level-1-wrong-drawing.png");
    // Its text: writing inside the band, clear of its outline, where the level had none.
    const int textTop = static_cast<int>(canvasBottom) - 74;
    EXPECT_GT(darkPixels(*wrong, 60, textTop, windowWidth - 120, 45), darkPixels(*levelOne, 60, textTop, windowWidth - 120, 45) + 50)
        << "the badge came without its text";
    ASSERT_TRUE(game->click(eraseButton));
    ASSERT_TRUE(game->waitForScreen([&](const Screenshot& shot) { return redPixels(shot, 20, badgeTop, windowWidth - 40, 130) < 20; }, 30s))
        << "erasing left the verdict";
    ASSERT_TRUE(game->draw({ drawing(strokes::starCorners, pictureCanvasCentre, 240, 240) }));
    const auto win = waitForPopup(*game, 60s);
    ASSERT_TRUE(win) << "no win popup after the star";
    save(*win, "08-level-1-win.png");
    const std::uint32_t paper = win->pixel(static_cast<int>(popupLeft) + 6, static_cast<int>(winNextButton.y));
    EXPECT_GT(((paper >> 16) & 0xFF) + ((paper >> 8) & 0xFF) + (paper & 0xFF), 3u * 120) << "the card lies over the dimming";
    ASSERT_TRUE(game->click(winNextButton));

    // ---- level 2: the number ----
    const auto levelTwo = waitForLevelScreen(*game, *levelOne, 30s);
    ASSERT_TRUE(levelTwo) << "level 2 did not follow";
    save(*levelTwo, "09-level-2.png");
    ASSERT_TRUE(game->draw({ drawing(strokes::threeCorners, numberCanvasCentre, 110, 180) }));
    const auto secondWin = waitForPopup(*game, 60s);
    ASSERT_TRUE(secondWin) << "no win popup after the 3";
    save(*secondWin, "10-level-2-win.png");
    ASSERT_TRUE(game->click(winNextButton));

    // ---- level 3: the hint (the one hint a new player has), then the skip ----
    const auto levelThree = waitForLevelScreen(*game, *levelTwo, 30s);
    ASSERT_TRUE(levelThree) << "level 3 did not follow";
    ASSERT_TRUE(popupAfterClicking(hintButton, "11-hint-popup.png")) << "no hint popup";
    ASSERT_TRUE(game->click(popupButton));
    const auto afterHint = still();
    ASSERT_TRUE(afterHint) << "the hint popup did not close";
    // The bar's count went from 1 to 0.
    EXPECT_FALSE(afterHint->sameRegion(*levelThree, windowWidth - 100, gameBarTop, 100, gameBarHeight)) << "the hint count did not change";
    save(*afterHint, "12-after-hint.png");
    // Skipping costs two: with none left, the skip opens the no-hints popup, whose "Store"
    // opens the hint store.
    ASSERT_TRUE(popupAfterClicking(skipButton, "13-skip-popup.png")) << "no popup after skip";
    const auto store = clickThrough(winNextButton, *afterHint, gameBarTop, gameBarHeight);
    ASSERT_TRUE(store) << "the store did not open";
    save(*store, "14-store.png");
    ASSERT_TRUE(game->click(barBackButton));
    // A closed store may be followed by an interstitial: the house ad, closed by its button
    // once its time has run.
    // The level counts as back once it is at rest: the slide back shows the level's bar
    // before the interstitial, whose entrance comes after, covers it.
    std::optional<Screenshot> lastLevel;
    const auto levelAgain = passingAds(
        [&](const Screenshot& shot) {
            const bool settled = shot.sameRegion(*afterHint, 0, gameBarTop, windowWidth, gameBarHeight) && lastLevel
                && shot.pixels == lastLevel->pixels;
            lastLevel = shot;
            return settled;
        },
        "15-interstitial-after-the-store.png");
    ASSERT_TRUE(levelAgain) << "closing the store did not bring the level back";
    ASSERT_TRUE(game->click(gameExitButton));
    ASSERT_TRUE(passingAds([&](const Screenshot& shot) { return shot.sameRegion(gallery, 0, 0, windowWidth, 60); }))
        << "the level did not go back to the gallery";
    const auto galleryAgain = still();
    ASSERT_TRUE(galleryAgain);
    save(*galleryAgain, "16-gallery-with-progress.png");

    // ---- settings: the music switch, then back ----
    const auto settings = clickThrough(gallerySettingsButton, *galleryAgain, 0, 60);
    ASSERT_TRUE(settings) << "the settings did not open";
    ASSERT_TRUE(game->click(musicSwitch));
    const auto toggled = changed(*settings, static_cast<int>(musicSwitch.x) - 40, static_cast<int>(musicSwitch.y) - 20, 80, 40);
    ASSERT_TRUE(toggled) << "the music switch did not change";
    const auto musicOff = still();
    ASSERT_TRUE(musicOff) << "the settings never came to rest after the switch";
    save(*musicOff, "17-settings-music-off.png");
    // "Rate the game": the desktop has no browser, and the foot of the list says so.
    ASSERT_TRUE(game->click(rateTheGameRow));
    const auto notice = game->waitForScreen(
        [](const Screenshot& shot) { return redPixels(shot, 0, shot.height - 60, shot.width, 60) > 20; }, 30s);
    ASSERT_TRUE(notice) << "the review page did not open and the settings did not say so";
    save(*notice, "18-settings-rate-did-not-open.png");
    ASSERT_TRUE(game->click(barBackButton));
    const auto left = game->waitForScreen([&](const Screenshot& shot) { return shot.sameRegion(*galleryAgain, 0, 0, windowWidth, 400); }, 30s);
    if (!left)
        save(*game->screenshot(), "failed-back-to-gallery.png");
    ASSERT_TRUE(left) << "back did not return to the gallery";

    // ---- the window closed: everything kept ----
    ASSERT_TRUE(game->requestClose());
    EXPECT_EQ(game->waitForExit(60s), 0) << "the game did not end cleanly when its window was closed: " << errorOutput();
    const auto progress = storedProgress(home.path());
    ASSERT_TRUE(progress) << "no \"riddles-state\" in the defaults";
    EXPECT_THAT(*progress, testing::Contains(testing::Pair("0", "solved")));
    EXPECT_THAT(*progress, testing::Contains(testing::Pair("1", "solved")));
    EXPECT_EQ(storedDefault("hints"), 0);
    // The music switched off: the enabled sounds are the other two.
    EXPECT_EQ(storedData(home.path(), "sounds"), nlohmann::json::array({ "fx", "vibration" })) << storedDefault("sounds").dump();
    EXPECT_EQ(errorOutput().find(xdgOpenNoise), std::string::npos);

    // Two hints for the skip below, as a player who earned them would have.
    ASSERT_TRUE(setStoredDefault("hints", 2));

    // ---- a return: the gallery as it was left, no consent question ----
    ASSERT_NO_FATAL_FAILURE(launch());
    // At rest on the gallery or under an alert: an alert would be the consent question again.
    const auto returned = still([](const Screenshot& shot) { return isGallery(shot) || findAlertCard(shot); });
    ASSERT_TRUE(returned) << "the returning game never came to rest";
    save(*returned, "19-relaunch.png");
    EXPECT_FALSE(findAlertCard(*returned)) << "the consent question came again";
    EXPECT_TRUE(returned->sameRegion(*galleryAgain, 0, 60, windowWidth, 400)) << "the gallery lost its progress";

    // ---- a skip: its popup, paid with the two hints, and the next level ----
    ASSERT_TRUE(game->click(levelThreeCard));
    const auto levelThreeAgain = waitForLevelScreen(*game, *returned, 30s);
    ASSERT_TRUE(levelThreeAgain) << "level 3 did not open from the gallery";
    if (!sameLevelTitle(*levelThreeAgain, *levelThree)) {
        ADD_FAILURE() << "the third card did not open level 3";
        save(*levelThree, "failed-level-3.png");
        save(*levelThreeAgain, "failed-level-3-again.png");
    }
    ASSERT_TRUE(popupAfterClicking(skipButton, "20-skip-popup.png")) << "no skip popup with two hints";
    ASSERT_TRUE(game->click(popupButton));
    // The next level comes, possibly after the house interstitial of a finished level.
    const auto levelFour = passingAds(levelArrival(*levelThreeAgain));
    ASSERT_TRUE(levelFour) << "skipping did not bring the next level";
    save(*levelFour, "21-after-skip.png");
    ASSERT_TRUE(game->requestClose());
    EXPECT_EQ(game->waitForExit(60s), 0) << "the game did not end cleanly at the next level: " << errorOutput();
    const auto skipped = storedProgress(home.path());
    ASSERT_TRUE(skipped);
    EXPECT_THAT(*skipped, testing::Contains(testing::Pair("2", "skipped")));
    EXPECT_EQ(storedDefault("hints"), 0) << "the skip did not cost two hints";
}

// With a display, the model files are still checked before any window: a file that is not
// a model ends the game with its message and no window. A model whose file passes the check
// but whose network cannot be built is found only when the networks load, after the first
// frame: the game then ends as the check would have ended it, with its message and a
// failing status.
TEST(EndToEndModels, ABrokenModelEndsTheGameBeforeTheWindowOrOnceItsNetworkLoads)
{
    XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << server.error();
    const std::filesystem::path shipped = std::getenv("RIDDLES_RESOURCES") ? std::getenv("RIDDLES_RESOURCES") : "";
    ASSERT_FALSE(shipped.empty());
    std::ifstream input(shipped / "models/MNISTClassifier.onnx", std::ios::binary);
    const std::string digitModel((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    const auto softmax = digitModel.find(std::string("\x22\x07Softmax", 9));
    ASSERT_NE(softmax, std::string::npos);
    std::string unbuildable = digitModel;
    unbuildable[softmax + 8] = 'z'; // a layer type no library knows

    struct Case {
        const char* name;
        std::string digitModelBytes;
        bool windowFirst;
        const char* says;
    };
    const Case cases[] = {
        { "not a model", "not a model", false, "models/MNISTClassifier.onnx cannot be loaded: The model file " },
        { "a network that cannot be built", unbuildable, true, "models/MNISTClassifier.onnx cannot be loaded: " },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TemporaryDirectory home;
        TemporaryDirectory scratch;
        // The shipped resources, each entry linked, with the case's digit model.
        const auto resources = scratch / "Resources";
        std::filesystem::create_directories(resources / "models");
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "models")
                std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
        std::filesystem::create_symlink(shipped / "models/DoodleClassifier.onnx", resources / "models/DoodleClassifier.onnx");
        std::ofstream(resources / "models/MNISTClassifier.onnx", std::ios::binary) << test.digitModelBytes;

        const auto errors = scratch / "stderr.txt";
        std::string error;
        auto game = GameWindow::start({ RIDDLES_GAME_EXECUTABLE, server.display(), home.path(),
                                          { { "RIDDLES_RESOURCES", resources.string() }, { "SDL_AUDIODRIVER", "dummy" },
                                              { "ASAN_OPTIONS", "detect_leaks=0" } },
                                          errors },
            error);
        ASSERT_TRUE(game) << error;
        if (test.windowFirst) {
            EXPECT_TRUE(game->waitForWindowShown(60s)) << "the network was loaded before the window opened";
        } else {
            EXPECT_FALSE(game->waitForWindowShown(60s)) << "a window opened before the broken model was named";
        }
        EXPECT_EQ(game->waitForExit(60s), 1);
        std::ifstream log(errors);
        const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // Said once (beside, once the game runs, what it says of the missing session bus).
        const auto message = said.find("riddles: The classifier model ");
        ASSERT_NE(message, std::string::npos) << said;
        EXPECT_EQ(said.find("The classifier model ", message + 10), std::string::npos) << said;
        EXPECT_NE(said.find(test.says, message), std::string::npos) << said;
        if (!test.windowFirst) {
            EXPECT_EQ(message, 0u) << said;
        }
    }
}
