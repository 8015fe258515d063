#include "platform/runloop/RunLoop.hpp"

#include "platform/foundation/Contract.hpp"
#include "platform/runloop/MainThread.hpp"
#include "platform/runloop/Timer.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace platform {

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

bool RunLoop::isMainThread() { return main().isCurrentThread(); }

void checkMainThread(std::string_view operation, const std::source_location& location)
{
    if (!RunLoop::isMainThread())
        contractViolation(std::string(operation) + " must be called on the main thread", location);
}

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock))
    , thread_(std::this_thread::get_id())
{
}

RunLoop::~RunLoop()
{
    resetForTesting(clock_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void RunLoop::bindToCurrentThread()
{
    std::lock_guard lock(mutex_);
    thread_ = std::this_thread::get_id();
}

bool RunLoop::isCurrentThread() const
{
    std::lock_guard lock(mutex_);
    return thread_ == std::this_thread::get_id();
}

void RunLoop::resetForTesting(std::shared_ptr<Clock> clock)
{
    detachTimers();
    std::map<Key, Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(schedule_);
        clock_ = std::move(clock);
        mode_ = Mode::defaultMode;
        stopRequested_ = false;
    }
    // `dropped` dies here, outside the lock: a captured object's destructor may call back.
}

// ---- Queue -------------------------------------------------------------------------------

void RunLoop::async(Block block) { asyncAt(now(), std::move(block)); }

void RunLoop::asyncAfter(Duration delay, Block block)
{
    asyncAt(deadlineAfter(now(), std::clamp(delay, Duration::zero(), maximumDelay)), std::move(block));
}

void RunLoop::asyncAt(Clock::time_point deadline, Block block)
{
    if (!block)
        return;
    {
        std::lock_guard lock(mutex_);
        schedule_.emplace(Key { deadline, nextSequence_++ }, Entry { std::move(block), {}, Mode::common });
        wakeSleeper();
    }
    wakeUp_.notify_all();
}

void RunLoop::wakeSleeper()
{
    // Called with the lock held; the loop sets sleepsInPoll_ under the same lock before it
    // polls, so a post either is seen when it computes its sleep or wakes the poll.
    if (!sleepsInPoll_ || wakeFd_ < 0)
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

// ---- Timers and modes --------------------------------------------------------------------

void RunLoop::add(const std::shared_ptr<Timer>& timer, Mode mode)
{
    if (!timer || !timer->valid_ || timer->loop_)
        return;
    timer->mode_ = mode;
    timer->key_ = schedule(timer, deadlineAfter(now(), timer->interval_), mode);
    timer->loop_ = this;
}

RunLoop::Key RunLoop::schedule(const std::shared_ptr<Timer>& timer, Clock::time_point fireDate, Mode mode)
{
    std::lock_guard lock(mutex_);
    Key key { fireDate, nextSequence_++ };
    schedule_.emplace(key, Entry { {}, timer, mode });
    return key;
}

void RunLoop::unschedule(const Key& key)
{
    std::lock_guard lock(mutex_);
    schedule_.erase(key);
}

void RunLoop::detachTimers()
{
    std::vector<std::shared_ptr<Timer>> timers;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, entry] : schedule_) {
            if (auto timer = entry.timer.lock()) {
                timer->loop_ = nullptr;
                timer->valid_ = false;
                timers.push_back(std::move(timer));
            }
        }
    }
}

RunLoop::Mode RunLoop::currentMode() const
{
    std::lock_guard lock(mutex_);
    return mode_;
}

void RunLoop::setCurrentMode(Mode mode)
{
    if (mode == Mode::common)
        return;
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

bool RunLoop::isRunnable(const Entry& entry) const
{
    return entry.block || entry.mode == Mode::common || entry.mode == mode_;
}

// ---- Running -----------------------------------------------------------------------------

std::optional<RunLoop::Key> RunLoop::firstDue(Clock::time_point now, std::uint64_t sequenceLimit) const
{
    for (const auto& [key, entry] : schedule_) {
        if (key.deadline > now)
            break;
        if (key.sequence < sequenceLimit && isRunnable(entry))
            return key;
    }
    return std::nullopt;
}

std::size_t RunLoop::runDueWork()
{
    std::uint64_t sequenceLimit;
    {
        std::lock_guard lock(mutex_);
        sequenceLimit = nextSequence_;
    }
    const Clock::time_point turnTime = now();
    std::size_t ran = 0;
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(mutex_);
            auto key = firstDue(turnTime, sequenceLimit);
            if (!key)
                break;
            entry = std::move(schedule_.extract(*key).mapped());
        }
        if (entry.block) {
            entry.block();
            ++ran;
        } else if (auto timer = entry.timer.lock()) {
            fire(timer);
            ++ran;
        }
    }
    return ran;
}

