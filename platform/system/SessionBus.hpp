#pragma once

// The user's session bus, shared by the parts of the game that use it (the notification
// display, the running game's name). GLib keeps a connection once made; a session without
// a bus is remembered too, so that the lookup (which may try to start a bus through
// dbus-launch) happens once per process and bus address. Any thread.

typedef struct _GDBusConnection GDBusConnection;

namespace platform {

// A new reference to the session bus (g_object_unref it), or none without one.
GDBusConnection* sessionBus();

} // namespace platform
