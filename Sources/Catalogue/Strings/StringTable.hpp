#pragma once

// One string table of one localisation, as read from its file
// (Resources/strings/<code>/<Table>.txt). The file is UTF-8 text, one entry a line:
//   key = text
// split at the first " = ", both sides trimmed of blanks. Blank lines and lines whose
// first non-blank character is "#" are skipped, and so is a line without " = ". In a
// text, "\n" stands for a line break and "\\" for a backslash. A later entry with the
// same key replaces an earlier one. A plain value; any thread may read it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class StringTable {
public:
    // ----- creation
    StringTable() = default;
    static StringTable parse(std::string_view contents);
    // The table in the file, or nothing when the file cannot be read.
    static std::optional<StringTable> read(const std::filesystem::path& file);

    // ----- lookup
    // The key's text, or nothing when the table lacks the key.
    std::optional<std::string> text(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};