void RunLoop::fire(const std::shared_ptr<Timer>& timer)
{
    if (!timer->valid_)
        return;
    if (timer->repeats()) {
        // The next fire date stays on the timer's own grid; missed beats are skipped, so a
        // late loop fires a repeating timer once, not once per missed interval.
        const Clock::time_point current = now();
        Clock::time_point next = deadlineAfter(timer->key_.deadline, timer->interval_);
        if (next <= current) {
            const auto missed = (current - timer->key_.deadline) / timer->interval_;
            next = deadlineAfter(timer->key_.deadline, timer->interval_ * (missed + 1));
        }
        timer->key_ = schedule(timer, next, timer->mode_);
    } else {
        timer->loop_ = nullptr;
        timer->valid_ = false;
    }
    // A copy: the block may invalidate the timer, which releases the timer's own copy.
    Timer::Block block = timer->block_;
    if (!timer->repeats())
        timer->block_ = nullptr;
    if (block)
        block(*timer);
}

bool RunLoop::runUntilIdle(std::size_t maxTurns)
{
    for (std::size_t turn = 0; turn < maxTurns; ++turn) {
        if (runDueWork() == 0)
            return true;
    }
    std::lock_guard lock(mutex_);
    return !firstDue(now(), nextSequence_);
}

std::optional<Clock::time_point> RunLoop::nextDeadline() const
{
    std::lock_guard lock(mutex_);
    for (const auto& [key, entry] : schedule_) {
        if (isRunnable(entry))
            return key.deadline;
    }
    return std::nullopt;
}

void RunLoop::addWaitSource(WaitSource* source)
{
    check(isCurrentThread(), "RunLoop::addWaitSource must be called on the thread the loop is bound to");
    if (!source || std::find(waitSources_.begin(), waitSources_.end(), source) != waitSources_.end())
        return;
    if (wakeFd_ < 0) {
        wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        check(wakeFd_ >= 0, "RunLoop: no eventfd for waking the loop");
    }
    waitSources_.push_back(source);
}

void RunLoop::removeWaitSource(WaitSource* source)
{
    waitSources_.erase(std::remove(waitSources_.begin(), waitSources_.end(), source), waitSources_.end());
}

void RunLoop::waitForSources(Duration wait)
{
    std::vector<pollfd> descriptors { { wakeFd_, POLLIN, 0 } };
    std::vector<std::pair<WaitSource*, std::size_t>> prepared; // source, its first descriptor
    const auto sources = waitSources_;
    for (WaitSource* source : sources) {
        prepared.emplace_back(source, descriptors.size());
        source->prepare(descriptors, wait);
    }
    {
        // The schedule is read under the same lock that marks the sleep, so a post from
        // another thread is either counted here or writes the eventfd.
        std::lock_guard lock(mutex_);
        for (const auto& [key, entry] : schedule_) {
            if (isRunnable(entry)) {
                wait = std::min(wait, key.deadline - clock_->now());
                break;
            }
        }
        if (stopRequested_ || clock_->isVirtual())
            wait = Duration::zero();
        sleepsInPoll_ = wait > Duration::zero();
    }
    // Whole milliseconds, rounded up, so that the loop never wakes just before a deadline.
    const double milliseconds = std::ceil(std::chrono::duration<double, std::milli>(std::max(wait, Duration::zero())).count());
    const int timeout = static_cast<int>(std::min(milliseconds, 3'600'000.0));
    while (::poll(descriptors.data(), descriptors.size(), timeout) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(mutex_);
        sleepsInPoll_ = false;
    }
    if (descriptors[0].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
    }
    for (std::size_t index = 0; index < prepared.size(); ++index) {
        const auto [source, first] = prepared[index];
        const std::size_t end = index + 1 < prepared.size() ? prepared[index + 1].second : descriptors.size();
        // A source removed by another's dispatch is not called again.
        if (std::find(waitSources_.begin(), waitSources_.end(), source) != waitSources_.end())
            source->dispatch(descriptors.data() + first, end - first);
    }
}

void RunLoop::runOnce(Duration maxWait)
{
    check(isCurrentThread(), "RunLoop::runOnce must be called on the thread the loop is bound to");
    runDueWork();
    if (!waitSources_.empty()) {
        waitForSources(maxWait);
        runDueWork();
        return;
    }
    {
        std::unique_lock lock(mutex_);
        if (stopRequested_ || clock_->isVirtual())
            return;
        Duration wait = maxWait;
        for (const auto& [key, entry] : schedule_) {
            if (isRunnable(entry)) {
                wait = std::min(wait, key.deadline - clock_->now());
                break;
            }
        }
        if (wait > Duration::zero()) {
            const std::uint64_t sequence = nextSequence_;
            wakeUp_.wait_for(lock, wait, [&] { return stopRequested_ || nextSequence_ != sequence; });
        }
    }
    runDueWork();
}

void RunLoop::run()
{
    check(isCurrentThread(), "RunLoop::run must be called on the thread the loop is bound to");
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
    }
    for (;;) {
        runOnce(std::chrono::hours(1));
        std::lock_guard lock(mutex_);
        if (stopRequested_) {
            stopRequested_ = false;
            return;
        }
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
        wakeSleeper();
    }
    wakeUp_.notify_all();
}

} // namespace platform
