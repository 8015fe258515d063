// One game at a time, as a player meets it: the built game in its window on an Xvfb server
// that the test starts, on a private session bus (no notification server on it), every
// launch with the same home. Whatever the timing, the launches between them open one
// window: the launch that holds the game's name on the bus is the game.

#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/GameWindow.hpp"
#include "tests/support/MappedWindows.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/XvfbServer.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// The calls to the game's name that pass over the bus, as a bus monitor sees them: the bus
// hands it a copy of each message that its rule matches, as it routes the message, so a
// call counts as soon as it is on its way, whether or not the game ever reads it.
class GameCallMonitor {
public:
    GameCallMonitor(const std::string& address, const std::string& member)
    {
        GError* error = nullptr;
        connection_ = g_dbus_connection_new_for_address_sync(address.c_str(),
            static_cast<GDBusConnectionFlags>(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        if (!connection_) {
            error_ = error->message;
            g_error_free(error);
            return;
        }
        member_ = member;
        g_dbus_connection_add_filter(connection_, &GameCallMonitor::filter, this, nullptr);
        const std::string rule = "type='method_call',interface='io.riddles.Game',member='" + member + "'";
        const gchar* rules[] = { rule.c_str(), nullptr };
        GVariant* reply = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus.Monitoring", "BecomeMonitor", g_variant_new("(^asu)", rules, 0u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
        if (reply) {
            g_variant_unref(reply);
        } else {
            error_ = error->message;
            g_error_free(error);
        }
    }
    ~GameCallMonitor()
    {
        if (!connection_)
            return;
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    GameCallMonitor(const GameCallMonitor&) = delete;
    GameCallMonitor& operator=(const GameCallMonitor&) = delete;

    // Empty once the bus has made this connection a monitor.
    const std::string& error() const { return error_; }
    // Waits until a call has passed; false at the deadline.
    bool waitForCall(std::chrono::steady_clock::duration timeout)
    {
        std::unique_lock lock(mutex_);
        return passed_.wait_for(lock, timeout, [this] { return calls_ > 0; });
    }

private:
    // On GDBus's own thread, for every message that reaches the connection. A monitor must
    // send nothing (the bus drops one that does): the copies of calls are taken here and
    // never handed on to be answered.
    static GDBusMessage* filter(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data)
    {
        auto* self = static_cast<GameCallMonitor*>(data);
        if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL)
            return message;
        if (const gchar* member = g_dbus_message_get_member(message); member && self->member_ == member) {
            std::lock_guard lock(self->mutex_);
            ++self->calls_;
            self->passed_.notify_all();
        }
        g_object_unref(message);
        return nullptr;
    }

    GDBusConnection* connection_ = nullptr;
    std::string error_;
    std::string member_;
    std::mutex mutex_;
    std::condition_variable passed_;
    int calls_ = 0;
};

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
    MappedWindows shown(server.display());
    ASSERT_TRUE(shown.isWatching());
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
    // The launch that gave way showed no window, not even for a moment: every window shown
    // on the display is the game's.
    const auto mapped = shown.mapped();
    EXPECT_TRUE(std::any_of(mapped.begin(), mapped.end(), [&](const auto& window) { return window.process == game.pid(); }))
        << "no notice of the game's own window";
    for (const auto& [window, process] : mapped)
        EXPECT_EQ(process, game.pid()) << "window " << window << " was shown by process " << process
                                       << " (-1: gone before it could be asked); the launch that gave way was "
                                       << games[ended]->pid();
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

    // Nothing but the third launch asks the game to come forward from here on: the first
    // is stopped, the second has ended.
    GameCallMonitor raises(busAddress, "Raise");
    ASSERT_EQ(raises.error(), "");
    auto third = launch("third");
    ASSERT_TRUE(third);
    // Once the third launch's call is on its way, so that it waits for the answer, the
    // stopped game goes; the bus tells the third that the game left without answering, and
    // the name is free.
    ASSERT_TRUE(raises.waitForCall(60s)) << "the third launch never asked the game";
    ASSERT_EQ(::kill(first->pid(), SIGKILL), 0);
    first->waitForExit(10s);
    ASSERT_TRUE(third->waitForWindow(60s)) << "the launch after the game had gone opened no window";
    expectDrawn(*third, "after-the-game-had-gone");
    close(*third);
}
