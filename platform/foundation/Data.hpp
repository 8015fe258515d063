#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A byte buffer: what the phone platform calls data (file contents, encoded JSON,
// hexadecimal payloads). A plain vector, so it copies as a value.
using Data = std::vector<std::uint8_t>;

} // namespace platform
