#include "UtilsCore/Sources/Extensions/Foundation/Data+Extensions.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/String+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

namespace {

int hexDigit(const std::string& character)
{
    if (character.size() != 1)
        return -1;
    const char c = character[0];
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One pair of characters read as an unsigned 8-bit number in base 16.
std::optional<std::uint8_t> parseByte(const std::string& first, const std::string& second)
{
    const int low = hexDigit(second);
    if (low < 0)
        return std::nullopt;
    if (first == "+")
        return static_cast<std::uint8_t>(low);
    if (first == "-")
        return low == 0 ? std::optional<std::uint8_t>(0) : std::nullopt;
    const int high = hexDigit(first);
    if (high < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

} // namespace

std::string hexString(const platform::Data& data)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

std::optional<platform::Data> dataFromHex(std::string_view text, std::source_location location)
{
    const auto pieces = characters(text);
    if (pieces.size() % 2 != 0) {
        softAssertionFailure("corrupted hex string", location);
        return std::nullopt;
    }
    platform::Data data;
    data.reserve(pieces.size() / 2);
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        auto byte = parseByte(pieces[i], pieces[i + 1]);
        if (!byte) {
            softAssertionFailure("corrupted hex string", location);
            return std::nullopt;
        }
        data.push_back(*byte);
    }
    return data;
}
