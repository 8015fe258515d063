#pragma once

#include <optional>
#include <string>

// Class-level forwards to the second attribution client (on the desktop, the journal
// stand-in of platform::SecondAttributionClient): set-up with the API key (makes the
// client's shared instance), opt in, opt out, connect, and an event by name. The outside-
// service start-up calls them; no drain does.
class TenjinWrapper {
public:
    TenjinWrapper() = delete;

    static void setup(const std::optional<std::string>& apiKey);
    static void optIn();
    static void optOut();
    static void connect();
    static void sendEvent(const std::string& name);
};
