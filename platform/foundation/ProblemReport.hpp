#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>

namespace platform {

// Where the platform layer reports bad input that it recovered from (a corrupt store
// file, an unreadable information file). The layer does not stop and does not throw for
// these; it reports and goes on with a safe default.
//
// The utility package routes the reports into its soft assertion once an error tracker
// is installed (Environment::setErrorTracker), so they reach the game's error tracking
// like every other failed precondition. Until then they are written to standard error.
// Safe from any thread.
using ProblemReporter = std::function<void(const std::string& title, const std::optional<std::string>& message,
    const std::source_location& location)>;

// Installs the receiver of reports (an empty one restores the standard-error default)
// and returns the one it replaces.
ProblemReporter setProblemReporter(ProblemReporter reporter);

void reportProblem(const std::string& title, const std::optional<std::string>& message = std::nullopt,
    const std::source_location& location = std::source_location::current());

} // namespace platform
