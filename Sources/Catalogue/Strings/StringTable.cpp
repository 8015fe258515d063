/*
 * Turns a table file into a map from key to text. The whole file is read, cut into lines, and each
 * entry is split, trimmed and unescaped. The cutting works on views into the contents; the map
 * stores its own strings, so the buffer may go away afterwards.
 */
#include "Sources/Catalogue/Strings/StringTable.hpp"

#include <fstream>
#include <sstream>

namespace {

// The carriage return counts as a blank, so lines ending in CR LF leave no stray character in a
// text.
constexpr std::string_view blanks = " \t\r\f\v";

std::string_view trimmed(std::string_view text)
{
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// An escape consumes both its characters, so two backslashes followed by "n" give a backslash and
// an "n", not a line break. Any other backslash is kept.
std::string unescaped(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            result += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

StringTable StringTable::parse(std::string_view contents)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (contents.starts_with(byteOrderMark))
        contents.remove_prefix(byteOrderMark.size());

    StringTable table;
    while (!contents.empty()) {
        auto end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        contents = end == std::string_view::npos ? std::string_view() : contents.substr(end + 1);

        std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Searched in the untrimmed line, so "key = " with nothing after it is still an entry,
        // with an empty text. "a = b = c" gives the key "a" and the text "b = c".
        auto separator = line.find(" = ");
        if (separator == std::string_view::npos)
            continue;
        std::string key(trimmed(line.substr(0, separator)));
        table.entries_.insert_or_assign(std::move(key), unescaped(trimmed(line.substr(separator + 3))));
    }
    return table;
}

std::optional<StringTable> StringTable::read(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return parse(contents.str());
}

std::optional<std::string> StringTable::text(std::string_view key) const
{
    if (auto found = entries_.find(key); found != entries_.end())
        return found->second;
    return std::nullopt;
}
