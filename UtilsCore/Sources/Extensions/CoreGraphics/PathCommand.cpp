#include "UtilsCore/Sources/Extensions/CoreGraphics/PathCommand.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <nlohmann/json.hpp>

using namespace platform;

namespace {

constexpr std::pair<PathCommand::Base, const char*> rawValues[] = {{PathCommand::Base::move, "move"},
    {PathCommand::Base::line, "line"}, {PathCommand::Base::quadCurve, "quadCurve"}, {PathCommand::Base::curve, "curve"},
    {PathCommand::Base::close, "close"}};

std::size_t pointCount(PathCommand::Base base)
{
    switch (base) {
    case PathCommand::Base::move:
    case PathCommand::Base::line:
        return 1;
    case PathCommand::Base::quadCurve:
        return 2;
    case PathCommand::Base::curve:
        return 3;
    case PathCommand::Base::close:
        return 0;
    }
    return 0;
}

} // namespace

PathCommand::PathCommand(const CGPathElement& element)
    : base_(Base::close)
{
    switch (element.type) {
    case CGPathElementType::moveToPoint:
        base_ = Base::move;
        break;
    case CGPathElementType::addLineToPoint:
        base_ = Base::line;
        break;
    case CGPathElementType::addQuadCurveToPoint:
        base_ = Base::quadCurve;
        break;
    case CGPathElementType::addCurveToPoint:
        base_ = Base::curve;
        break;
    case CGPathElementType::closeSubpath:
        break;
    }
    for (std::size_t i = 0; i < pointCount(base_); ++i)
        storage_[i] = element.points[i];
}

std::vector<CGPoint> PathCommand::points() const
{
    return {storage_.begin(), storage_.begin() + static_cast<std::ptrdiff_t>(pointCount(base_))};
}

std::optional<CGPoint> PathCommand::firstPoint() const
{
    if (base_ == Base::close)
        return std::nullopt;
    return storage_[0];
}

CGPoint PathCommand::to() const
{
    std::size_t count = pointCount(base_);
    return count == 0 ? CGPoint {} : storage_[count - 1];
}

void PathCommand::add(CGPath& path) const
{
    switch (base_) {
    case Base::move:
        path.move(storage_[0]);
        break;
    case Base::line:
        path.addLine(storage_[0]);
        break;
    case Base::quadCurve:
        path.addQuadCurve(storage_[1], storage_[0]);
        break;
    case Base::curve:
        path.addCurve(storage_[2], storage_[0], storage_[1]);
        break;
    case Base::close:
        path.closeSubpath();
        break;
    }
}

std::string rawValue(PathCommand::Base base)
{
    for (const auto& [value, raw] : rawValues)
        if (value == base)
            return raw;
    return "close";
}

void to_json(nlohmann::json& json, const PathCommand& command)
{
    nlohmann::json points = nlohmann::json::array();
    for (const CGPoint& point : command.points())
        points.push_back({point.x, point.y});
    json = nlohmann::json {{"points", points}, {"base", rawValue(command.base())}};
}

PathCommand nlohmann::adl_serializer<PathCommand>::from_json(const nlohmann::json& json)
{
    std::string raw = json.at("base").get<std::string>();
    const auto* found = std::find_if(std::begin(rawValues), std::end(rawValues), [&](const auto& entry) { return raw == entry.second; });
    if (found == std::end(rawValues))
        throw nlohmann::json::type_error::create(302, "unknown path command \"" + raw + "\"", &json);
    std::vector<CGPoint> points;
    for (const auto& pair : json.at("points")) {
        if (!pair.is_array() || pair.size() != 2)
            throw nlohmann::json::type_error::create(302, "a point is an array of two numbers", &pair);
        points.push_back({pair.at(0).get<double>(), pair.at(1).get<double>()});
    }
    auto point = [&](std::size_t index) {
        return unwrap(index < points.size() ? std::optional<CGPoint>(points[index]) : std::nullopt);
    };
    switch (found->first) {
    case PathCommand::Base::move:
        return PathCommand::move(point(0));
    case PathCommand::Base::line:
        return PathCommand::line(point(0));
    case PathCommand::Base::quadCurve:
        return PathCommand::quadCurve(point(0), point(1));
    case PathCommand::Base::curve:
        return PathCommand::curve(point(0), point(1), point(2));
    case PathCommand::Base::close:
        break;
    }
    return PathCommand::close();
}
