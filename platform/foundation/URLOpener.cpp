#include "platform/foundation/URLOpener.hpp"

#include "platform/foundation/PlatformTexts.hpp"
#include "platform/foundation/RecordingURLOpener.hpp"

#include <mutex>

namespace platform {

namespace {

std::mutex sharedMutex;
std::shared_ptr<URLOpener>& sharedOpener()
{
    static std::shared_ptr<URLOpener> opener;
    return opener;
}

} // namespace

bool URLOpener::isOpenableScheme(std::string_view scheme)
{
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool URLOpener::openOrExplain(const URL& url, const FailureHandler& failed)
{
    if (!canOpen(url)) {
        if (failed)
            failed(unopenableReason());
        return false;
    }
    if (open(url))
        return true;
    if (failed)
        failed(PlatformTexts::preferred().notHandedToDesktop);
    return false;
}

std::string URLOpener::unopenableReason() { return PlatformTexts::preferred().unopenableLink; }

std::shared_ptr<URLOpener> URLOpener::shared()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedOpener())
        sharedOpener() = std::make_shared<RecordingURLOpener>();
    return sharedOpener();
}

void URLOpener::setShared(std::shared_ptr<URLOpener> opener)
{
    std::lock_guard lock(sharedMutex);
    sharedOpener() = std::move(opener);
}

} // namespace platform
