/*
 * Links are handed to an external program, and its exit status is turned into words for the
 * player. openOrExplain() starts the program and returns at once, keeping the child in a list that
 * a repeating timer checks through collectFinished(). A failure to start is therefore reported
 * during the call, a failing exit status later. The timer exists only while children are running.
 */
#include "platform/system/XdgURLOpener.hpp"

#include "platform/foundation/PlatformTexts.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/runloop/Timer.hpp"
#include "platform/system/Process.hpp"

#include <utility>

namespace platform {

namespace {

constexpr double watchInterval = 0.1;

// xdg-open's status when no program on the desktop takes the link.
constexpr int noHandlerStatus = 3;

} // namespace

XdgURLOpener::XdgURLOpener(std::string program)
    : program_(std::move(program))
{
}

XdgURLOpener::~XdgURLOpener()
{
    // The timer's callback holds a plain this, so it must not fire after destruction.
    if (watch_)
        watch_->invalidate();
    for (const auto& run : running_)
        Process::collect(run.child);
}

bool XdgURLOpener::open(const URL& url) { return openOrExplain(url, { }); }

bool XdgURLOpener::openOrExplain(const URL& url, const FailureHandler& failed)
{
    // Handlers of earlier links that failed may run here, before this link is tried.
    collectFinished();
    if (!canOpen(url)) {
        if (failed)
            failed(unopenableReason());
        return false;
    }
    const auto child = Process::startQuietly({ program_, url.absoluteString() });
    if (!child) {
        reportProblem("cannot open link", program_ + " could not be started");
        if (failed)
            failed(PlatformTexts::format(PlatformTexts::preferred().openerNotInstalled, printable(program_)));
        return false;
    }
    running_.push_back({ *child, url, failed });
    // Every run is watched, heard or not: one that nobody collects would stay behind as a
    // finished process until the game quits.
    if (!watch_) {
        watch_ = Timer::create(watchInterval, Timer::Repeat::repeating, [this](Timer&) { collectFinished(); });
        RunLoop::main().add(watch_, RunLoop::Mode::common);
    }
    return true;
}

std::optional<std::string> XdgURLOpener::failureReason(const URL& url, int status)
{
    if (status == 0)
        return std::nullopt;
    const bool mail = url.scheme() == "mailto";
    const auto& words = PlatformTexts::preferred();
    // Status 3 for a mailto link gives noMailProgram, and for other schemes noWebBrowser; other
    // nonzero statuses give the "failed" texts.
    if (status == noHandlerStatus)
        return mail ? words.noMailProgram : words.noWebBrowser;
    return mail ? words.mailProgramFailed : words.webBrowserFailed;
}

void XdgURLOpener::collectFinished()
{
    // Holds only nonzero statuses, for which failureReason() always has a text, so the dereference
    // below is valid.
    std::vector<std::pair<Run, int>> failures;
    std::erase_if(running_, [&](Run& run) {
        const auto status = Process::collect(run.child);
        if (!status)
            return false;
        // The run may be moved out because true is returned next, which erases its entry.
        if (run.failed && *status != 0)
            failures.emplace_back(std::move(run), *status);
        return true;
    });
    // Done before the handlers run, so a link opened by one of them starts a new timer.
    if (running_.empty() && watch_) {
        watch_->invalidate();
        watch_.reset();
    }
    // Handlers run last: one may open another link.
    for (const auto& [run, status] : failures)
        run.failed(*failureReason(run.url, status));
}

} // namespace platform
