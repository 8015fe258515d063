/*
 * Runs the game as a child process and looks at it from outside through an X connection of its
 * own: it finds the window by the game's process id, takes pictures, plays through xdotool and
 * measures frames, memory and processor time. start() opens the display and forks; the object then
 * owns both the connection and the child. What needs the window goes through findWindow() first,
 * which remembers the window with its size and place on the root window for the calls that follow.
 * pollExit() collects the child's end once and records it, and the waits and the destructor rely
 * on that record.
 */
#include "tests/support/GameWindow.hpp"

#include "platform/system/Process.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <cairo.h>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

// Windows come and go while the script looks at them (SDL makes and drops helper windows);
// a request about one that has gone fails, and that call answers nothing, instead of the
// library's default of ending the process.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The process id a top-level window was made by (_NET_WM_PID), or -1.
long windowProcess(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands over 32-bit items as longs, hence the read as unsigned long. A property that is
    // missing or of another type or length leaves -1, which matches no game.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data && count == 1 && format == 32)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    // Xlib may have allocated the buffer even when the check above fails.
    if (data)
        XFree(data);
    return pid;
}

// 0xRRGGBB from a pixel of a 24-bit true-colour image.
std::uint32_t rgb(XImage* image, int x, int y) { return static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu; }

// Rounds to the nearest whole number, halves away from zero: 262.5 gives "263".
std::string text(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", std::lround(value));
    return buffer;
}

} // namespace

// ---- Screenshot ----

bool Screenshot::sameRegion(const Screenshot& other, int x, int y, int regionWidth, int regionHeight) const
{
    // Clipped to both pictures, so parts outside either are not compared; a rectangle wholly
    // outside one of them counts as the same.
    const int right = std::min({ x + regionWidth, width, other.width });
    const int bottom = std::min({ y + regionHeight, height, other.height });
    for (int row = std::max(0, y); row < bottom; ++row)
        for (int column = std::max(0, x); column < right; ++column)
            if (pixel(column, row) != other.pixel(column, row))
                return false;
    return true;
}

bool Screenshot::writePNG(const std::filesystem::path& path) const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo asks for a flush before its pixels are touched directly, and for mark_dirty
    // afterwards, so that it does not work from stale content.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row, because cairo's stride may be longer than width × 4. An RGB24 pixel is a
    // 32-bit word with its top byte unused, so 0xRRGGBB goes in unchanged.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, &pixels[static_cast<std::size_t>(y) * width],
            static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// ---- creation ----

std::unique_ptr<GameWindow> GameWindow::start(const Launch& launch, std::string& error)
{
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(launch.display.c_str());
    if (!display) {
        error = "cannot open the X display " + launch.display;
        return nullptr;
    }
    // Notices of the top-level windows that come and go, asked for before the game exists.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Waits until the server has taken the request above; were it still in the buffer at the fork,
    // the game's first window could be mapped unnoticed.
    XSync(display, False);
    // The whole environment of the game: nothing of ours leaks in (no session bus, no
    // runtime folder, no display of our own), so every run starts from the same place.
    std::map<std::string, std::string> variables {
        { "PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin" },
        { "DISPLAY", launch.display },
        { "HOME", launch.home.string() },
        { "XDG_CONFIG_HOME", (launch.home / ".config").string() },
        { "XDG_DATA_HOME", (launch.home / ".local/share").string() },
        { "XDG_STATE_HOME", (launch.home / ".local/state").string() },
        { "XDG_CACHE_HOME", (launch.home / ".cache").string() },
        { "LANG", "C.UTF-8" },
        { "LANGUAGE", "en" },
    };
    // The launch's own variables come last and so replace the defaults of the same name.
    for (const auto& [name, value] : launch.environment)
        variables[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    // Pointers into `entries` are taken once it is complete, since a growing vector moves its
    // strings. This is all built before the fork, so that the child need not allocate memory,
    // which is not allowed there when the parent has other threads.
    std::vector<char*> environment;
    for (auto& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    std::string program = launch.executable;
    char* arguments[] = { program.data(), nullptr };

    // Taken before the fork, so that times measured from it include the process's own start.
    const auto started = Clock::now();
    // In the child, dup2() gives a standard error without the close-on-exec flag, so it survives
    // into the game; if the log cannot be opened, ours stays in use. A program that cannot be
    // executed ends with status 127.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The game dies with its driver, whatever happens to the driver.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!launch.errorLog.empty()) {
            const int log = ::open(launch.errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (log >= 0)
                ::dup2(log, STDERR_FILENO);
        }
        ::execve(program.c_str(), arguments, environment.data());
        ::_exit(127);
    }
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        // No GameWindow exists yet to close the connection.
        XCloseDisplay(display);
        return nullptr;
    }
    // From here the object owns the display and the child. The scale is at least 1 because
    // screenshot() divides by it.
    return std::unique_ptr<GameWindow>(new GameWindow(pid, started, display, std::max(1, launch.pixelsPerPoint)));
}

