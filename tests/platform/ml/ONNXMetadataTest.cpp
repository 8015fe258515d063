#include "platform/ml/ONNXMetadata.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::readONNXMetadata;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes field(std::uint8_t number, const Bytes& payload)
{
    Bytes out(payload.size() + 2);
    out[0] = static_cast<std::uint8_t>(number << 3 | 2);
    out[1] = static_cast<std::uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), out.begin() + 2);
    return out;
}

Bytes text(const char* value)
{
    return Bytes(value, value + std::char_traits<char>::length(value));
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes entry(const char* key, const char* value)
{
    return field(14, field(1, text(key)) + field(2, text(value)));
}

} // namespace

TEST(ONNXMetadata, ReadsEntriesBetweenOtherFields)
{
    const Bytes model = Bytes { 0x08, 0x07 } // ir_version: a varint
        + field(2, text("pytorch")) // producer name
        + entry("a", "1")
        + Bytes { 0x39, 1, 2, 3, 4, 5, 6, 7, 8 } // a 64-bit field
        + field(7, entry("inside", "the graph")) // nested field 14 is not model metadata
        + Bytes { 0x45, 1, 2, 3, 4 } // a 32-bit field
        + entry("b", "two") + entry("a", "again");
    const auto metadata = readONNXMetadata(model);
    ASSERT_TRUE(metadata.has_value());
    EXPECT_EQ(*metadata, (std::map<std::string, std::string> { { "a", "again" }, { "b", "two" } }));
    EXPECT_EQ(readONNXMetadata({}), (std::map<std::string, std::string> {}));
}

TEST(ONNXMetadata, MalformedBytesGiveNothing)
{
    const Bytes cases[] = {
        { 0x72, 0x05, 0x0A }, // length past the end
        { 0x08, 0x80 }, // varint cut short
        { 0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 }, // varint too long
        { 0x39, 1, 2, 3 }, // 64-bit field cut short
        { 0x0B }, // group start: not used by ONNX
        { 0x00, 0x00 }, // field number 0
        field(14, { 0x0A, 0x09, 'k' }), // entry whose key runs past the entry
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(readONNXMetadata(bytes).has_value());
}
