/*
 * Expands the placeholders in one pass from left to right and copies everything else. Argument
 * text is appended and not scanned again, so a "%@" inside an argument stays as it is.
 */
#include "Sources/Catalogue/Strings/StringFormat.hpp"

#include <cstddef>

namespace {

// The argument at a zero-based index, or the empty text when there is none.
std::string_view argumentAt(const std::vector<std::string>& arguments, std::size_t index)
{
    return index < arguments.size() ? std::string_view(arguments[index]) : std::string_view();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string formatString(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string result;
    result.reserve(format.size());
    std::size_t nextArgument = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A percent sign at the very end is plain text; this test also keeps the read of format[i
        // + 1] in range.
        if (c != '%' || i + 1 == format.size()) {
            result += c;
            ++i;
            continue;
        }
        char following = format[i + 1];
        if (following == '%') {
            result += '%';
            i += 2;
        } else if (following == '@') {
            result += argumentAt(arguments, nextArgument++);
            i += 2;
        } else if (isDigit(following)) {
            // "%n$@": read the digits, saturating, so a huge number is just out of range.
            std::size_t j = i + 1;
            std::size_t number = 0;
            while (j < format.size() && isDigit(format[j])) {
                // Digits are still consumed once the number passes 100000, but it stops growing:
                // "%99999999$@" ends at 999999 and cannot overflow.
                number = number > 100000 ? number : number * 10 + static_cast<std::size_t>(format[j] - '0');
                ++j;
            }
            // For "%2$@" the number is 2 and the index 1. Zero is refused, since number - 1 would
            // wrap.
            if (j + 1 < format.size() && format[j] == '$' && format[j + 1] == '@' && number >= 1) {
                result += argumentAt(arguments, number - 1);
                i = j + 2;
            } else {
                result += c;
                ++i;
            }
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}
