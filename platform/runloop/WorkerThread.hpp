#pragma once

// A thread of its own that runs jobs one at a time, in the order they were posted, off the
// main loop: slow work that the window must not wait for (commands of the service manager,
// file writes with their flushes to disk). Made, posted to and waited for on one thread,
// the main thread in the game; a job that has something to answer posts it to the main
// queue. Before the program ends, waitUntilDone() lets the posted jobs finish, up to a
// time limit. Dropping the worker does not wait: the jobs already posted still run, and
// the thread ends after them (it keeps alive what it shares with the worker).

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class WorkerThread {
public:
    using Job = std::function<void()>;

    // ---- creation ----
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // ---- jobs ----
    // Runs it after every job posted before it.
    void post(Job job);
    // Waits until every posted job has run, at most `limit`; false when the limit passed
    // first.
    bool waitUntilDone(std::chrono::milliseconds limit);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace platform
