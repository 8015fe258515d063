#include "TovrinAnalytics/Sources/TenjinWrapper.hpp"

#include "platform/system/SecondAttributionClient.hpp"

void TenjinWrapper::setup(const std::optional<std::string>& apiKey) { platform::SecondAttributionClient::shared()->setup(apiKey); }
void TenjinWrapper::optIn() { platform::SecondAttributionClient::shared()->optIn(); }
void TenjinWrapper::optOut() { platform::SecondAttributionClient::shared()->optOut(); }
void TenjinWrapper::connect() { platform::SecondAttributionClient::shared()->connect(); }
void TenjinWrapper::sendEvent(const std::string& name) { platform::SecondAttributionClient::shared()->sendEvent(name); }
