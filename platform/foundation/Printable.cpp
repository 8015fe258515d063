#include "platform/foundation/Printable.hpp"

namespace platform {

namespace {

struct Character {
    std::size_t length = 0;  // 0: the first byte begins no well-formed sequence
    unsigned long codePoint = 0;
};

// The UTF-8 character at the start of `text`, or none when its first byte does not begin a
// well-formed sequence (a stray continuation, an overlong form, a surrogate, a code point
// past U+10FFFF, a sequence cut short).
Character firstCharacter(std::string_view text)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return { 1, lead };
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
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t index = 1; index < length; ++index) {
        if ((byte(index) & 0xC0u) != 0x80u)
            return {};
        codePoint = (codePoint << 6) | (byte(index) & 0x3Fu);
    }
    static constexpr unsigned long smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return { length, codePoint };
}

// Whether a terminal shows the character as a character, rather than reading it as a
// command: not a C0 control, DEL or a C1 control (0x9B alone starts an escape sequence in
// some terminals), nor a direction control (a terminal or viewer that honours them shows
// what follows in another order than it was written).
bool isShown(unsigned long codePoint)
{
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F))
        return false;
    return !(codePoint == 0x200E || codePoint == 0x200F || (codePoint >= 0x202A && codePoint <= 0x202E)
        || (codePoint >= 0x2066 && codePoint <= 0x2069));
}

enum class Escaping { escaped, asItIs };

std::string render(std::string_view text, std::size_t length, Escaping escaping)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string result;
    while (!text.empty()) {
        if (result.size() >= length) {
            result += "...";
            break;
        }
        const Character character = firstCharacter(text);
        // A byte that begins no character goes alone; a character is never split.
        const std::string_view taken = text.substr(0, character.length ? character.length : 1);
        text.remove_prefix(taken.size());
        if (escaping == Escaping::asItIs || (character.length && isShown(character.codePoint) && taken != "\\")) {
            result += taken;
        } else if (taken == "\\") {
            result += "\\\\";
        } else {
            for (const char c : taken) {
                const auto byte = static_cast<unsigned char>(c);
                result += "\\x";
                result += digits[byte >> 4];
                result += digits[byte & 15];
            }
        }
    }
    return result;
}

} // namespace

std::string printable(std::string_view text, std::size_t length)
{
    return render(text, length, Escaping::escaped);
}

std::string shortened(std::string_view text, std::size_t length)
{
    return render(text, length, Escaping::asItIs);
}

} // namespace platform
