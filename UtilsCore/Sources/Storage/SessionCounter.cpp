#include "UtilsCore/Sources/Storage/SessionCounter.hpp"

#include "UtilsCore/Sources/Storage/UserDefaultsStorage.hpp"
#include "UtilsCore/Sources/Utils/Target.hpp"

SessionCounter::SessionCounter(const std::string& version, std::shared_ptr<Storage> storage, const std::string& domain)
    : versionSpecificCounter(std::make_shared<PersistentCounter>(storage, domain + "_" + version))
    , versionAgnosticCounter(std::make_shared<PersistentCounter>(storage, domain))
{
}

SessionCounter& SessionCounter::shared()
{
    static SessionCounter counter = [] {
        const Target target = Target::main();
        return SessionCounter(target.version + "-" + target.build,
            std::make_shared<UserDefaultsStorage>(platform::UserDefaults::standard()), "com.plaff.user_sessions");
    }();
    return counter;
}

void SessionCounter::increment()
{
    if (!isStarted_)
        return;
    versionAgnosticCounter->increment(1);
    versionSpecificCounter->increment(1);
}

void SessionCounter::start()
{
    if (isStarted_)
        return;
    isStarted_ = true;
    versionAgnosticCounter->increment(1);
    versionSpecificCounter->increment(1);
}
