#include "platform/foundation/Printable.hpp"

namespace platform {

namespace {

// The length of the UTF-8 sequence of a printable character at the start of `text`, or 0
// when its first byte is to be escaped: a control character, or a byte that does not
// begin a well-formed sequence (a stray continuation, an overlong form, a surrogate, a
// code point past U+10FFFF, a sequence cut short).
std::size_t printableSequence(std::string_view text)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    std::size_t length = 0;
    unsigned long codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (byte(index) & 0x3Fu);
    }
    static constexpr unsigned long smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    // The C1 controls: 0x9B alone starts an escape sequence in some terminals.
    if (codePoint <= 0x9F)
        return 0;
    return length;
}

} // namespace

std::string printable(std::string_view text, std::size_t length)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string result;
    while (!text.empty()) {
        if (result.size() >= length) {
            result += "...";
            break;
        }
        if (const std::size_t kept = printableSequence(text)) {
            result += text.substr(0, kept);
            text.remove_prefix(kept);
            continue;
        }
        const auto byte = static_cast<unsigned char>(text.front());
        result += "\\x";
        result += digits[byte >> 4];
        result += digits[byte & 15];
        text.remove_prefix(1);
    }
    return result;
}

} // namespace platform
