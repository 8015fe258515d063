#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers that count user-perceived characters (grapheme clusters), not bytes.
// Texts are UTF-8.
namespace String {
inline const std::string empty;
} // namespace String

// The text cut into user-perceived characters, each as its own UTF-8 text.
std::vector<std::string> characters(std::string_view text);

// The characters from position `from` to position `to`, both included, limited to the
// text. `to` below `from` gives the empty text.
std::string substring(std::string_view text, long long from, long long to);
