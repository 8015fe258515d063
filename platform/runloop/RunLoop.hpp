#pragma once

// The main loop: one thread runs the game, the views and every callback, turn by turn.
//
// A RunLoop owns one schedule of work, ordered by deadline and then by the order in which
// it was added:
//   - blocks of its queue (async: due at once; asyncAfter: due after a delay). They run in
//     every mode, in FIFO order among blocks with the same deadline;
//   - timers (Timer.hpp), each added in one mode. A timer in the default mode waits while
//     the loop runs in the tracking mode (as during a scroll) and fires when the default
//     mode comes back; a timer in the common mode fires in both.
// Time comes from the loop's Clock: the game uses a RealClock and sleeps between
// deadlines (waking early for a post from another thread, or for a file descriptor that a
// wait source watches: the window's connection to the display, GLib's main context); tests install a VirtualClock and drive the loop themselves (see
// tests/support/VirtualMainLoop.hpp), so nothing in a test ever waits for real time.
//
// Threads: async and asyncAfter may be called from any thread (that is how other
// threads hand results to the main thread); everything else, timers included, belongs
// to the loop's own thread, and runOnce() and run() stop the program (platform::check)
// when called from another. Callbacks never run while the loop's lock is held, so they
// may schedule, cancel and add freely.

#include "platform/runloop/Clock.hpp"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct pollfd;

namespace platform {

class Timer;

class RunLoop {
public:
    using Block = std::function<void()>;

    enum class Mode {
        defaultMode, // the normal mode
        tracking,    // while the user drags or scrolls; default-mode timers wait
        common,      // only for adding timers: fire in both of the above
    };

    // ---- Creation ----------------------------------------------------------------------
    // The loop of the main thread, made on first use with a RealClock and bound to the
    // thread that first asks for it. Lives for the whole process.
    static RunLoop& main();
    // True on the thread bound to the main loop.
    static bool isMainThread();

    explicit RunLoop(std::shared_ptr<Clock> clock = std::make_shared<RealClock>());
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Binds the loop to the calling thread (the game does this at start; so do tests).
    void bindToCurrentThread();
    bool isCurrentThread() const;

    // Drops every pending block and timer and installs a new clock. For tests, which
    // give each case a fresh main loop on virtual time.
    void resetForTesting(std::shared_ptr<Clock> clock);

    // ---- Time --------------------------------------------------------------------------
    const Clock& clock() const { return *clock_; }
    Clock::time_point now() const { return clock_->now(); }

    // ---- Queue (any thread) ------------------------------------------------------------
    // Runs the block once, on the loop's thread, in a later turn.
    void async(Block block);
    // Runs the block once, on the loop's thread, when the delay has passed. The delay
    // is sanitised (durationFromSeconds).
    void asyncAfter(Duration delay, Block block);
    void asyncAfter(double seconds, Block block) { asyncAfter(durationFromSeconds(seconds), std::move(block)); }
    void asyncAt(Clock::time_point deadline, Block block);

    // ---- Timers and modes (loop thread) ------------------------------------------------
    // Schedules the timer to fire in the given mode. The loop does not keep the timer
    // alive: dropping the last reference to it cancels it. Adding an invalidated timer,
    // or one already scheduled, does nothing.
    void add(const std::shared_ptr<Timer>& timer, Mode mode);

    Mode currentMode() const;
    // The mode the loop runs in: defaultMode or tracking (common is not a running mode
    // and is ignored here).
    void setCurrentMode(Mode mode);

    // ---- Wait sources (loop thread) ----------------------------------------------------
    // Work that arrives through file descriptors rather than through the loop's queue. While
    // one is added, the loop sleeps in poll(2) on the descriptors the sources name, so it
    // wakes as soon as one is ready instead of looking at them on a timer.
    class WaitSource {
    public:
        virtual ~WaitSource() = default;
        // Right before the loop sleeps: appends the descriptors to watch and may shorten
        // the sleep (zero: work is waiting already).
        virtual void prepare(std::vector<pollfd>& descriptors, Duration& wait) = 0;
        // After the sleep, always once after each prepare(): the descriptors it appended,
        // with what poll(2) saw on them (revents), in the same order.
        virtual void dispatch(const pollfd* descriptors, std::size_t count) = 0;
    };
    // The loop does not own the source; remove it before it dies.
    void addWaitSource(WaitSource* source);
    void removeWaitSource(WaitSource* source);

    // ---- Running (loop thread) ---------------------------------------------------------
    // One turn: runs, in order, the work that was due when the turn began and may run in
    // the current mode. Work added during the turn waits for the next one. Returns how
    // many blocks and timers ran.
    std::size_t runDueWork();
    // Turns until nothing is due, at most `maxTurns` times. Returns false when work was
    // still due after the last turn (a block that keeps re-queueing itself).
    bool runUntilIdle(std::size_t maxTurns = 10000);
    // The earliest deadline of work that may run in the current mode, if any.
    std::optional<Clock::time_point> nextDeadline() const;

    // Runs due work, then sleeps until the next deadline, a post from another thread,
    // stop(), a ready descriptor of a wait source or `maxWait`, whichever comes first, lets
    // the wait sources dispatch and runs due work again. On a virtual clock it never sleeps
    // (the wait sources still look at their descriptors). Window backends call this between polling their events.
    void runOnce(Duration maxWait);
    // Turns until stop() is called.
    void run();
    // Ends run() after the current turn. Any thread.
    void stop();

private:
    friend class Timer;

    struct Key {
        Clock::time_point deadline;
        std::uint64_t sequence;
        friend bool operator<(const Key& a, const Key& b)
        {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.sequence < b.sequence;
        }
    };
    struct Entry {
        Block block;                 // a queued block, or
        std::weak_ptr<Timer> timer;  // a scheduled timer
        Mode mode = Mode::common;
    };

    bool isRunnable(const Entry& entry) const;
    std::optional<Key> firstDue(Clock::time_point now, std::uint64_t sequenceLimit) const;
    // Timer support; called with the timer's own bookkeeping, lock taken inside.
    Key schedule(const std::shared_ptr<Timer>& timer, Clock::time_point fireDate, Mode mode);
    void unschedule(const Key& key);
    void fire(const std::shared_ptr<Timer>& timer);
    void detachTimers();
    void waitForSources(Duration wait);
    void wakeSleeper();

    std::shared_ptr<Clock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::map<Key, Entry> schedule_;
    std::uint64_t nextSequence_ = 0;
    Mode mode_ = Mode::defaultMode;
    std::thread::id thread_;
    bool stopRequested_ = false;
    std::vector<WaitSource*> waitSources_;
    // An eventfd that posts and stop() write to while the loop sleeps in poll(2); made with
    // the first wait source.
    int wakeFd_ = -1;
    bool sleepsInPoll_ = false; // guarded by mutex_
};

} // namespace platform
