#pragma once

#include "platform/foundation/Error.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Hears the conversion data of the first attribution client, on the main thread.
class FirstAttributionClientDelegate {
public:
    virtual ~FirstAttributionClientDelegate() = default;
    virtual void onConversionDataSuccess(const std::map<std::string, std::string>& data) = 0;
    virtual void onConversionDataFail(const Error& error) = 0;
};

// The closed first attribution client: keyed by a developer key and the store's
// application identifier, started after consent and again on every activation, with
// conversion callbacks. The live stand-in writes each call to the outside-service journal
// (the keys only as "given" or not, never their values) and answers each start, on a later
// turn of the main loop, with an organic conversion record. Main thread.
class FirstAttributionClient {
public:
    struct Configuration {
        std::optional<std::string> developerKey;
        std::optional<std::string> storeAppID;
        bool isDebug = false;
    };

    virtual ~FirstAttributionClient() = default;

    virtual void configure(const Configuration& configuration) = 0;
    // Held weakly.
    virtual void setDelegate(std::weak_ptr<FirstAttributionClientDelegate> delegate) = 0;
    virtual void start() = 0;

    static std::shared_ptr<FirstAttributionClient> shared();
    static void setShared(std::shared_ptr<FirstAttributionClient> client);
};

} // namespace platform
