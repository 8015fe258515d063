#include "UtilsCore/Sources/Utils/Target.hpp"

#include <optional>

namespace {

std::optional<std::string> text(const platform::Bundle& bundle, const char* key)
{
    auto value = bundle.object(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

} // namespace

Target::Target(const platform::Bundle& bundle)
    : version(text(bundle, "CFBundleShortVersionString").value_or(""))
    , build(text(bundle, "CFBundleVersion").value_or(""))
    , name(text(bundle, "CFBundleName").value_or(""))
    , displayName(text(bundle, "CFBundleDisplayName").value_or(name))
{
}
