#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit universally unique identifier (libuuid). A new one is random (version 4).
// Its text is the upper-case hexadecimal form with hyphens,
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"; parsing accepts either case.
class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    UUID();
    explicit UUID(const Bytes& bytes)
        : bytes_(bytes)
    {
    }
    // Absent unless the text is exactly 36 characters of the hyphenated form.
    static std::optional<UUID> fromString(std::string_view text);

    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }
    std::string description() const { return uuidString(); }

    friend bool operator==(const UUID&, const UUID&) = default;

private:
    Bytes bytes_ {};
};

} // namespace platform

template <>
struct std::hash<platform::UUID> {
    std::size_t operator()(const platform::UUID& uuid) const noexcept
    {
        std::size_t hash = 0;
        for (auto byte : uuid.bytes())
            hash = hash * 131 + byte;
        return hash;
    }
};
