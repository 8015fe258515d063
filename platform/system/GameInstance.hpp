#pragma once

// The running game on the session bus: it owns a well-known name and answers two calls
// from the game's windowless reminder process, each with a request identifier: Deliver (a
// reminder is due: the running game decides whether to offer it or show it) and Open (the
// player clicked a reminder: the game answers it); and Raise, without one, from a second
// start of the game (the running game brings its window to the front; one game at a time). Calls arrive through GLib's main context,
// which the game's loop serves, so the handler runs on the main thread.

#include <functional>
#include <memory>
#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace platform {

class GameInstance {
public:
    static constexpr const char* busName = "io.riddles.Game";
    using Handler = std::function<void(const std::string& method, const std::string& identifier)>;

    // None without a session bus (the notifications have said so already).
    static std::unique_ptr<GameInstance> serve(Handler handler);
    // Asks the running game; false when no game owns the name or it did not answer.
    static bool ask(const std::string& method, const std::string& identifier);
    // Asks the running game to bring its window to the front; false when no game owns the
    // name (or there is no session bus) or it did not answer.
    static bool raiseRunningGame();

    ~GameInstance();
    GameInstance(const GameInstance&) = delete;
    GameInstance& operator=(const GameInstance&) = delete;

private:
    GameInstance(GDBusConnection* connection, Handler handler);
    // Calls the method with the parameters (a floating reference, taken; may be null).
    static bool call(const std::string& method, GVariant* parameters);

    GDBusConnection* connection_;
    Handler handler_;
    unsigned registration_ = 0;
    unsigned ownership_ = 0;
};

} // namespace platform
