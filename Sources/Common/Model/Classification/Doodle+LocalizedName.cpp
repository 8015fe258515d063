#include "Sources/Common/Model/Classification/Doodle.hpp"

#include "Sources/Generated/Strings.hpp"

#include <array>

namespace {

using DisplayName = const std::string& (*)();

// The display name's accessor of every case, in case order; `unknown` has none.
constexpr auto displayNames = std::to_array<DisplayName>({
#include "Sources/Common/Model/Classification/DoodleDisplayNames.inc"
});
static_assert(displayNames.size() == caseCount<Doodle>());

} // namespace

std::string localizedName(Doodle doodle)
{
    const auto index = static_cast<std::size_t>(doodle);
    if (doodle == Doodle::unknown || index >= displayNames.size())
        return std::string(rawValue(doodle));
    return displayNames[index]();
}
