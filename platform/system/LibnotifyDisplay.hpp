#pragma once

// Shows due notifications through the desktop's notification server over the session bus
// (libnotify): title, body, the default action (a click on the notification) and the
// server's default message sound when the content asks for a sound. Clicks and closings
// come back through GLib's main context, which the game's main loop serves
// (GLibMainContextPump), so onClick runs on the main thread. Texts go to the server as
// D-Bus strings, never through a shell. Main thread.

#include "platform/system/DesktopNotificationCenter.hpp"

#include <map>
#include <memory>
#include <string>

namespace platform {

class LibnotifyDisplay final : public NotificationDisplay, public std::enable_shared_from_this<LibnotifyDisplay> {
    struct Passkey { };

public:
    // None, after one line on standard error naming what is missing, when there is no
    // session bus or no notification server on it.
    static std::shared_ptr<LibnotifyDisplay> connect(const std::string& applicationName);

    explicit LibnotifyDisplay(Passkey);
    ~LibnotifyDisplay() override;

    void show(const UNNotification& notification, std::function<void()> onClick) override;
    void closeAll() override;

    // How many of its notifications are still open on the server.
    std::size_t openCount() const { return shown_.size(); }

private:
    struct Shown;
    static void clicked(void* notification, char* action, void* data);
    static void closed(void* notification, void* data);
    void forget(void* notification);

    std::map<void*, std::unique_ptr<Shown>> shown_;
};

} // namespace platform
