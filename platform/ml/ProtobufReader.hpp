#pragma once

// Reading protocol-buffer messages field by field, without a protobuf library, for the
// parts of an ONNX model that the classifier checks. Models come from outside, so every
// length is checked against the end of the data and nothing recurses on its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::protobuf {

enum class WireType : std::uint64_t { varint = 0, fixed64 = 1, lengthDelimited = 2, fixed32 = 5 };

// One field of a message: its number, its wire type, the value of a varint field and the
// bytes of a length-delimited field's payload.
struct Field {
    std::uint64_t number = 0;
    WireType type = WireType::varint;
    std::span<const std::uint8_t> payload;
    std::uint64_t value = 0;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    bool atEnd() const { return offset_ == bytes_.size(); }

    // The next field, or nothing when the message is malformed.
    std::optional<Field> next()
    {
        auto key = varint();
        if (!key)
            return std::nullopt;
        Field field { *key >> 3, static_cast<WireType>(*key & 7), {} };
        if (field.number == 0)
            return std::nullopt;
        switch (field.type) {
        case WireType::varint: {
            auto value = varint();
            if (!value)
                return std::nullopt;
            field.value = *value;
            return field;
        }
        case WireType::fixed64:
            return skip(8) ? std::optional(field) : std::nullopt;
        case WireType::fixed32:
            return skip(4) ? std::optional(field) : std::nullopt;
        case WireType::lengthDelimited: {
            auto length = varint();
            if (!length || *length > bytes_.size() - offset_)
                return std::nullopt;
            field.payload = bytes_.subspan(offset_, static_cast<std::size_t>(*length));
            offset_ += static_cast<std::size_t>(*length);
            return field;
        }
        }
        return std::nullopt; // groups and unknown wire types
    }

private:
    std::optional<std::uint64_t> varint()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (offset_ == bytes_.size())
                return std::nullopt;
            std::uint8_t byte = bytes_[offset_++];
            value |= std::uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return std::nullopt;
    }

    bool skip(std::size_t count)
    {
        if (count > bytes_.size() - offset_)
            return false;
        offset_ += count;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// The message's fields in order, or nothing when it is malformed.
inline std::optional<std::vector<Field>> fields(std::span<const std::uint8_t> bytes)
{
    std::vector<Field> result;
    Reader reader(bytes);
    while (!reader.atEnd()) {
        auto field = reader.next();
        if (!field)
            return std::nullopt;
        result.push_back(*field);
    }
    return result;
}

inline std::string text(std::span<const std::uint8_t> payload) { return std::string(payload.begin(), payload.end()); }

} // namespace platform::protobuf
