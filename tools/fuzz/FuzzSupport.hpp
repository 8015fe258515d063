#pragma once

// What every fuzz harness shares: reports of bad input are the expected outcome here, so
// they are silenced; a broken promise of the code under test stops the run with a message,
// which libFuzzer records as a crash with the input that caused it.

#include "platform/foundation/ProblemReport.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void silenceReports()
{
    static const bool once = [] {
        platform::setProblemReporter([](const auto&, const auto&, const auto&) { });
        return true;
    }();
    (void)once;
}

// Stops the run when a promise does not hold.
inline void require(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
