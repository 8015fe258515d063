#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The closed second attribution client: its shared instance is made with an API key, and
// it is connected after consent and opted in or out with it. The live stand-in writes each
// call to the outside-service journal (the key only as "given" or not). Any thread.
class SecondAttributionClient {
public:
    virtual ~SecondAttributionClient() = default;

    virtual void setup(const std::optional<std::string>& apiKey) = 0;
    virtual void optIn() = 0;
    virtual void optOut() = 0;
    virtual void connect() = 0;
    virtual void sendEvent(const std::string& name) = 0;

    static std::shared_ptr<SecondAttributionClient> shared();
    static void setShared(std::shared_ptr<SecondAttributionClient> client);
};

} // namespace platform
