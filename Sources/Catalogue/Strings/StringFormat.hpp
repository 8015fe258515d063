#pragma once

// The catalogue's own formatting. A catalogue text is a format string that knows three
// placeholders only:
//   "%%"   a percent sign;
//   "%@"   the next argument (counted from the first, independently of numbered ones);
//   "%n$@" the n-th argument, n from 1, so that a translation can reorder them.
// Arguments are texts. A placeholder whose argument was not given becomes empty, and
// any other "%" sequence (a stray "%d" or "%s" in a translation) is kept as it stands:
// nothing is ever read beyond the given arguments, and no text reaches printf.

#include <charconv>
#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

std::string formatString(std::string_view format, const std::vector<std::string>& arguments);

// An argument's plain textual description: a text unchanged, an integer as its decimal
// digits, a Boolean as "true" or "false", a floating-point number in its shortest form
// with at least one decimal ("1.0", "0.25"), anything else through its stream output.
template <class T>
std::string describeArgument(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, result.ptr);
        if (text.find_first_of(".ena") == std::string::npos)
            text += ".0";
        return text;
    } else {
        static_assert(requires(std::ostream& stream) { stream << value; },
            "a catalogue argument needs a textual description");
        std::ostringstream stream;
        stream << value;
        return stream.str();
    }
}