GameWindow::GameWindow(pid_t pid, Clock::time_point started, void* display, int pixelsPerPoint)
    : pid_(pid)
    , started_(started)
    , display_(display)
    , pixelsPerPoint_(pixelsPerPoint)
{
}

GameWindow::~GameWindow()
{
    // Once the exit has been collected, the system may give the process id to another process, so
    // it must not be signalled any more. Otherwise the kill is followed by a wait that leaves no
    // zombie behind.
    if (!exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    XCloseDisplay(xDisplay(display_));
}

bool GameWindow::pollExit()
{
    if (exited_)
        return true;
    int status = 0;
    // WNOHANG makes this a look and not a wait: 0 means that the game still runs.
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    // A child can be collected only once, so its end is remembered here for later calls.
    exited_ = true;
    // A game ended by a signal has no exit status; `status_` stays as it was.
    if (WIFEXITED(status))
        status_ = WEXITSTATUS(status);
    return true;
}

// ---- the window ----

bool GameWindow::findWindow() const
{
    Display* display = xDisplay(display_);
    XWindowAttributes attributes;
    // A window already found is kept while it is viewable; its size and place are those read when
    // it was found.
    if (window_ && XGetWindowAttributes(display, window_, &attributes) && attributes.map_state == IsViewable)
        return true;
    window_ = 0;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // Looks at direct children of the root only, so the game's window must not sit inside a window
    // manager's frame.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    for (unsigned int index = 0; index < count && !window_; ++index) {
        // The process id rules out other programs' windows, and the map state rules out the game's
        // hidden helpers.
        if (windowProcess(display, children[index]) == pid_ && XGetWindowAttributes(display, children[index], &attributes)
            && attributes.map_state == IsViewable) {
            window_ = children[index];
            width_ = attributes.width;
            height_ = attributes.height;
            Window child;
            // The window's own corner in root coordinates, which rootX() and rootY() add to a
            // point for xdotool.
            XTranslateCoordinates(display, window_, root, 0, 0, &rootX_, &rootY_, &child);
        }
    }
    if (children)
        XFree(children);
    return window_ != 0;
}

bool GameWindow::waitForWindow(Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    // A game that has ended will not show a window, so the wait stops early instead of using up
    // its time.
    while (Clock::now() < deadline && !pollExit()) {
        if (findWindow())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void GameWindow::readNotices()
{
    Display* display = xDisplay(display_);
    // XPending() is asked first because XNextEvent() would block on an empty queue.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // Judged by the notice alone, so a window that has gone again by now still counts. Windows
        // with override_redirect, such as menus and tooltips, do not. The process id is not
        // compared here, so another program's window on this display would count too.
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) && !event.xmap.override_redirect)
            windowShown_ = true;
    }
}

bool GameWindow::waitForWindowShown(Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const bool ended = pollExit();
        // Once the game has ended, one round trip brings every notice made before.
        if (ended)
            XSync(xDisplay(display_), False);
        readNotices();
        // Tested after reading, so the notices are read at least once even with a timeout of zero.
        if (windowShown_ || ended || Clock::now() >= deadline)
            return windowShown_;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string GameWindow::title() const
{
    if (!findWindow())
        return {};
    Display* display = xDisplay(display_);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    // The length is in 32-bit units, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(display, window_, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
            XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success && data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    char* name = nullptr;
    // Falls back to the older WM_NAME when the UTF-8 name is missing or empty.
    if (title.empty() && XFetchName(display, window_, &name) && name)
        title = name;
    if (name)
        XFree(name);
    return title;
}

std::vector<std::pair<int, int>> GameWindow::iconSizes() const
{
    std::vector<std::pair<int, int>> sizes;
    if (!findWindow())
        return sizes;
    Display* display = xDisplay(display_);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window_, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 24, False, XA_CARDINAL,
            &type, &format, &count, &after, &data) == Success && data && format == 32) {
        // Width, height, then that many pixels, picture after picture; Xlib hands 32-bit
        // items over as longs.
        const auto* words = reinterpret_cast<const unsigned long*>(data);
        // A 16 × 16 picture followed by a 32 × 32 one: sizes at words 0 and 1, then `at` moves to
        // 258 and next to 1284. A zero size or a picture longer than the data ends the walk,
        // keeping the sizes found so far.
        for (unsigned long at = 0; at + 2 <= count;) {
            const unsigned long pixels = words[at] * words[at + 1];
            if (pixels == 0 || at + 2 + pixels > count)
                break;
            sizes.emplace_back(static_cast<int>(words[at]), static_cast<int>(words[at + 1]));
            at += 2 + pixels;
        }
    }
    if (data)
        XFree(data);
    return sizes;
}

