#include "platform/ml/ONNXMetadata.hpp"

#include "platform/ml/ProtobufReader.hpp"

namespace platform {
namespace {

    using protobuf::Reader;
    using protobuf::text;
    using protobuf::WireType;

    // Field numbers of the ONNX messages that lead to the metadata.
    constexpr std::uint64_t modelMetadataField = 14; // ModelProto.metadata_props
    constexpr std::uint64_t entryKeyField = 1; // StringStringEntryProto.key
    constexpr std::uint64_t entryValueField = 2; // StringStringEntryProto.value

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
