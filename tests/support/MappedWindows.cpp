#include "tests/support/MappedWindows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace {

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

// A window that has gone by the time it is asked about answers nothing, rather than end
// the process as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

MappedWindows::MappedWindows(const std::string& display)
{
    XSetErrorHandler(ignoreXError);
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return;
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureNotifyMask);
    XSync(connection, False);
    display_ = connection;
    thread_ = std::thread([this] { watch(); });
}

MappedWindows::~MappedWindows()
{
    if (!display_)
        return;
    stopping_ = true;
    thread_.join();
    XCloseDisplay(xDisplay(display_));
}

std::vector<MappedWindows::Mapped> MappedWindows::mapped()
{
    if (!display_)
        return {};
    std::lock_guard lock(mutex_);
    XSync(xDisplay(display_), False);
    readNotices();
    return mapped_;
}

void MappedWindows::watch()
{
    // Wakes for the server's notices, and now and then to look whether to stop.
    pollfd connection { ConnectionNumber(xDisplay(display_)), POLLIN, 0 };
    while (!stopping_) {
        ::poll(&connection, 1, 20);
        std::lock_guard lock(mutex_);
        readNotices();
    }
}

void MappedWindows::readNotices()
{
    Display* display = xDisplay(display_);
    const Window root = DefaultRootWindow(display);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent != root)
                break;
            // Told of the process property from now on; read at once in case it is set already.
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
            noteProcess(event.xcreatewindow.window);
            break;
        case PropertyNotify:
            if (event.xproperty.state == PropertyNewValue && event.xproperty.atom == XInternAtom(display, "_NET_WM_PID", False))
                noteProcess(event.xproperty.window);
            break;
        case MapNotify: {
            if (event.xmap.event != root || event.xmap.override_redirect)
                break;
            noteProcess(event.xmap.window);
            const auto known = processes_.find(event.xmap.window);
            mapped_.push_back({ event.xmap.window, known != processes_.end() ? known->second : -1 });
            break;
        }
        default:
            break;
        }
    }
}

void MappedWindows::noteProcess(unsigned long window)
{
    Display* display = xDisplay(display_);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
            &count, &after, &data)
            == Success
        && data && count == 1 && format == 32)
        processes_[window] = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
}