std::optional<Screenshot> GameWindow::screenshot() const
{
    if (!findWindow())
        return std::nullopt;
    Display* display = xDisplay(display_);
    // The server refuses this for a window that has gone or lies partly off the screen; with
    // ignoreXError() in place that gives a null image, and so none.
    XImage* image = XGetImage(display, window_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    // Each point the mean of its square of pixels, so that the script's pictures are the
    // same at every scale but for the finer edges.
    const int n = pixelsPerPoint_;
    // Whole points only: 780 × 1688 pixels at scale 2 give 390 × 844, and an odd pixel left over
    // at the right or bottom is dropped.
    Screenshot shot { width_ / n, height_ / n, {} };
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            std::uint32_t red = 0, green = 0, blue = 0;
            for (int row = y * n; row < (y + 1) * n; ++row)
                for (int column = x * n; column < (x + 1) * n; ++column) {
                    const std::uint32_t pixel = rgb(image, column, row);
                    red += pixel >> 16;
                    green += (pixel >> 8) & 0xFF;
                    blue += pixel & 0xFF;
                }
            // Adding half the count rounds the mean to nearest: four pixels with a sum of 1018
            // (254.5) give 255.
            const std::uint32_t count = static_cast<std::uint32_t>(n * n);
            shot.pixels[static_cast<std::size_t>(y) * shot.width + x]
                = ((red + count / 2) / count) << 16 | ((green + count / 2) / count) << 8 | (blue + count / 2) / count;
        }
    XDestroyImage(image);
    return shot;
}

std::optional<Screenshot> GameWindow::waitForScreen(const std::function<bool(const Screenshot&)>& ready, Clock::duration timeout,
    Clock::duration interval) const
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // `ready` is given the pictures one after another, which lets it compare one with the
        // last. While there is no window it is not called.
        if (auto shot = screenshot(); shot && ready(*shot))
            return shot;
        std::this_thread::sleep_for(interval);
    }
    return std::nullopt;
}

bool GameWindow::hasDrawn() const
{
    if (!findWindow())
        return false;
    Display* display = xDisplay(display_);
    // Looks for a pixel that is not black. One row and one column through the middle are enough
    // for this test and far cheaper to fetch than the whole window. The coordinates are pixels
    // here, not points.
    auto anyLight = [&](int x, int y, int width, int height) {
        XImage* image = XGetImage(display, window_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return false;
        bool found = false;
        for (int row = 0; row < height && !found; ++row)
            for (int column = 0; column < width && !found; ++column)
                found = rgb(image, column, row) != 0;
        XDestroyImage(image);
        return found;
    };
    return anyLight(0, height_ / 2, width_, 1) || anyLight(width_ / 2, 0, 1, height_);
}

std::optional<double> GameWindow::framesPerSecond(Clock::duration span) const
{
    Display* display = xDisplay(display_);
    int eventBase = 0, errorBase = 0;
    if (!findWindow() || !XDamageQueryExtension(display, &eventBase, &errorBase))
        return std::nullopt;
    // Told once when the window's damage goes from none to some; taking it away at each
    // report asks for the next.
    const Damage damage = XDamageCreate(display, window_, XDamageReportNonEmpty);
    // A new damage object reports at once what the window already shows: that is no frame
    // the game presented. Take it away before counting.
    XSync(display, False);
    XEvent initial;
    // Drops the initial report itself; the subtraction below then empties the damage, so that the
    // next drawing raises a new one.
    while (XCheckTypedEvent(display, eventBase + XDamageNotify, &initial)) { }
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    int frames = 0;
    std::optional<Time> lastDrawing;
    const auto start = Clock::now();
    const auto end = start + span;
    for (auto now = start; now < end; now = Clock::now()) {
        // Empties Xlib's own queue before poll(), which sees only the socket and would sleep past
        // events already read from it. Other notices are dropped on the way, so a window mapped
        // during the measurement is not seen by waitForWindowShown().
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify)
                continue;
            const Time time = reinterpret_cast<const XDamageNotifyEvent&>(event).timestamp;
            // Reports less than 4 ms after the one before belong to the same frame. Times 100,
            // 102, 105 and 117 make two frames: 105 is measured from 102, not from 100.
            if (!lastDrawing || time - *lastDrawing >= 4)
                ++frames;
            lastDrawing = time;
            XDamageSubtract(display, damage, None, None);
            XFlush(display);
        }
        pollfd connection { ConnectionNumber(display), POLLIN, 0 };
        // Rounded up and at least 1 ms, so that a remainder below a millisecond does not turn the
        // loop into a busy one.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        ::poll(&connection, 1, static_cast<int>(std::max<long long>(left, 1)));
    }
    // Divides by the time that really passed, since the last wait can run past `span`.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    XDamageDestroy(display, damage);
    XSync(display, False);
    return frames / seconds;
}

