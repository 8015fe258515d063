#include "Sources/Services/Settings/AppSettings.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

#ifndef RIDDLES_APP_GROUP_SUITE
#define RIDDLES_APP_GROUP_SUITE "group.riddles"
#endif

AppSettings::AppSettings(std::shared_ptr<platform::UserDefaults> storage, std::shared_ptr<platform::UserDefaults> values)
    : BaseUserDefaultsStorage(std::move(storage))
    , consentStatus("consent-status", ConsentStatus::disagreed, values)
    , sounds("sounds", { SoundType::fx, SoundType::music, SoundType::vibration }, values)
    , hints("hints", 1, values)
    , riddles("riddles-state", {}, values)
    , autocheckAnswer("autocheck-answer", std::nullopt, values)
{
}

const char* AppSettings::appGroupSuiteName() { return RIDDLES_APP_GROUP_SUITE; }

std::shared_ptr<platform::UserDefaults> AppSettings::sharedStore() { return sharedStore(appGroupSuiteName()); }

std::shared_ptr<platform::UserDefaults> AppSettings::sharedStore(const std::string& suiteName)
{
    if (auto suite = platform::UserDefaults::suite(suiteName))
        return suite;
    softAssertionFailure("invalid shared storage");
    return platform::UserDefaults::standard();
}

const std::shared_ptr<AppSettings>& AppSettings::shared()
{
    static const auto settings = std::make_shared<AppSettings>(sharedStore());
    return settings;
}
