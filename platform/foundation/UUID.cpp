#include "platform/foundation/UUID.hpp"

#include <uuid/uuid.h>

namespace platform {

UUID::UUID() { uuid_generate_random(bytes_.data()); }

std::optional<UUID> UUID::fromString(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    const std::string terminated(text);
    UUID uuid;
    if (uuid_parse(terminated.c_str(), uuid.bytes_.data()) != 0)
        return std::nullopt;
    return uuid;
}

std::string UUID::uuidString() const
{
    char text[37];
    uuid_unparse_upper(bytes_.data(), text);
    return text;
}

} // namespace platform
