#pragma once

#include <charconv>
#include <stdexcept>
#include <string>

// What the project's command-line tools share: the fault they report with a message and exit
// status 2, and the reading of whole-number options.
namespace CommandLine {

// A fault in the command line or the input, reported with its message and exit status 2.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole number from the text of an option, within the bounds; throws Error otherwise.
template <class Number>
Number wholeNumber(const std::string& option, const std::string& text, Number low, Number high)
{
    Number value {};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw Error(option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high)
            + ", not \"" + text + "\"");
    return value;
}

} // namespace CommandLine
