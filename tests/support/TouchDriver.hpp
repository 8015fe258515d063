#pragma once

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/VirtualMainLoop.hpp"

// Feeds a window one touch at a time on virtual time: each sample may first let some
// time pass (running the timers and layout due on the way). Points are in window points.
class TouchDriver {
public:
    TouchDriver(platform::UIWindow& window, VirtualMainLoop& loop)
        : window_(window)
        , loop_(loop)
    {
    }

    void down(platform::CGPoint point, double after = 0) { send(platform::UITouch::Phase::began, point, after); }
    void move(platform::CGPoint point, double after) { send(platform::UITouch::Phase::moved, point, after); }
    void up(platform::CGPoint point, double after = 0) { send(platform::UITouch::Phase::ended, point, after); }
    void cancel(platform::CGPoint point, double after = 0) { send(platform::UITouch::Phase::cancelled, point, after); }

    // Moves from the current point to `to` in `steps` equal moves, `interval` seconds apart.
    void moveBy(platform::CGPoint from, platform::CGPoint to, int steps, double interval)
    {
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            move({ from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f }, interval);
        }
    }

    void tap(platform::CGPoint point)
    {
        down(point);
        up(point, 0.05);
    }

private:
    void send(platform::UITouch::Phase phase, platform::CGPoint point, double after)
    {
        if (after > 0)
            loop_.advance(after);
        window_.sendTouch(phase, point);
    }

    platform::UIWindow& window_;
    VirtualMainLoop& loop_;
};
