// The whole game from a first launch, as a player plays it: the built executable in its
// own window on an Xvfb server that the test starts, with a home of its own (empty XDG
// folders), SDL's silent audio driver and no session bus (so no notification service: the
// game asks its own notification question, which the script answers). xdotool clicks and
// drags; the X server's pixels tell the script what is on screen, and the pictures it
// checks are left in "snapshots" beside the test.

#include "tests/support/GameScript.hpp"
#include "platform/graphics/CGRect.hpp"
#include "tests/support/GameWindow.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/XvfbServer.hpp"
#ifdef RIDDLES_HAS_STROKE_DRAWINGS
#include "tests/support/StrokeDrawings.hpp"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace GameScript;

namespace {

// The star the script draws on level 1, 240 points across in the middle of the canvas: the
// game screen's tests' star (one stroke through six corners of a unit square).
std::vector<WindowPoint> levelOneStar()
{
    const auto rect = platform::CGRect::fromXYWH(pictureCanvasCentre.x - 120, pictureCanvasCentre.y - 120, 240, 240);
    std::vector<WindowPoint> points;
#ifdef RIDDLES_HAS_STROKE_DRAWINGS
    for (const auto& point : strokes::sampled(strokes::starCorners, rect, 4))
        points.push_back({ point.x, point.y });
#else
    // Until that star is in this build: the same corners, walked 4 points at a time.
    const platform::CGPoint corners[] = { { 0.20, 0.95 }, { 0.50, 0.05 }, { 0.80, 0.95 }, { 0.05, 0.38 }, { 0.95, 0.38 }, { 0.20, 0.95 } };
    auto place = [&](platform::CGPoint unit) { return WindowPoint { rect.minX() + unit.x * rect.width(), rect.minY() + unit.y * rect.height() }; };
    points.push_back(place(corners[0]));
    for (std::size_t index = 1; index < std::size(corners); ++index) {
        const WindowPoint from = place(corners[index - 1]), to = place(corners[index]);
        const int steps = static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / 4));
        for (int step = 1; step <= steps; ++step)
            points.push_back({ from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps });
    }
#endif
    return points;
}

class EndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(server.display().empty()) << server.error();
        std::filesystem::create_directories(snapshots);
        std::string error;
        GameWindow::Launch launch { RIDDLES_GAME_EXECUTABLE, server.display(), home.path(),
            {
                { "RIDDLES_RESOURCES", std::getenv("RIDDLES_RESOURCES") ? std::getenv("RIDDLES_RESOURCES") : "" },
                { "SDL_AUDIODRIVER", "dummy" },
                // What SDL draws is what the X server holds, on any machine.
                { "SDL_RENDER_DRIVER", "software" },
                // The sanitizer's leak report at exit (libraries' caches) is not the game's.
                { "ASAN_OPTIONS", "detect_leaks=0" },
            } };
        game = GameWindow::start(launch, error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(game->waitForWindow(60s)) << "the game opened no window";
        ASSERT_EQ(game->width(), windowWidth);
        ASSERT_EQ(game->height(), windowHeight);
    }

    void save(const Screenshot& shot, const std::string& name) const { EXPECT_TRUE(shot.writePNG(snapshots / name)); }

    // The player's answer to the notification question, as the game keeps it.
    nlohmann::json notificationAnswer() const
    {
        std::ifstream input(home / ".config/riddles/notifications-permission.json");
        return nlohmann::json::parse(input, nullptr, false);
    }

    XvfbServer server;
    TemporaryDirectory home;
    const std::filesystem::path snapshots = std::filesystem::current_path() / "snapshots";
    std::unique_ptr<GameWindow> game;
};

} // namespace

TEST_F(EndToEndTest, AFirstLaunchAgreesSolvesLevelOneWithAStarAndGoesOnToLevelTwo)
{
    // Consent: continue on the alert, then "Don't Allow" on the notification question.
    std::string error;
    const auto consent = passConsent(*game, error);
    ASSERT_TRUE(consent) << error;
    save(consent->consentAlert, "EndToEnd-1-consent-alert.png");
    save(consent->afterwards, "EndToEnd-2-gallery.png");
    EXPECT_FALSE(cornersDimmed(consent->consentAlert)) << "the alert dims the screen by 0.4, not to black";
    EXPECT_EQ(notificationAnswer().value("answer", ""), "denied") << notificationAnswer().dump();
    const Screenshot gallery = consent->afterwards;

    if constexpr (hasLevelScreens) {
        // Level 1: its card, then the star on the canvas; the check comes by itself.
        ASSERT_TRUE(game->click(levelOneCard));
        const auto levelOne = waitForLevelScreen(*game, gallery, 30s);
        ASSERT_TRUE(levelOne) << "level 1 did not open";
        ASSERT_TRUE(game->draw({ levelOneStar() }));

        // The win card over the dimmed screen; the progress is saved by then.
        const auto win = waitForPopup(*game, 60s);
        ASSERT_TRUE(win) << "no win popup after the star";
        save(*win, "EndToEnd-3-win.png");
        // The paper beside the buttons, inside the card's margin.
        const std::uint32_t card = win->pixel(static_cast<int>(popupLeft) + 6, static_cast<int>(winNextButton.y));
        EXPECT_GT(((card >> 16) & 0xFF) + ((card >> 8) & 0xFF) + (card & 0xFF), 3u * 120) << "the card lies over the dimming";

        // "Next": level 2 slides in.
        ASSERT_TRUE(game->click(winNextButton));
        const auto levelTwo = waitForLevelScreen(*game, *levelOne, 30s);
        ASSERT_TRUE(levelTwo) << "level 2 did not follow";
        save(*levelTwo, "EndToEnd-4-level-2.png");
    }

    ASSERT_TRUE(game->requestClose());
    EXPECT_EQ(game->waitForExit(60s), 0) << "the game did not end cleanly when its window was closed";
    if constexpr (!hasLevelScreens)
        GTEST_SKIP() << "consent and the gallery were played; this build has no level screens yet, so the "
                        "level 1 card, the star, the win popup and level 2 were left out";
    const auto progress = storedProgress(home.path());
    ASSERT_TRUE(progress) << "no \"riddles-state\" in the defaults";
    EXPECT_EQ(*progress, (std::map<std::string, std::string> { { "0", "solved" } }));
}
