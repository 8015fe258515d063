#pragma once

#include "platform/foundation/Data.hpp"

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

// Two lower-case hexadecimal digits per byte, without separators.
std::string hexString(const platform::Data& data);

// The bytes that hexadecimal text spells, two characters a byte. An odd number of
// characters or a pair that is not an unsigned byte in base 16 reports "corrupted hex
// string" and gives nothing; the empty text gives empty data. As the platform's integer
// parser does, a pair may carry a sign: "+f" is 15 and "-0" is 0.
std::optional<platform::Data> dataFromHex(std::string_view text,
    std::source_location location = std::source_location::current());
