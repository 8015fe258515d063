#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The metadata entries (metadata_props: key -> value) of a serialised ONNX model, read
// straight from the protocol-buffer bytes without a protobuf library; entries that repeat a
// key keep the last value. Gives nothing when the bytes are not a well-formed message: the
// file comes from outside, so every length is checked against the end of the data.
std::optional<std::map<std::string, std::string>> readONNXMetadata(std::span<const std::uint8_t> bytes);

} // namespace platform
