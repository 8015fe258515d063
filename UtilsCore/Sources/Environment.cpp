#include "UtilsCore/Sources/Environment.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/DeviceProfile.hpp"
#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <mutex>

namespace {

std::mutex trackerMutex;
std::shared_ptr<ErrorTracker> installedTracker;

platform::UserInterfaceIdiom currentIdiom()
{
    // Function-local static: initialised exactly once, also under concurrent first reads.
    static const platform::UserInterfaceIdiom idiom = platform::DeviceProfile::current().idiom;
    return idiom;
}

} // namespace

bool Environment::isDebug()
{
#ifdef RIDDLES_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

bool Environment::isRunningTests()
{
    return platform::ProcessEnvironment::contains("XCTestConfigurationFilePath");
}

bool Environment::isPhone() { return currentIdiom() == platform::UserInterfaceIdiom::phone; }

bool Environment::isPad() { return currentIdiom() == platform::UserInterfaceIdiom::pad; }

std::shared_ptr<ErrorTracker> Environment::errorTracker()
{
    std::lock_guard lock(trackerMutex);
    return installedTracker;
}

void Environment::setErrorTracker(std::shared_ptr<ErrorTracker> tracker)
{
    {
        std::lock_guard lock(trackerMutex);
        installedTracker = std::move(tracker);
    }
    // From now on the platform layer's reports of recovered bad input (a corrupt store
    // file, say) are soft assertions too, and reach the tracker like every other one.
    platform::setProblemReporter([](const std::string& title, const std::optional<std::string>& message,
                                     const std::source_location& location) {
        softassert_detail::report(title, message, location);
    });
}
