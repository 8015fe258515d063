#include "platform/runloop/WorkerThread.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

// What the thread shares with its owner. The thread holds it too, so it may outlive the
// owner.
struct WorkerThread::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;  // posted, not started
    bool running = false;  // a job has started and not yet returned
    bool stopping = false;

    static void run(const std::shared_ptr<Shared>& shared)
    {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->changed.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
            if (shared->jobs.empty())
                return;
            auto job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
            shared->running = true;
            lock.unlock();
            job();
            job = nullptr;  // what it holds goes before the owner hears it is done
            lock.lock();
            shared->running = false;
            shared->changed.notify_all();
        }
    }
};

WorkerThread::WorkerThread()
    : shared_(std::make_shared<Shared>())
{
    std::thread([shared = shared_] { Shared::run(shared); }).detach();
}

WorkerThread::~WorkerThread()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->changed.notify_all();
}

void WorkerThread::post(Job job)
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
    }
    shared_->changed.notify_all();
}

bool WorkerThread::waitUntilDone(std::chrono::milliseconds limit)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, limit, [this] { return shared_->jobs.empty() && !shared_->running; });
}

} // namespace platform
