#include "platform/foundation/ProblemReport.hpp"

#include "platform/foundation/Printable.hpp"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex& reporterMutex()
{
    static std::mutex mutex;
    return mutex;
}

ProblemReporter& installedReporter()
{
    static ProblemReporter reporter;
    return reporter;
}

} // namespace

ProblemReporter setProblemReporter(ProblemReporter reporter)
{
    std::lock_guard lock(reporterMutex());
    return std::exchange(installedReporter(), std::move(reporter));
}

void reportProblem(const std::string& title, const std::optional<std::string>& message,
    const std::source_location& location)
{
    ProblemReporter reporter;
    {
        std::lock_guard lock(reporterMutex());
        reporter = installedReporter();
    }
    if (reporter) {
        reporter(title, message, location);
        return;
    }
    std::fprintf(stderr, "%s%s%s\n", printable(title).c_str(), message ? ": " : "", message ? printable(*message).c_str() : "");
}

} // namespace platform
