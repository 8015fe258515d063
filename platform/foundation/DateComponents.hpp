#pragma once

#include <optional>

namespace platform {

// Calendar fields of a date, each present only when set. `weekday` counts from Sunday
// = 1 to Saturday = 7; `month` from 1.
struct DateComponents {
    std::optional<int> year {};
    std::optional<int> month {};
    std::optional<int> day {};
    std::optional<int> hour {};
    std::optional<int> minute {};
    std::optional<int> second {};
    std::optional<int> weekday {};

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

} // namespace platform
