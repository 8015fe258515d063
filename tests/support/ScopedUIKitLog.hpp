#pragma once

#include "platform/ui/core/UIKitLog.hpp"
#include "tests/support/ScopedProblemLog.hpp"

#include <string>
#include <vector>

// Keeps the UI kit's warnings (the problems reported under its title) for the length of a
// test instead of printing them.
class ScopedUIKitLog {
public:
    std::vector<std::string> messages;

private:
    ScopedProblemLog problems_ { [this](const ScopedProblemLog::Report& report) {
        if (report.title == platform::uiKitWarningTitle)
            messages.push_back(report.message.value_or(""));
    } };
};
