#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One result of the digit model: the digit class and its probability.
struct DigitCandidate {
    std::int64_t value = 0;
    double score = 0;

    // The values written one after another as decimal text and read as one base-10 number:
    // leading zeros are dropped (0 then 7 reads 7), scores play no part. None for no digits
    // or a number that does not fit in 64 bits.
    static std::optional<std::int64_t> number(const std::vector<DigitCandidate>& digits);

    friend bool operator==(const DigitCandidate&, const DigitCandidate&) = default;
};
