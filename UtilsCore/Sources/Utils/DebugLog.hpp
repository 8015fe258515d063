#pragma once

#include <source_location>
#include <string>

// The services' debug log entry point. It writes nothing: the message is dropped, and no
// caller relies on any output.
inline void debugLog(const std::string& message, std::source_location location = std::source_location::current())
{
    (void)message;
    (void)location;
}
