#pragma once

#include <source_location>
#include <string_view>

namespace platform {

// The main-thread contract of the window, the main loop and the view tree: stops the
// program (a broken contract, see Contract.hpp) unless called on the thread bound to the
// main loop. `operation` names what was called, for the message.
void checkMainThread(std::string_view operation,
    const std::source_location& location = std::source_location::current());

} // namespace platform
