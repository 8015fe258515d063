#include "UtilsCore/Sources/PropertyWrappers/CodableColor.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"
#include "platform/foundation/Base64.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

using namespace platform;

// The archive: the four bytes "RCLR", a version byte (1), the colour space's model (0
// grey, 1 RGB), then the space's components and the alpha as little-endian IEEE doubles
// (2 for grey, 4 for RGB).

namespace {

constexpr std::uint8_t magic[] = { 'R', 'C', 'L', 'R' };
constexpr std::uint8_t version = 1;
constexpr std::size_t headerSize = sizeof(magic) + 2;

void appendDouble(Data& data, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        data.push_back(static_cast<std::uint8_t>(bits >> shift));
}

double readDouble(const Data& data, std::size_t offset)
{
    std::uint64_t bits = 0;
    for (int index = 7; index >= 0; --index)
        bits = (bits << 8) | data[offset + static_cast<std::size_t>(index)];
    return std::bit_cast<double>(bits);
}

Data archive(const UIColor& color)
{
    const CGColor& cg = color.cgColor();
    Data data(std::begin(magic), std::end(magic));
    data.push_back(version);
    data.push_back(cg.colorSpace().model == CGColorSpaceModel::rgb ? 1 : 0);
    for (std::size_t index = 0; index < cg.numberOfComponents(); ++index)
        appendDouble(data, cg.components()[index]);
    return data;
}

UIColor unarchive(const Data& data)
{
    if (data.size() < headerSize || std::memcmp(data.data(), magic, sizeof(magic)) != 0 || data[4] != version
        || data[5] > 1)
        throw std::runtime_error("not a colour archive");
    const bool rgb = data[5] == 1;
    const std::size_t count = rgb ? 4 : 2;
    if (data.size() != headerSize + count * 8)
        throw std::runtime_error("not a colour archive");
    double components[4] {};
    for (std::size_t index = 0; index < count; ++index) {
        components[index] = readDouble(data, headerSize + index * 8);
        if (!std::isfinite(components[index]))
            throw OptionalTypeError::unexpectedNil();
    }
    return rgb ? UIColor(components[0], components[1], components[2], components[3]) : UIColor(components[0], components[1]);
}

} // namespace

void nlohmann::adl_serializer<CodableColor>::to_json(nlohmann::json& json, const CodableColor& color)
{
    json = nlohmann::json::array({ base64Encoded(archive(color.wrappedValue)) });
}

CodableColor nlohmann::adl_serializer<CodableColor>::from_json(const nlohmann::json& json)
{
    if (!json.is_array() || json.size() != 1)
        throw std::runtime_error("a coded colour is an array of one archive");
    return CodableColor { unarchive(base64Decoded(json.at(0).get<std::string>())) };
}
