#pragma once

// A desktop notification server for tests, on a private session bus that it starts itself
// (GLib's test bus; the real user's bus is never touched). It runs on its own thread and
// main context, so the client's blocking calls from the test's thread are answered. It
// records what it is asked and can play the player: click a notification (the default
// action) or let it close.

#include <gio/gio.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeNotificationServer {
public:
    struct Shown {
        std::uint32_t id = 0;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;
        std::vector<std::string> hints;
    };

    // Starts a private bus (and points DBUS_SESSION_BUS_ADDRESS at it); with `serve`, the
    // server takes the notification name on it.
    explicit FakeNotificationServer(bool serve = true);
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    std::vector<Shown> shown() const;
    std::vector<std::uint32_t> closeRequests() const;

    // Emits the default action of the notification, then closes it (as servers do).
    void click(std::uint32_t id);

private:
    void run(bool serve);
    static void handleCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
        GDBusMethodInvocation* invocation, gpointer self);
    void emit(const char* signal, GVariant* parameters);

    GTestDBus* bus_ = nullptr;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    bool isReady_ = false;
    std::uint32_t nextId_ = 1;
    std::vector<Shown> shown_;
    std::vector<std::uint32_t> closeRequests_;
};
