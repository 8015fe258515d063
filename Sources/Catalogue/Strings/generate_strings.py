#!/usr/bin/python3
"""Writes the string catalogue's accessors from the English string tables.

Usage: generate_strings.py OUTPUT_DIR TABLE_FILE...

Each TABLE_FILE is Resources/strings/en/<Table>.txt; the table's name is the file's
stem. The English table is the one list of keys: a key's argument count is the number
of argument slots its English text uses ("%@" takes the next one, "%2$@" the second).
Adding a key is one line in the English table (and its translations, which the
completeness test asks for); the accessor follows at the next build.

Writes OUTPUT_DIR/Strings.hpp and OUTPUT_DIR/Strings.cpp. Fails, naming the file and
line, on a key that gives no valid member name or the same member as another key.
"""

import pathlib
import re
import sys

# Words a member may not be; the member then gets a trailing "_" ("continue_").
CXX_RESERVED = frozenset("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
    char16_t char32_t class compl concept const consteval constexpr constinit const_cast
    continue co_await co_return co_yield decltype default delete do double dynamic_cast
    else enum explicit export extern false float for friend goto if inline int long
    mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected
    public register reinterpret_cast requires return short signed sizeof static
    static_assert static_cast struct switch template this thread_local throw true try
    typedef typeid typename union unsigned using virtual void volatile wchar_t while xor
    xor_eq
""".split())

PLACEHOLDER = re.compile(r"%(?:(%)|(\d+)\$@|(@))")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
BLANKS = " \t\r\f\v"


class TableError(Exception):
    pass


def parse_table(text, source="<table>"):
    """Entries of a table file as a list of (line number, key, text).

    The format: one "key = text" a line, split at the first " = ", both sides trimmed;
    blank lines and lines starting with "#" are skipped; "\\n" in a text is a line
    break and "\\\\" a backslash. Lines without " = " are an error here, since the
    English table defines the catalogue.
    """
    entries = []
    if text.startswith("\ufeff"):
        text = text[1:]
    for number, raw in enumerate(text.split("\n"), start=1):
        line = raw.rstrip("\r")
        stripped = line.strip(BLANKS)
        if not stripped or stripped.startswith("#"):
            continue
        key, separator, value = line.partition(" = ")
        if not separator:
            raise TableError(f"{source}:{number}: expected 'key = text'")
        entries.append((number, key.strip(BLANKS), unescape(value.strip(BLANKS))))
    return entries


def unescape(text):
    out = []
    index = 0
    while index < len(text):
        char = text[index]
        if char == "\\" and index + 1 < len(text) and text[index + 1] in "n\\":
            out.append("\n" if text[index + 1] == "n" else "\\")
            index += 2
        else:
            out.append(char)
            index += 1
    return "".join(out)


def member_name(key):
    """The accessor's name: split at ".", "_" and "-"; the first part gets a lower-case
    first letter, every further part an upper-case one, the rest unchanged."""
    parts = re.split(r"[._-]", key)
    name = "".join(
        (part[:1].lower() if index == 0 else part[:1].upper()) + part[1:]
        for index, part in enumerate(parts)
    )
    if name in CXX_RESERVED:
        name += "_"
    return name


def argument_count(text):
    sequential = 0
    highest = 0
    for match in PLACEHOLDER.finditer(text):
        if match.group(2):
            highest = max(highest, int(match.group(2)))
        elif match.group(3):
            sequential += 1
    return max(sequential, highest)


def cxx_string(text):
    escaped = []
    for char in text:
        if char in '\\"':
            escaped.append("\\" + char)
        elif char == "\n":
            escaped.append("\\n")
        elif ord(char) < 0x20:
            escaped.append(f"\\x{ord(char):02x}")
        else:
            escaped.append(char)
    return '"' + "".join(escaped) + '"'


def catalogue(tables):
    """tables: list of (table name, source path, entries) -> list of
    (table name, [(member, key, argument count)])."""
    result = []
    for table, source, entries in tables:
        if not IDENTIFIER.fullmatch(table):
            raise TableError(f"{source}: table name '{table}' is no valid namespace name")
        members = {}
        keys = []
        for number, key, text in entries:
            member = member_name(key)
            if not IDENTIFIER.fullmatch(member):
                raise TableError(f"{source}:{number}: key '{key}' gives no valid member name")
            if member in members:
                raise TableError(
                    f"{source}:{number}: key '{key}' gives the member '{member}' of key '{members[member]}'")
            members[member] = key
            keys.append((member, key, argument_count(text)))
        result.append((table, keys))
    return result


def render_header(catalogue_tables):
    lines = [
        "#pragma once",
        "",
        "// Generated from the English string tables by Sources/Catalogue/Strings/generate_strings.py.",
        "// Do not edit: add a key to Resources/strings/en/<Table>.txt instead.",
        "//",
        "// One accessor per key. A key without arguments is resolved on its first read and",
        "// kept for the process (one once-only slot per key, safe from any thread); a key",
        "// with arguments is resolved at every call. Arguments of any type are turned into",
        "// text first (describeArgument).",
        "",
        '#include "Sources/Catalogue/Strings/StringCatalogue.hpp"',
        '#include "Sources/Catalogue/Strings/StringFormat.hpp"',
        "",
        "#include <array>",
        "#include <string>",
        "#include <string_view>",
        "",
        "namespace Strings {",
        "",
        "// The tables the catalogue was built from; the resource check asks for each in English.",
        f"inline constexpr std::array<std::string_view, {len(catalogue_tables)}> tableNames {{",
    ]
    for table, _ in catalogue_tables:
        lines.append(f'    "{table}",')
    lines += ["};", ""]
    for table, keys in catalogue_tables:
        lines.append(f"namespace {table} {{")
        lines.append("")
        for member, key, count in keys:
            if count == 0:
                lines.append(f"const std::string& {member}();")
                continue
            parameters = ", ".join(f"class A{i}" for i in range(1, count + 1))
            arguments = ", ".join(f"const A{i}& a{i}" for i in range(1, count + 1))
            described = ", ".join(f"describeArgument(a{i})" for i in range(1, count + 1))
            lines.append(f"template <{parameters}>")
            lines.append(f"std::string {member}({arguments})")
            lines.append("{")
            lines.append(f"    return StringCatalogue::resolve({cxx_string(table)}, {cxx_string(key)}, {{ {described} }});")
            lines.append("}")
        lines += ["", f"}} // namespace {table}", ""]
    lines += ["} // namespace Strings", ""]
    return "\n".join(lines)


def render_source(catalogue_tables):
    lines = [
        "// Generated from the English string tables by Sources/Catalogue/Strings/generate_strings.py.",
        "",
        '#include "Sources/Generated/Strings.hpp"',
        "",
        "namespace Strings {",
        "",
    ]
    for table, keys in catalogue_tables:
        lines.append(f"namespace {table} {{")
        lines.append("")
        for member, key, count in keys:
            if count:
                continue
            lines.append(f"const std::string& {member}()")
            lines.append("{")
            lines.append(
                f"    static const std::string text = StringCatalogue::resolve({cxx_string(table)}, {cxx_string(key)});")
            lines.append("    return text;")
            lines.append("}")
            lines.append("")
        lines += [f"}} // namespace {table}", ""]
    lines += ["} // namespace Strings", ""]
    return "\n".join(lines)


def write_if_changed(path, text):
    # Unchanged output keeps its time stamp, so an edit of a text alone rebuilds nothing.
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    output = pathlib.Path(argv[0])
    tables = []
    try:
        for name in sorted(argv[1:], key=lambda p: pathlib.Path(p).stem):
            path = pathlib.Path(name)
            tables.append((path.stem, str(path), parse_table(path.read_text(encoding="utf-8"), str(path))))
        built = catalogue(tables)
    except TableError as error:
        print(f"generate_strings: {error}", file=sys.stderr)
        return 1
    output.mkdir(parents=True, exist_ok=True)
    write_if_changed(output / "Strings.hpp", render_header(built))
    write_if_changed(output / "Strings.cpp", render_source(built))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
