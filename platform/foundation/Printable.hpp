#pragma once

// Text from outside the program (a file path, a key or a name read from a file, an error
// from another program) made safe to quote in a message for a terminal or a log: every
// message that quotes such text passes it, or the whole message, through printable(), once
// (a second pass would show each backslash of the first doubled). A piece quoted inside a
// message that is passed whole later is only shortened(). Any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The text with every character shown as it is except
//   - control characters (C0, DEL and the C1 range, which a terminal reads as commands),
//     Unicode's direction marks, embeddings, overrides and isolates (U+200E, U+200F,
//     U+202A to U+202E, U+2066 to U+2069, which reorder the text after them) and bytes
//     that are not UTF-8, each of which becomes \xNN per byte, and
//   - the backslash, which becomes \\, so that no text can pass for an escape.
// Cut after `length` bytes of the result, at a character's end, with "..." after.
std::string printable(std::string_view text, std::size_t length = std::string_view::npos);

// The text as it is, cut as printable() cuts it (after `length` bytes, at a character's end
// or after a byte that begins none, with "..." after): a piece of a message that is
// passed through printable() as a whole where it is shown.
std::string shortened(std::string_view text, std::size_t length);

} // namespace platform
