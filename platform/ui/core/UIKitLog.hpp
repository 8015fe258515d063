#pragma once

#include <source_location>
#include <string>

namespace platform {

// Warnings of the UI kit about requests it refused (a presentation from a controller that
// is already presenting, a push of a controller that is already in a stack). As on the
// phone platform they are never raised and never fatal: the request is dropped and the
// program goes on. They are recoverable problems, reported through the one problem
// channel (ProblemReport.hpp) under the title below, with the warning as the message.
inline constexpr const char* uiKitWarningTitle = "UIKit";

void logUIKitWarning(const std::string& message,
    const std::source_location& location = std::source_location::current());

} // namespace platform
