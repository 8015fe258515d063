#pragma once

// An Xvfb server on a display number it picks itself, for tests and benchmarks that need a
// real X display on a machine without one. The server dies with the process that started
// it, even when that one crashes (parent-death signal), and is stopped when the object
// goes. Its root window is black.

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    // The server's one screen: its size in pixels and the density it reports (0: Xvfb's own).
    struct Screen {
        int width = 1024;
        int height = 1024;
        int dotsPerInch = 0;
    };

    // Starts the server and waits up to 20 s until it accepts connections; display() is
    // empty, with the reason in error(), when it did not start.
    XvfbServer();
    explicit XvfbServer(Screen screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

    // The process's display: its own DISPLAY, or an Xvfb started on first use (kept until
    // the process ends, and then made the process's DISPLAY). Empty, with the reason in
    // `error`, when neither is there.
    static std::string ensureDisplay(std::string& error);

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};
