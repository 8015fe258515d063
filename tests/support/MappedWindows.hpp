#pragma once

// The top-level windows that X clients show (map) on a display, each with the process that
// made it (its _NET_WM_PID), as another X client on that display sees them: the server's
// map notices are read from the watcher's start, on a thread of its own, so that a window
// shown for a moment and gone again is still counted, with its process. Each new top-level
// window's process is read as soon as the window is made, and again when the property is
// set later; a window shown that went before its process could be read counts with none
// (-1).

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MappedWindows {
public:
    struct Mapped {
        unsigned long window = 0;
        long process = -1;
    };

    // ---- creation ----
    // Starts watching the display; isWatching() is false when it cannot be opened.
    explicit MappedWindows(const std::string& display);
    ~MappedWindows();
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;
    bool isWatching() const { return display_ != nullptr; }

    // ---- what was shown ----
    // Every window mapped on the display since the watcher started, in order (one round
    // trip to the server first: nothing it did before the call is missed).
    std::vector<Mapped> mapped();

private:
    void watch();
    // Reads the notices that have arrived; the mutex is held.
    void readNotices();
    // Notes the window's process when it is set.
    void noteProcess(unsigned long window);

    void* display_ = nullptr; // Display*
    std::mutex mutex_;
    std::map<unsigned long, long> processes_;
    std::vector<Mapped> mapped_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};
