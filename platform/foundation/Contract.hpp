#pragma once

#include <source_location>
#include <string_view>

namespace platform {

// Broken contracts: the one always-on check for programmer errors (a call on the wrong
// thread, a data source that breaks its promise, a missing asset). In every build it
// writes "Fatal error: <message> (<file>:<line>)" to standard error and aborts, the file
// named from the top of the source tree (SourceFileName.hpp).
// Recoverable problems (bad input, a refused request) never come here: they are reported
// through reportProblem (ProblemReport.hpp) and the program goes on. Any thread.
[[noreturn]] void contractViolation(std::string_view message,
    const std::source_location& location = std::source_location::current());

// Stops with the message unless the condition holds.
inline void check(bool condition, std::string_view message,
    const std::source_location& location = std::source_location::current())
{
    if (!condition) [[unlikely]]
        contractViolation(message, location);
}

} // namespace platform
