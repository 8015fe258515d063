#include "platform/system/GameInstance.hpp"

#include "platform/system/GLibMainContextPump.hpp"
#include "platform/system/SessionBus.hpp"

#include <gio/gio.h>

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

} // namespace

std::unique_ptr<GameInstance> GameInstance::serve(Handler handler)
{
    GDBusConnection* connection = sessionBus();
    if (!connection)
        return nullptr;
    std::unique_ptr<GameInstance> instance(new GameInstance(connection, std::move(handler)));
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    static const GDBusInterfaceVTable vtable {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
            GDBusMethodInvocation* invocation, gpointer data) {
            const gchar* identifier = "";
            if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(s)")))
                g_variant_get(parameters, "(&s)", &identifier);
            g_dbus_method_invocation_return_value(invocation, nullptr);
            auto* self = static_cast<GameInstance*>(data);
            if (self->handler_)
                self->handler_(method, identifier);
        },
        nullptr, nullptr, {}
    };
    instance->registration_ = g_dbus_connection_register_object(connection, objectPath, node->interfaces[0], &vtable,
        instance.get(), nullptr, nullptr);
    g_dbus_node_info_unref(node);
    instance->ownership_ = g_bus_own_name_on_connection(connection, busName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        nullptr, nullptr, nullptr, nullptr);
    GLibMainContextPump::start();
    return instance;
}

GameInstance::GameInstance(GDBusConnection* connection, Handler handler)
    : connection_(connection)
    , handler_(std::move(handler))
{
}

GameInstance::~GameInstance()
{
    if (ownership_)
        g_bus_unown_name(ownership_);
    if (registration_)
        g_dbus_connection_unregister_object(connection_, registration_);
    g_object_unref(connection_);
}

bool GameInstance::ask(const std::string& method, const std::string& identifier)
{
    return call(method, g_variant_new("(s)", identifier.c_str()));
}

bool GameInstance::raiseRunningGame() { return call("Raise", nullptr); }

bool GameInstance::call(const std::string& method, GVariant* parameters)
{
    GDBusConnection* connection = sessionBus();
    if (!connection) {
        if (parameters)
            g_variant_unref(g_variant_ref_sink(parameters));
        return false;
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, busName, objectPath, interfaceName, method.c_str(),
        parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 3000, nullptr, &error);
    g_clear_error(&error);
    g_object_unref(connection);
    if (!reply)
        return false;
    g_variant_unref(reply);
    return true;
}

} // namespace platform
