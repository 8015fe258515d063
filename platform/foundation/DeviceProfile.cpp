#include "platform/foundation/DeviceProfile.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

#include <utility>

namespace platform {

namespace {

std::optional<DeviceProfile>& installedProfile()
{
    static std::optional<DeviceProfile> profile;
    return profile;
}

} // namespace

DeviceProfile DeviceProfile::current()
{
    if (installedProfile())
        return *installedProfile();
    DeviceProfile profile;
    if (auto idiom = ProcessEnvironment::value("RIDDLES_DEVICE_IDIOM"); idiom && *idiom == "pad")
        profile.idiom = UserInterfaceIdiom::pad;
    return profile;
}

std::optional<DeviceProfile> DeviceProfile::setCurrent(std::optional<DeviceProfile> profile)
{
    return std::exchange(installedProfile(), profile);
}

} // namespace platform
