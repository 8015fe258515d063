#include "platform/ml/ONNXMetadata.hpp"

namespace platform {
namespace {

    // Field numbers of the ONNX messages that lead to the metadata.
    constexpr std::uint64_t modelMetadataField = 14; // ModelProto.metadata_props
    constexpr std::uint64_t entryKeyField = 1; // StringStringEntryProto.key
    constexpr std::uint64_t entryValueField = 2; // StringStringEntryProto.value

    enum class WireType : std::uint64_t { varint = 0, fixed64 = 1, lengthDelimited = 2, fixed32 = 5 };

    // One field of a message: its number, its wire type, and for length-delimited fields the
    // bytes of its payload.
    struct Field {
        std::uint64_t number = 0;
        WireType type = WireType::varint;
        std::span<const std::uint8_t> payload;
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
            case WireType::varint:
                return varint() ? std::optional(field) : std::nullopt;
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

    std::string text(std::span<const std::uint8_t> payload)
    {
        return std::string(payload.begin(), payload.end());
    }

} // namespace

std::optional<std::map<std::string, std::string>> readONNXMetadata(std::span<const std::uint8_t> bytes)
{
    std::map<std::string, std::string> metadata;
    Reader model(bytes);
    while (!model.atEnd()) {
        auto field = model.next();
        if (!field)
            return std::nullopt;
        if (field->number != modelMetadataField || field->type != WireType::lengthDelimited)
            continue;
        std::string key;
        std::string value;
        Reader entry(field->payload);
        while (!entry.atEnd()) {
            auto part = entry.next();
            if (!part)
                return std::nullopt;
            if (part->type != WireType::lengthDelimited)
                continue;
            if (part->number == entryKeyField)
                key = text(part->payload);
            else if (part->number == entryValueField)
                value = text(part->payload);
        }
        metadata[key] = value;
    }
    return metadata;
}

} // namespace platform
