/*
 * Forwards UI kit warnings to reportProblem() with the caller's source location, not this
 * function's.
 */
#include "platform/ui/core/UIKitLog.hpp"

#include "platform/foundation/ProblemReport.hpp"

namespace platform {

void logUIKitWarning(const std::string& message, const std::source_location& location)
{
    reportProblem(uiKitWarningTitle, message, location);
}

} // namespace platform
