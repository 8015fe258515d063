/*
 * Starts programs with posix_spawnp and gathers their exit status or output. The public calls
 * differ in the flags they give spawn() and in who waits: run() and output() wait through
 * waitFor(), collect() polls a child without blocking, and start() returns at once.
 */
#include "platform/system/Process.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// `outputPipe`, when given, is the write end of a pipe that receives the program's output.
std::optional<pid_t> spawn(const std::vector<std::string>& arguments, bool quiet, bool detach, int outputPipe = -1)
{
    if (arguments.empty())
        return std::nullopt;
    // argv needs writable char pointers, so they point into this copy, which must stay unchanged
    // until the spawn call. The list ends with a null pointer.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe takes precedence over quiet for standard output. The duplicate made by dup2 stays
    // open across exec although the pipe's own ends are close-on-exec.
    if (outputPipe >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO);
    else if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quiet || outputPipe >= 0)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A new session detaches the child from this process's terminal and process group.
    if (detach)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    // posix_spawnp returns an error number instead of setting errno, so anything but 0 is a
    // failure.
    const int result = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return std::nullopt;
    return child;
}

std::optional<int> waitFor(pid_t child)
{
    int status = 0;
    // A signal can interrupt the wait; only EINTR is retried.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

} // namespace

std::optional<int> Process::run(const std::vector<std::string>& arguments, bool quiet)
{
    const auto child = spawn(arguments, quiet, false);
    if (!child)
        return std::nullopt;
    return waitFor(*child);
}

std::optional<std::string> Process::output(const std::vector<std::string>& arguments)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    // The parent must close its write end before reading, or read() would never see the end of the
    // output.
    const auto child = spawn(arguments, true, false, ends[1]);
    ::close(ends[1]);
    std::string text;
    if (child) {
        char buffer[4096];
        for (;;) {
            // The pipe is drained before waiting for the child: a child blocked on a full pipe
            // would never exit.
            const ssize_t count = ::read(ends[0], buffer, sizeof buffer);
            if (count > 0)
                text.append(buffer, static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR)
                break;
        }
    }
    ::close(ends[0]);
    if (!child || waitFor(*child) != 0)
        return std::nullopt;
    return text;
}

bool Process::start(const std::vector<std::string>& arguments) { return spawn(arguments, false, true).has_value(); }

std::optional<pid_t> Process::startQuietly(const std::vector<std::string>& arguments) { return spawn(arguments, true, false); }

std::optional<int> Process::collect(pid_t child)
{
    int status = 0;
    pid_t result = 0;
    // With WNOHANG, 0 means that the child is still running, while its process id means that it
    // has ended and is now collected.
    do
        result = ::waitpid(child, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == 0)
        return std::nullopt;
    // Collected elsewhere, or never ours: it has ended all the same.
    if (result < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Process::executablePath() { return ProcessEnvironment::executablePath().string(); }

} // namespace platform
