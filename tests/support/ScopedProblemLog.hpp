#pragma once

#include "platform/foundation/ProblemReport.hpp"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Keeps the problems reported through platform::reportProblem for the length of a test
// instead of printing them; the previous receiver comes back when the scope ends. An
// optional listener hears each report as it comes.
class ScopedProblemLog {
public:
    struct Report {
        std::string title;
        std::optional<std::string> message;
        friend bool operator==(const Report&, const Report&) = default;
        friend void PrintTo(const Report& report, std::ostream* os)
        {
            *os << "\"" << report.title << "\": " << (report.message ? "\"" + *report.message + "\"" : "no message");
        }
    };

    explicit ScopedProblemLog(std::function<void(const Report&)> listener = nullptr)
        : listener_(std::move(listener))
        , previous_(platform::setProblemReporter(
              [this](const std::string& title, const std::optional<std::string>& message, const std::source_location&) {
                  reports.push_back({ title, message });
                  if (listener_)
                      listener_(reports.back());
              }))
    {
    }
    ~ScopedProblemLog() { platform::setProblemReporter(std::move(previous_)); }
    ScopedProblemLog(const ScopedProblemLog&) = delete;
    ScopedProblemLog& operator=(const ScopedProblemLog&) = delete;

    std::vector<Report> reports;

private:
    std::function<void(const Report&)> listener_;
    platform::ProblemReporter previous_;
};
