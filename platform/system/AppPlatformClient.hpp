#pragma once

#include "platform/foundation/Error.hpp"

#include <map>
#include <memory>
#include <string>

namespace platform {

// The closed app-platform services: analytics events and non-fatal error reports, made
// ready by configure() at start-up. (Their remote configuration is the console stand-in
// of the remote-settings library.) The live stand-in writes each call to the outside-
// service journal; tests install a recorder. Any thread.
class AppPlatformClient {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~AppPlatformClient() = default;

    virtual void configure() = 0;
    // The analytics service.
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;
    // The crash-report service.
    virtual void recordError(const Error& error) = 0;

    static std::shared_ptr<AppPlatformClient> shared();
    // An empty pointer brings back the live stand-in.
    static void setShared(std::shared_ptr<AppPlatformClient> client);
};

} // namespace platform