// ---- playing ----

bool GameWindow::runXdotool(const std::vector<std::string>& arguments) const
{
    // xdotool finds the display in its environment, which is ours but for that variable.
    std::vector<std::string> command { "env", std::string("DISPLAY=") + DisplayString(xDisplay(display_)), "xdotool" };
    command.insert(command.end(), arguments.begin(), arguments.end());
    return platform::Process::run(command, true) == 0;
}

// For a window at root x 100 with two pixels to the point, x 40 becomes 180. `rootX_` is set by
// findWindow(), which callers must have run first.
std::string GameWindow::rootX(double x) const { return text(rootX_ + x * pixelsPerPoint_); }

std::string GameWindow::rootY(double y) const { return text(rootY_ + y * pixelsPerPoint_); }

bool GameWindow::click(WindowPoint point) const
{
    if (!findWindow())
        return false;
    // True says that xdotool succeeded, not that the game has reacted; that has to be seen on a
    // picture.
    return runXdotool({ "mousemove", rootX(point.x), rootY(point.y), "click", "1" });
}

// The sign of `clicks` chooses the direction and its size the number of steps: -3 is three turns
// of button 4, 30 ms apart.
bool GameWindow::scroll(WindowPoint point, int clicks) const
{
    if (!findWindow())
        return false;
    // X reports the wheel as buttons 4 (away) and 5 (towards).
    return runXdotool({ "mousemove", rootX(point.x), rootY(point.y), "click", "--repeat", text(std::abs(clicks)),
        "--delay", "30", clicks > 0 ? "5" : "4" });
}

bool GameWindow::draw(const std::vector<std::vector<WindowPoint>>& strokes, std::chrono::milliseconds pause) const
{
    if (!findWindow())
        return false;
    // One xdotool run for the whole drawing, so that the moves come at the finger's pace.
    const std::string seconds = std::to_string(pause.count() / 1000.0);
    std::vector<std::string> steps;
    for (const auto& points : strokes) {
        if (points.empty())
            continue;
        steps.insert(steps.end(), { "mousemove", rootX(points.front().x), rootY(points.front().y), "mousedown", "1" });
        // A pause precedes each further point and the release, so a stroke of n points lasts about
        // n pauses; a single point is a press held for one pause.
        for (std::size_t index = 1; index < points.size(); ++index)
            steps.insert(steps.end(), { "sleep", seconds, "mousemove", rootX(points[index].x), rootY(points[index].y) });
        steps.insert(steps.end(), { "sleep", seconds, "mouseup", "1" });
    }
    // Without a point to draw this is false, and xdotool is not started.
    return !steps.empty() && runXdotool(steps);
}

bool GameWindow::requestClose() const
{
    if (!findWindow())
        return false;
    Display* display = xDisplay(display_);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The message a window manager sends for its close button: the game is asked to close and ends
    // by itself, unlike the destructor's kill.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, which is the
    // game.
    const bool sent = XSendEvent(display, window_, False, NoEventMask, &event) != 0;
    // Sends the buffered request now; the caller may go on to waitForExit(), which makes no X
    // calls.
    XFlush(display);
    return sent;
}

std::optional<int> GameWindow::waitForExit(Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!pollExit() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // None means either that the game still runs or that a signal ended it.
    return exited_ ? status_ : std::nullopt;
}

// ---- measuring ----

std::optional<std::size_t> GameWindow::peakResidentBytes() const
{
    // VmHWM is the highest resident size so far, in kB: "VmHWM: 204800 kB" gives 209715200 bytes.
    // The line goes away with the process's memory, so ask while the game runs.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;
    return std::nullopt;
}

std::optional<double> GameWindow::processorSeconds() const
{
    // The fields are counted from the last parenthesis because the command's name may itself hold
    // spaces and parentheses.
    std::ifstream input("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    if (!std::getline(input, line))
        return std::nullopt;
    // The fields after the command's closing parenthesis: utime and stime are the 12th and
    // 13th of them.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 1; index <= 13 && fields >> field; ++index)
        if (index >= 12)
            ticks += std::stod(field);
    // User and system time together, turned from clock ticks into seconds: at 100 ticks a second,
    // 250 ticks are 2.5 s.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}
