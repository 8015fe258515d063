// One game at a time, as a player meets it: the built game in its window on an Xvfb server
// that the test starts, on a private session bus (no notification server on it), every
// launch with the same home. Whatever the timing, the launches between them open one
// window: the launch that holds the game's name on the bus is the game.

#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/GameWindow.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/XvfbServer.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

class OneGameTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(server.display().empty()) << server.error(); }

    // Starts the game; what it says on standard error goes to a log named after the launch.
    std::unique_ptr<GameWindow> launch(const std::string& name)
    {
        const char* resources = std::getenv("RIDDLES_RESOURCES");
        GameWindow::Launch launch { RIDDLES_GAME_EXECUTABLE, server.display(), home.path(),
            {
                { "RIDDLES_RESOURCES", resources ? resources : "" },
                { "DBUS_SESSION_BUS_ADDRESS", busAddress },
                { "SDL_AUDIODRIVER", "dummy" },
                { "SDL_RENDER_DRIVER", "software" },
                // The sanitizer's leak report at exit (libraries' caches) is not the game's.
                { "ASAN_OPTIONS", "detect_leaks=0" },
            },
            logs / (name + ".log") };
        std::string error;
        auto game = GameWindow::start(launch, error);
        EXPECT_TRUE(game) << error;
        return game;
    }
    std::string said(const std::string& name) const
    {
        std::ifstream input(logs / (name + ".log"));
        return std::string((std::istreambuf_iterator<char>(input)), {});
    }
    // The game's window drawn (its middle row no longer the black of a window never
    // drawn), and its picture left for a person to see.
    void expectDrawn(const GameWindow& game, const std::string& name) const
    {
        const auto shot = game.waitForScreen(
            [](const Screenshot& shot) {
                for (int x = 0; x < shot.width; ++x)
                    if (shot.pixel(x, shot.height / 2) != 0)
                        return true;
                return false;
            },
            60s);
        ASSERT_TRUE(shot) << "the game's window stayed black";
        EXPECT_TRUE(shot->writePNG(snapshotPath("OneGame-" + name + ".png")));
    }
    static void close(GameWindow& game)
    {
        EXPECT_TRUE(game.requestClose());
        EXPECT_EQ(game.waitForExit(60s), 0);
    }

    XvfbServer server;
    FakeNotificationServer bus { false };
    // The private bus's address (the fake server's constructor set it).
    const std::string busAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    TemporaryDirectory home;
    TemporaryDirectory logs;
};

} // namespace

// A double-clicked launcher: two launches at the same moment.
TEST_F(OneGameTest, TwoLaunchesAtOnceOpenOneWindow)
{
    std::unique_ptr<GameWindow> games[] = { launch("first"), launch("second") };
    ASSERT_TRUE(games[0] && games[1]);
    // One is the game; the other asks it to come forward and ends.
    int ended = -1;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    std::optional<int> status;
    while (ended < 0 && std::chrono::steady_clock::now() < deadline) {
        for (int index = 0; index < 2 && ended < 0; ++index) {
            status = games[index]->waitForExit(50ms);
            if (games[index]->hasExited())
                ended = index;
        }
    }
    ASSERT_GE(ended, 0) << "neither launch ended: two games run";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said(ended == 0 ? "first" : "second"), "");
    GameWindow& game = *games[1 - ended];
    ASSERT_TRUE(game.waitForWindow(60s));
    expectDrawn(game, "after-two-launches");
    EXPECT_FALSE(game.hasExited());
    close(game);
}

// A launch while the game cannot answer (its loop has stopped, as while it finishes
// quitting) opens no second window on the same files; once that game has gone, a launch
// that was waiting for its answer becomes the game.
TEST_F(OneGameTest, ALaunchWhileTheGameCannotAnswerWaitsForItToGo)
{
    auto first = launch("first");
    ASSERT_TRUE(first && first->waitForWindow(60s));
    ASSERT_EQ(::kill(first->pid(), SIGSTOP), 0);

    auto second = launch("second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->waitForExit(60s), 1) << "the second launch did not end";
    EXPECT_EQ(said("second"), "riddles: a game that is already running did not answer within 8 s; this start ends "
                              "without opening a second window\n");

    auto third = launch("third");
    ASSERT_TRUE(third);
    // While the third launch waits for the answer, the stopped game goes; the bus tells the
    // third that the game left without answering, and the name is free.
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(::kill(first->pid(), SIGKILL), 0);
    first->waitForExit(10s);
    ASSERT_TRUE(third->waitForWindow(60s)) << "the launch after the game had gone opened no window";
    expectDrawn(*third, "after-the-game-had-gone");
    close(*third);
}
