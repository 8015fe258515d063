#pragma once

#include "platform/ui/core/UIKitLog.hpp"

#include <string>
#include <vector>

// Keeps the UI kit's warnings for the length of a test instead of printing them.
class ScopedUIKitLog {
public:
    ScopedUIKitLog()
        : previous_(platform::setUIKitLogHandler([this](const std::string& message) { messages.push_back(message); }))
    {
    }
    ~ScopedUIKitLog() { platform::setUIKitLogHandler(previous_); }
    ScopedUIKitLog(const ScopedUIKitLog&) = delete;
    ScopedUIKitLog& operator=(const ScopedUIKitLog&) = delete;

    std::vector<std::string> messages;

private:
    platform::UIKitLogHandler previous_;
};
