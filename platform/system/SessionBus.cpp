#include "platform/system/SessionBus.hpp"

#include <cstdlib>
#include <gio/gio.h>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

GDBusConnection* sessionBus()
{
    // Keyed by the bus address the environment names (none: GLib looks further), which is
    // what decides the lookup's answer.
    static std::mutex mutex;
    static std::optional<std::optional<std::string>> missingAt;
    const char* variable = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> address = variable ? std::optional<std::string>(variable) : std::nullopt;
    std::lock_guard lock(mutex);
    if (missingAt && *missingAt == address)
        return nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!connection)
        missingAt = address;
    return connection;
}

} // namespace platform
