#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform {

// The closed social-network client: its launch hook and its app-event log. The live
// stand-in writes each call to the outside-service journal; tests install a recorder.
// Any thread.
class SocialNetworkClient {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~SocialNetworkClient() = default;

    // Handed the launch options as the application received them; the answer is the
    // client's own (the stand-in answers true).
    virtual bool applicationDidFinishLaunching(const std::map<std::string, std::string>& launchOptions) = 0;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;

    static std::shared_ptr<SocialNetworkClient> shared();
    static void setShared(std::shared_ptr<SocialNetworkClient> client);
};

} // namespace platform
