/*
 * Puts notifications on the desktop through libnotify and keeps a record of each one still open.
 * connect() makes sure a bus, libnotify and a server are there before it builds the object; show()
 * then sends a notification and enters it in shown_, keyed by its pointer. A click or a closing
 * comes back through the GLib main context as a raw Shown pointer, so the map entry has to outlive
 * the signal connections. closed() leads to forget(), which drops the entry together with the
 * reference held on the notification.
 */
#include "platform/system/LibnotifyDisplay.hpp"

#include "platform/foundation/Printable.hpp"
#include "platform/system/GLibMainContextPump.hpp"
#include "platform/system/SessionBus.hpp"

#include <cstdio>
#include <gio/gio.h>
#include <libnotify/notify.h>

namespace platform {

// The callback data of one notification. The display is held weakly, so a callback that comes
// after it is gone does nothing.
struct LibnotifyDisplay::Shown {
    std::weak_ptr<LibnotifyDisplay> display;
    std::function<void()> onClick;
    gulong closedHandler = 0;
};

std::shared_ptr<LibnotifyDisplay> LibnotifyDisplay::connect(const std::string& applicationName)
{
    // The bus is only probed: its reference is given back at once, and afterwards the pointer is
    // merely compared with null.
    GDBusConnection* bus = sessionBus();
    if (bus)
        g_object_unref(bus);
    if (!bus || (!notify_is_initted() && !notify_init(applicationName.c_str()))) {
        std::fprintf(stderr, "riddles: no session bus; reminders are not shown\n");
        return nullptr;
    }
    char* name = nullptr;
    if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
        std::fprintf(stderr, "riddles: no desktop notification server on the session bus; reminders are not shown\n");
        return nullptr;
    }
    g_free(name);
    GLibMainContextPump::start();
    return std::make_shared<LibnotifyDisplay>(Passkey {});
}

LibnotifyDisplay::LibnotifyDisplay(Passkey) { }

LibnotifyDisplay::~LibnotifyDisplay()
{
    // Handlers go first, because their data points into shown_, which is freed right after this
    // body.
    for (auto& [notification, shown] : shown_) {
        g_signal_handler_disconnect(notification, shown->closedHandler);
        g_object_unref(notification);
    }
}

void LibnotifyDisplay::show(const UNNotification& notification, std::function<void()> onClick)
{
    const auto& content = notification.request.content;
    NotifyNotification* shownNotification = notify_notification_new(content.title.c_str(), content.body.c_str(), nullptr);
    if (content.sound)
        notify_notification_set_hint_string(shownNotification, "sound-name", "message-new-instant");
    if (!content.categoryIdentifier.empty())
        notify_notification_set_category(shownNotification, "im.received");
    auto shown = std::make_unique<Shown>();
    shown->display = weak_from_this();
    shown->onClick = std::move(onClick);
    // The Shown is passed without a free function since shown_ owns it; moving the unique_ptr into
    // the map later leaves this address unchanged.
    notify_notification_add_action(shownNotification, "default", "Open", reinterpret_cast<NotifyActionCallback>(&LibnotifyDisplay::clicked), shown.get(), nullptr);
    shown->closedHandler = g_signal_connect(shownNotification, "closed", G_CALLBACK(&LibnotifyDisplay::closed), shown.get());
    GError* error = nullptr;
    if (!notify_notification_show(shownNotification, &error)) {
        std::fprintf(stderr, "riddles: the notification server refused a reminder: %s\n", error ? printable(error->message).c_str() : "no reason");
        g_clear_error(&error);
        // A refused notification never enters shown_, so its handler and reference are released
        // here.
        g_signal_handler_disconnect(shownNotification, shown->closedHandler);
        g_object_unref(shownNotification);
        return;
    }
    shown_.emplace(shownNotification, std::move(shown));
}

void LibnotifyDisplay::closeAll()
{
    // Erases nothing itself: entries leave when the closed signal reaches forget().
    for (auto& [notification, shown] : shown_)
        notify_notification_close(NOTIFY_NOTIFICATION(notification), nullptr);
}

void LibnotifyDisplay::clicked(void*, char*, void* data)
{
    auto* shown = static_cast<Shown*>(data);
    if (auto display = shown->display.lock(); display && shown->onClick)
        shown->onClick();
}

void LibnotifyDisplay::closed(void* notification, void* data)
{
    auto* shown = static_cast<Shown*>(data);
    if (auto display = shown->display.lock())
        display->forget(notification);
}

void LibnotifyDisplay::forget(void* notification)
{
    const auto found = shown_.find(notification);
    if (found == shown_.end())
        return;
    // The handler id is read before erase() frees the Shown that holds it; closed() must not touch
    // its data after this call.
    g_signal_handler_disconnect(notification, found->second->closedHandler);
    g_object_unref(notification);
    shown_.erase(found);
}

} // namespace platform
