#include "tests/support/XvfbServer.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

XvfbServer::XvfbServer()
    : XvfbServer(Screen {})
{
}

XvfbServer::XvfbServer(Screen screen)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const std::string fd = std::to_string(fds[1]);
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    std::vector<const char*> arguments { "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", "-br" };
    const std::string dotsPerInch = std::to_string(screen.dotsPerInch);
    if (screen.dotsPerInch > 0)
        arguments.insert(arguments.end(), { "-dpi", dotsPerInch.c_str() });
    arguments.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(fds[0]);
        ::execvp("Xvfb", const_cast<char* const*>(arguments.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd reader { fds[0], POLLIN, 0 };
    while (::poll(&reader, 1, 20'000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty())
        error_ = "Xvfb did not start (is the package xvfb installed? scripts/setup installs it)";
    else
        display_ = ":" + number;
}

XvfbServer::~XvfbServer()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string XvfbServer::ensureDisplay(std::string& error)
{
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        return display;
    static XvfbServer server;
    if (server.display().empty()) {
        error = server.error();
        return {};
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    return server.display();
}
