#pragma once

#include <functional>
#include <string>

namespace platform {

// Warnings of the UI kit about requests it refused (a presentation from a controller that
// is already presenting, a push of a controller that is already in a stack). As on the
// phone platform they are only written out, never raised and never fatal: the request is
// dropped and the program goes on. They go to standard error unless a receiver is
// installed (tests install one). Main thread.
using UIKitLogHandler = std::function<void(const std::string& message)>;

// Installs the receiver of the warnings (an empty one restores standard error) and
// returns the previous one.
UIKitLogHandler setUIKitLogHandler(UIKitLogHandler handler);

void logUIKitWarning(const std::string& message);

} // namespace platform
