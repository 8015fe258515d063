/*
 * Turns bytes into base64 text three at a time, and back through a bit buffer that gives out a
 * byte whenever eight bits have gathered.
 */
#include "platform/foundation/Base64.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string base64Encoded(const Data& data)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Bytes past the end count as zero bits, and "=" then takes the place of the digits they
        // would fill: the single byte 4D (hex) gives "TQ==".
        const std::uint32_t chunk = (std::uint32_t(data[i]) << 16)
            | (i + 1 < data.size() ? std::uint32_t(data[i + 1]) << 8 : 0)
            | (i + 2 < data.size() ? std::uint32_t(data[i + 2]) : 0);
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += i + 1 < data.size() ? base64Alphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < data.size() ? base64Alphabet[chunk & 63] : '=';
    }
    return text;
}

Data base64Decoded(const std::string& text)
{
    if (text.size() % 4 != 0)
        throw std::runtime_error("bad data value");
    Data data;
    std::uint32_t chunk = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Padding may stand only in the last two places, and nothing but another "=" may
            // follow it.
            if (i + 2 < text.size() || (i + 1 < text.size() && text[i + 1] != '='))
                throw std::runtime_error("bad data value");
            break;
        }
        // The length of 64 leaves out the array's closing zero byte, so a zero character in the
        // text is refused.
        const char* found = std::char_traits<char>::find(base64Alphabet, 64, c);
        if (!found)
            throw std::runtime_error("bad data value");
        chunk = (chunk << 6) | std::uint32_t(found - base64Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            data.push_back(static_cast<std::uint8_t>((chunk >> bits) & 0xFF));
        }
    }
    return data;
}

} // namespace platform
