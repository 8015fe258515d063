#pragma once

// Text from outside the program (a file path, a key or a name read from a file, an error
// from another program) made safe to quote in a message for a terminal or a log: every
// message that quotes such text passes it, or the whole message, through printable().
// Any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The text with every character shown as it is except control characters (C0, DEL and the
// C1 range, which a terminal reads as commands) and bytes that are not UTF-8, each of which
// becomes \xNN per byte. Cut after `length` bytes of the result, at a character's end, with
// "..." after.
std::string printable(std::string_view text, std::size_t length = std::string_view::npos);

} // namespace platform
