#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The number that answers an arithmetic riddle. Equality and hashing use the value alone.
struct MathAnswer {
    std::int64_t value = 0;

    friend constexpr bool operator==(const MathAnswer&, const MathAnswer&) = default;
};

template <>
struct std::hash<MathAnswer> {
    std::size_t operator()(const MathAnswer& answer) const noexcept { return std::hash<std::int64_t> {}(answer.value); }
};
