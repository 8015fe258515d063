#pragma once

// The one way the program reads JSON that comes from outside it: the user-defaults files,
// the coded values inside them, the remote console file and the texts it leaves behind,
// the bundle's information file, model descriptions and drawing files.
//
// Two promises on top of a plain JSON parser:
//   - No value nests deeper than a fixed limit (maximumDepth containers, the outermost
//     included). A deeper value is refused like any malformed one, so that no code that
//     later walks a value recursively (copying, dumping, converting) can be driven off
//     the end of the stack by a file. Parsing itself never recurses.
//   - salvage() reads a container one member at a time: a member that cannot be read
//     (a number beyond a double, NaN, ill-formed UTF-8, too deep, a broken token) is
//     left out and named in the problems, and every other member is kept.
// Stateless; any thread.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JSONReader {
public:
    static constexpr std::size_t maximumDepth = 64;

    // A container read member by member: what could be read, one line per member that
    // could not ("\"key\": why" for an object, "element N: why" for an array), and the
    // keys of the object's members left out whose key could be read (their values could not).
    struct Salvage {
        nlohmann::json value;
        std::vector<std::string> problems;
        std::vector<std::string> unreadableKeys;
    };

    // The one JSON value of the text (white space around it allowed), or nothing, with the
    // reason in `problem` when given. `depthLimit` counts containers: "[]" is 1 deep, "5"
    // is 0 deep.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string* problem = nullptr,
        std::size_t depthLimit = maximumDepth);

    // The text's outermost object or array with every readable member, or nothing (reason
    // in `problem`) when the text does not even start one. Members keep the limit less the
    // outermost level. Duplicate keys keep the last value, as parse() does.
    static std::optional<Salvage> salvage(std::string_view text, std::string* problem = nullptr,
        std::size_t depthLimit = maximumDepth);

    // How deeply the value's containers nest, counted without recursion.
    static std::size_t depth(const nlohmann::json& value);
};

} // namespace platform
