#pragma once

// Bytes as base64 text (the standard alphabet, "=" padding) and back. Pure; any thread.

#include "platform/foundation/Data.hpp"

#include <string>

namespace platform {

std::string base64Encoded(const Data& data);
// Throws std::runtime_error ("bad data value") for text that is not padded base64.
Data base64Decoded(const std::string& text);

} // namespace platform
