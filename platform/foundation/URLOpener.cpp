#include "platform/foundation/URLOpener.hpp"

#include "platform/foundation/ProblemReport.hpp"
#include "platform/foundation/XdgURLOpener.hpp"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

std::mutex sharedMutex;
std::shared_ptr<URLOpener>& sharedOpener()
{
    static std::shared_ptr<URLOpener> opener;
    return opener;
}

} // namespace

bool URLOpener::isOpenableScheme(std::string_view scheme)
{
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

std::shared_ptr<URLOpener> URLOpener::shared()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedOpener())
        sharedOpener() = std::make_shared<XdgURLOpener>();
    return sharedOpener();
}

void URLOpener::setShared(std::shared_ptr<URLOpener> opener)
{
    std::lock_guard lock(sharedMutex);
    sharedOpener() = std::move(opener);
}

XdgURLOpener::XdgURLOpener(std::string program)
    : program_(std::move(program))
{
}

XdgURLOpener::~XdgURLOpener() { reapFinished(); }

bool XdgURLOpener::open(const URL& url)
{
    reapFinished();
    if (!canOpen(url))
        return false;
    std::string program = program_;
    std::string link = url.absoluteString();
    char* argv[] = { program.data(), link.data(), nullptr };
    pid_t child = 0;
    const int result = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        reportProblem("cannot open link", program_ + " could not be started: " + std::strerror(result));
        return false;
    }
    running_.push_back(child);
    return true;
}

void XdgURLOpener::reapFinished()
{
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        const pid_t result = ::waitpid(child, &status, WNOHANG);
        return result == child || (result < 0 && errno == ECHILD);
    });
}

} // namespace platform
