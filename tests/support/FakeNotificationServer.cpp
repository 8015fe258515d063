/*
 * Answers desktop notification calls on a test D-Bus bus, from a thread with its own GLib main
 * loop. The constructor starts the bus, then the thread, and returns once the thread reports
 * itself ready. Incoming calls are recorded on that thread under a mutex, which the accessors also
 * take, so a test can read the records from its own thread. Simulated clicks are posted to the
 * same loop. Shutdown runs in reverse: quit the loop, join the thread, stop the bus.
 */
#include "tests/support/FakeNotificationServer.hpp"

namespace {

// GDBus checks incoming arguments against these signatures before calling the handler, so the
// Notify arguments must stay in step with the format string that unpacks them in handleCall.
constexpr const char* introspection = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

} // namespace

FakeNotificationServer::FakeNotificationServer(bool serve)
{
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    // Also points the process's session bus address at this bus, so client code started afterwards
    // connects here.
    g_test_dbus_up(bus_);
    thread_ = std::thread([this, serve] { run(serve); });
    std::unique_lock lock(mutex_);
    // The flag covers a thread that finishes before this wait begins. It is set after context_ and
    // loop_, so both are usable once the constructor returns.
    ready_.wait(lock, [this] { return isReady_; });
}

FakeNotificationServer::~FakeNotificationServer()
{
    // Queued on the loop's own context, so a quit requested just before g_main_loop_run starts is
    // still carried out.
    g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }, loop_);
    // The thread uses the loop and context until it ends, so they are released only after the
    // join.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    // The client library keeps its bus connection for the process, and releasing the test
    // bus would wait for that connection to end: the bus is stopped and left to the process.
    g_test_dbus_stop(bus_);
}

void FakeNotificationServer::run(bool serve)
{
    context_ = g_main_context_new();
    // GDBus delivers method calls to the context that is the thread default at registration, so
    // this must come before the object is registered.
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    if (serve) {
        // A connection of its own, separate from the shared session connection that client code in
        // this process may hold.
        connection_ = g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(bus_),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
        static const GDBusInterfaceVTable vtable { &FakeNotificationServer::handleCall, nullptr, nullptr, {} };
        // Registered before the name is requested, so a client that finds the name also finds the
        // object.
        g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* reply = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 0u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
    }
    {
        std::lock_guard lock(mutex_);
        isReady_ = true;
    }
    ready_.notify_all();
    g_main_loop_run(loop_);
    if (connection_) {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    g_main_context_pop_thread_default(context_);
}

// Runs on the server thread. Each branch replies to its invocation once; a call left without a
// reply would keep the client waiting until its timeout.
void FakeNotificationServer::handleCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    auto& server = *static_cast<FakeNotificationServer*>(data);
    const std::string name = method;
    if (name == "GetServerInformation") {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
    } else if (name == "GetCapabilities") {
        const char* capabilities[] = { "actions", "body", "sound", nullptr };
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
    } else if (name == "Notify") {
        const gchar *app, *icon, *summary, *body;
        guint32 replaces;
        GVariantIter *actions, *hints;
        gint32 timeout;
        // Strings read with & point into parameters and are not freed; the two iterators are
        // allocated here and freed below.
        g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints, &timeout);
        Shown shown;
        shown.summary = summary;
        shown.body = body;
        const gchar* action;
        // The protocol sends keys and labels alternately, so one action "default" labelled "Open"
        // adds two entries.
        while (g_variant_iter_loop(actions, "&s", &action))
            shown.actions.push_back(action);
        const gchar* key;
        GVariant* value;
        // The loop call releases each value on the next step; only the hint names are kept.
        while (g_variant_iter_loop(hints, "{&sv}", &key, &value))
            shown.hints.push_back(key);
        g_variant_iter_free(actions);
        g_variant_iter_free(hints);
        {
            std::lock_guard lock(server.mutex_);
            // The replaced id is ignored, so an update is stored as a further entry with a new id.
            // Storing comes before the reply, so a client that has the id can already be matched
            // in shown().
            shown.id = server.nextId_++;
            server.shown_.push_back(shown);
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", shown.id));
    } else if (name == "CloseNotification") {
        guint32 id;
        g_variant_get(parameters, "(u)", &id);
        {
            std::lock_guard lock(server.mutex_);
            server.closeRequests_.push_back(id);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
        // Sent after the reply; reason 3 is the protocol's code for a notification closed by this
        // call. The id is not checked against the shown ones.
        server.emit("NotificationClosed", g_variant_new("(uu)", id, 3u));
    }
}

// The null destination broadcasts to all subscribers. Emitting consumes the floating parameters,
// so callers do not release them. Needs the connection opened when serving.
void FakeNotificationServer::emit(const char* signal, GVariant* parameters)
{
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
        signal, parameters, nullptr);
}

// Returns before the signals go out, so a test has to wait for their effect. The request is
// heap-allocated to outlive this call, and the callback deletes it.
void FakeNotificationServer::click(std::uint32_t id)
{
    struct Click {
        FakeNotificationServer* server;
        std::uint32_t id;
    };
    g_main_context_invoke(context_, [](gpointer data) -> gboolean {
        auto* click = static_cast<Click*>(data);
        // The action goes out before the close, so a client that forgets the notification on
        // closing still sees the click.
        click->server->emit("ActionInvoked", g_variant_new("(us)", click->id, "default"));
        click->server->emit("NotificationClosed", g_variant_new("(uu)", click->id, 2u));
        delete click;
        return G_SOURCE_REMOVE;
    }, new Click { this, id });
}

std::vector<FakeNotificationServer::Shown> FakeNotificationServer::shown() const
{
    // The copy is made under the lock, so the caller can walk it while the server thread adds
    // more.
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<std::uint32_t> FakeNotificationServer::closeRequests() const
{
    std::lock_guard lock(mutex_);
    return closeRequests_;
}
