#pragma once

#include "platform/runloop/Clock.hpp"
#include "platform/runloop/RunLoop.hpp"

#include <functional>
#include <memory>

// Gives a test a fresh main loop on virtual time, bound to the test's thread. Pending work
// from earlier tests is dropped on entry and again on exit. Nothing here sleeps: time
// moves only through advance() and runUntil().
class VirtualMainLoop {
public:
    VirtualMainLoop();
    ~VirtualMainLoop();
    VirtualMainLoop(const VirtualMainLoop&) = delete;
    VirtualMainLoop& operator=(const VirtualMainLoop&) = delete;

    platform::RunLoop& loop() const { return platform::RunLoop::main(); }
    platform::VirtualClock& clock() const { return *clock_; }
    // Seconds since the loop was made.
    double elapsed() const;

    // Runs everything due now, including work that it queues for "now". Fails the test
    // when the work never settles.
    void runUntilIdle();
    // Moves time forward by `seconds`, stopping at each deadline on the way so that
    // every timer and delayed block runs at its own time, in order.
    void advance(double seconds);
    // Advances to successive deadlines until the condition holds. Fails the test and
    // returns false when the condition still does not hold once the clock has passed
    // `timeoutSeconds` from now (instead of hanging).
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds = 60);

private:
    std::shared_ptr<platform::VirtualClock> clock_;
};
