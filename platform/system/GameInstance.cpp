#include "platform/system/GameInstance.hpp"

#include "platform/runloop/DispatchQueue.hpp"
#include "platform/system/GLibMainContextPump.hpp"
#include "platform/system/SessionBus.hpp"

#include <algorithm>
#include <gio/gio.h>
#include <optional>

namespace platform {

namespace {

constexpr const char* objectPath = "/io/riddles/Game";
constexpr const char* interfaceName = "io.riddles.Game";
constexpr const char* introspection = R"(
<node>
  <interface name="io.riddles.Game">
    <method name="Deliver"><arg type="s" direction="in"/></method>
    <method name="Open"><arg type="s" direction="in"/></method>
    <method name="Raise"/>
  </interface>
</node>)";

// The running game's answer to a call from another process.
enum class Answer {
    answered,
    gone,     // no game holds the name, or the one that held it left the bus unanswered
    timedOut, // no answer in time: the call still waits for the game
    refused,  // an error for an answer
};

// Calls `method` of the game that holds the name; takes the parameters (a floating
// reference; may be null).
Answer callRunningGame(GDBusConnection* connection, const std::string& method, GVariant* parameters,
    std::chrono::milliseconds timeout)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, GameInstance::busName, objectPath, interfaceName,
        method.c_str(), parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, static_cast<int>(std::max<long long>(timeout.count(), 1)),
        nullptr, &error);
    if (reply) {
        g_variant_unref(reply);
        return Answer::answered;
    }
    const bool gone = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
        // The bus's own answer for a call whose receiver disconnected before replying.
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY);
    const bool timedOut = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
    g_clear_error(&error);
    return gone ? Answer::gone : timedOut ? Answer::timedOut : Answer::refused;
}

// Asks the bus for the name without queueing: true when this connection holds it now,
// false when another does; none when the bus does not answer.
std::optional<bool> requestName(GDBusConnection* connection)
{
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", GameInstance::busName, 4u /* DO_NOT_QUEUE */),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (!reply)
        return std::nullopt;
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    // 1: now the primary owner, 4: already it; 3: another owns it.
    return result == 1 || result == 4;
}

} // namespace

GameInstance::Claimed GameInstance::claim(const std::string& method, const std::string& identifier, std::chrono::milliseconds wait)
{
    GDBusConnection* connection = sessionBus();
    if (!connection)
        return { Claim::noBus, nullptr };
    std::unique_ptr<GameInstance> instance(new GameInstance(connection));
    // The object is there before the name: a call through the name never finds it missing.
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    static const GDBusInterfaceVTable vtable {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer data) {
            const gchar* identifier = "";
            if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(s)")))
                g_variant_get(parameters, "(&s)", &identifier);
            g_dbus_method_invocation_return_value(invocation, nullptr);
            static_cast<GameInstance*>(data)->receive(method, identifier);
        },
        nullptr, nullptr, {}
    };
    instance->registration_ = g_dbus_connection_register_object(connection, objectPath, node->interfaces[0], &vtable,
        instance.get(), nullptr, nullptr);
    g_dbus_node_info_unref(node);

    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto owned = requestName(connection);
        if (!owned)
            return { Claim::noBus, nullptr };
        if (*owned) {
            instance->owned_ = true;
            return { Claim::owned, std::move(instance) };
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            return { Claim::unanswered, nullptr };
        GVariant* parameters = identifier.empty() ? nullptr : g_variant_new("(s)", identifier.c_str());
        switch (callRunningGame(connection, method, parameters, left)) {
        case Answer::answered:
            return { Claim::answered, nullptr };
        case Answer::timedOut:
        case Answer::refused:
            return { Claim::unanswered, nullptr };
        case Answer::gone:
            break; // the name may be free now
        }
    }
}

GameInstance::GameInstance(GDBusConnection* connection)
    : connection_(connection)
{
}

GameInstance::~GameInstance()
{
    if (owned_) {
        GVariant* reply = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "ReleaseName", g_variant_new("(s)", busName), nullptr, G_DBUS_CALL_FLAGS_NONE, 1000,
            nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }
    if (registration_)
        g_dbus_connection_unregister_object(connection_, registration_);
    g_object_unref(connection_);
}

void GameInstance::serve(Handler handler)
{
    handler_ = std::move(handler);
    // In a turn of the loop, as the calls that come later are: launching has finished by then.
    for (auto& call : std::exchange(waiting_, {}))
        DispatchQueue::main().async([handler = handler_, call = std::move(call)] { handler(call.first, call.second); });
    GLibMainContextPump::start();
}

void GameInstance::receive(const std::string& method, const std::string& identifier)
{
    if (handler_)
        handler_(method, identifier);
    else
        waiting_.emplace_back(method, identifier);
}

GameInstance::Handover GameInstance::ask(const std::string& method, const std::string& identifier, std::chrono::milliseconds wait)
{
    GDBusConnection* connection = sessionBus();
    if (!connection)
        return Handover::notTaken;
    const Answer answer = callRunningGame(connection, method, g_variant_new("(s)", identifier.c_str()), wait);
    g_object_unref(connection);
    switch (answer) {
    case Answer::answered:
        return Handover::taken;
    case Answer::timedOut:
        return Handover::waiting;
    case Answer::gone:
    case Answer::refused:
        break;
    }
    return Handover::notTaken;
}

} // namespace platform
