#include "Sources/Common/Model/Classification/DigitCandidate.hpp"

#include <charconv>
#include <string>

std::optional<std::int64_t> DigitCandidate::number(const std::vector<DigitCandidate>& digits)
{
    if (digits.empty())
        return std::nullopt;
    std::string text;
    for (const DigitCandidate& digit : digits)
        text += std::to_string(digit.value);
    std::int64_t result = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, result, 10);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return result;
}
