#include "platform/ui/core/UIKitLog.hpp"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

UIKitLogHandler& installedHandler()
{
    static UIKitLogHandler handler;
    return handler;
}

} // namespace

UIKitLogHandler setUIKitLogHandler(UIKitLogHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

void logUIKitWarning(const std::string& message)
{
    if (const auto& handler = installedHandler()) {
        handler(message);
        return;
    }
    std::fprintf(stderr, "[UIKit] %s\n", message.c_str());
}

} // namespace platform
