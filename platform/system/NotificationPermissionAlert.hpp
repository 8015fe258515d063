#pragma once

// The platform's own question for notification access, as a phone asks it: an alert with
// "Don't Allow" and "Allow", in the platform's words (PlatformTexts) in the language the
// game's strings take. Shown over whatever the key window presents. Main thread.

#include <functional>

namespace platform {

class NotificationPermissionAlert {
public:
    NotificationPermissionAlert() = delete;

    // Presents the alert over the key window; false without a key window to show it in.
    // The answer comes after the alert is dismissed.
    static bool present(std::function<void(bool allowed)> answer);
};

} // namespace platform
