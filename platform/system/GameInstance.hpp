#pragma once

// The running game on the session bus: one game at a time. The first thing a start of the
// game does is claim the game's well-known name, synchronously; the start that holds it is
// the game, and every other start asks it instead and ends. The game answers three calls:
// Raise, from a second start (the game brings its window to the front), and two with a
// reminder's identifier from the windowless reminder process: Deliver (a reminder is due:
// the game decides whether to offer it or show it) and Open (the player clicked a
// reminder: the game answers it). Calls arrive through GLib's main context, which the
// game's loop serves, so the handler runs on the main thread; calls that come before the
// game serves them wait and are handled, in order, once it does. So a call that a living
// game has not answered yet is not lost: the caller leaves the work to it and never does
// it too; only a call that no game will read (none holds the name, or the one that held
// it left the bus without answering) is the caller's to carry out.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace platform {

class GameInstance {
public:
    static constexpr const char* busName = "io.riddles.Game";
    using Handler = std::function<void(const std::string& method, const std::string& identifier)>;

    // What a start of the game found when it claimed the name.
    enum class Claim {
        owned,      // this start holds the name: it is the game (claimed().instance)
        answered,   // a running game holds it and took the request: this start ends
        unanswered, // a running game holds it and did not answer in time (hung, or still
                    // quitting): this start ends too, so that no second game opens its files
        noBus,      // no session bus, so nothing can tell: the game runs as if alone
    };
    struct Claimed {
        Claim claim;
        std::unique_ptr<GameInstance> instance; // when owned
    };

    // How long a start, or the windowless reminder mode, waits for the running game's
    // answer: longer than a game takes to finish writing its files when it quits (one that
    // quits meanwhile leaves the bus, and the call falls back to the caller).
    static constexpr std::chrono::milliseconds answerWait { 8000 };

    // ---- creation ----
    // Claims the name on the session bus. When a running game holds it, asks that game for
    // `method` ("Raise" with no identifier, "Open" with a reminder's), waiting at most
    // `wait` for the answer; a game that leaves the bus meanwhile (it was quitting) leaves
    // the name to this start, which claims it again.
    static Claimed claim(const std::string& method, const std::string& identifier = {},
        std::chrono::milliseconds wait = answerWait);
    // Gives up the name.
    ~GameInstance();
    GameInstance(const GameInstance&) = delete;
    GameInstance& operator=(const GameInstance&) = delete;

    // ---- calls ----
    // Handles every call from now on, those that waited first (in the main loop's next
    // turn); starts serving GLib's main context from the game's loop. Main thread.
    void serve(Handler handler);
    // What became of a call to the running game.
    enum class Handover {
        taken,    // the game answered: it does what was asked
        notTaken, // no game holds the name, the one that held it left the bus without
                  // answering, or it refused the call: nobody will do it but the caller
        waiting,  // a game holds the name and has not answered within the wait (still
                  // starting, or busy): the call waits for it and the game does what was
                  // asked once its loop turns, so the caller must not do it too
    };
    // From another process (the windowless reminder mode): asks the running game, waiting
    // at most `wait` for its answer, as a second start of the game does.
    static Handover ask(const std::string& method, const std::string& identifier, std::chrono::milliseconds wait = answerWait);

private:
    explicit GameInstance(GDBusConnection* connection);
    void receive(const std::string& method, const std::string& identifier);

    GDBusConnection* connection_;
    Handler handler_;
    std::vector<std::pair<std::string, std::string>> waiting_;
    unsigned registration_ = 0;
    bool owned_ = false;
};

} // namespace platform
