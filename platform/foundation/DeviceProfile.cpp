#include "platform/foundation/DeviceProfile.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

namespace platform {

DeviceProfile DeviceProfile::current()
{
    DeviceProfile profile;
    if (auto idiom = ProcessEnvironment::value("RIDDLES_DEVICE_IDIOM"); idiom && *idiom == "pad")
        profile.idiom = UserInterfaceIdiom::pad;
    return profile;
}

} // namespace platform
