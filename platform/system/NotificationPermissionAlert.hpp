#pragma once

// The platform's own question for notification access, as a phone asks it: an alert with
// "Don't Allow" and "Allow", in the first of the user's preferred languages that the
// platform speaks (the game's 14), English otherwise. Shown over whatever the key window
// presents. Main thread.

#include <functional>
#include <string>

namespace platform {

class NotificationPermissionAlert {
public:
    NotificationPermissionAlert() = delete;

    struct Texts {
        const char* title;
        const char* message;
        const char* dontAllow;
        const char* allow;
    };

    // For a language tag such as "pt-BR" (its primary subtag decides).
    static const Texts& texts(const std::string& languageTag);
    static const Texts& preferredTexts();

    // Presents the alert over the key window; false without a key window to show it in.
    // The answer comes after the alert is dismissed.
    static bool present(std::function<void(bool allowed)> answer);
};

} // namespace platform
