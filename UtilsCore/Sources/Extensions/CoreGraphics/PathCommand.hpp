#pragma once

#include "platform/graphics/CGPath.hpp"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// One element of a path as a value: move, line, quadratic curve, cubic curve or close.
// Made from a path element, a quadratic curve holds the control point in `from` and the end
// point in `to`; a cubic curve holds the first control point in `from`, the second in
// `through` and the end point in `to` (the platform's order). Stored as JSON in the form
// {"points": [[x, y], ...], "base": "<kind>"}.
class PathCommand {
public:
    enum class Base { move, line, quadCurve, curve, close };

    // --- creation
    static PathCommand move(platform::CGPoint to) { return PathCommand(Base::move, {to}); }
    static PathCommand line(platform::CGPoint to) { return PathCommand(Base::line, {to}); }
    static PathCommand quadCurve(platform::CGPoint from, platform::CGPoint to) { return PathCommand(Base::quadCurve, {from, to}); }
    static PathCommand curve(platform::CGPoint from, platform::CGPoint through, platform::CGPoint to)
    {
        return PathCommand(Base::curve, {from, through, to});
    }
    static PathCommand close() { return PathCommand(Base::close, {}); }
    // The command of one path element (a close for any other kind).
    explicit PathCommand(const platform::CGPathElement& element);

    // --- reading
    Base base() const { return base_; }
    // The stored points in declaration order (none for a close).
    std::vector<platform::CGPoint> points() const;
    // The first stored point; none for a close.
    std::optional<platform::CGPoint> firstPoint() const;
    // The payload by label; a label the kind does not have reads as (0, 0).
    platform::CGPoint from() const { return storage_[0]; }
    platform::CGPoint through() const { return base_ == Base::curve ? storage_[1] : platform::CGPoint {}; }
    platform::CGPoint to() const;

    // Appends the command to a path. Curves are read as made from path elements: control
    // point(s) first, end point last.
    void add(platform::CGPath& path) const;

private:
    PathCommand(Base base, std::array<platform::CGPoint, 3> storage)
        : base_(base)
        , storage_(storage)
    {
    }

    Base base_;
    std::array<platform::CGPoint, 3> storage_ {};
};

// The raw value of a kind: "move", "line", "quadCurve", "curve", "close".
std::string rawValue(PathCommand::Base base);

void to_json(nlohmann::json& json, const PathCommand& command);

template <>
struct nlohmann::adl_serializer<PathCommand> {
    // Throws the JSON library's errors for a missing key, a malformed point or an unknown
    // kind, and OptionalTypeError::unexpectedNil when the kind needs more points than given.
    static PathCommand from_json(const nlohmann::json& json);
    static void to_json(nlohmann::json& json, const PathCommand& command) { ::to_json(json, command); }
};
