#pragma once

// Starts other programs directly, never through a shell: every argument reaches the
// program as it stands, whatever characters it holds. Any thread.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class Process {
public:
    Process() = delete;

    // Runs the program (found on PATH when the name has no "/") with the arguments, waits
    // for it and answers its exit status; none when it could not be started or did not exit
    // normally. Its output goes where ours goes, unless `quiet` sends it to /dev/null.
    static std::optional<int> run(const std::vector<std::string>& arguments, bool quiet = false);
    // Runs it, waits for it and answers what it wrote on its standard output (its errors
    // go to /dev/null); none when it could not be started or did not exit with status 0.
    static std::optional<std::string> output(const std::vector<std::string>& arguments);
    // Starts it and does not wait (a new game process that outlives this one).
    static bool start(const std::vector<std::string>& arguments);
    // Starts it without waiting, its output and errors sent to /dev/null; answers its
    // process id, none when it could not be started. The caller collects it (collect).
    static std::optional<pid_t> startQuietly(const std::vector<std::string>& arguments);
    // For a child started by startQuietly: once it has ended, its exit status (-1 when it
    // did not exit normally), and it is collected; none while it runs.
    static std::optional<int> collect(pid_t child);
    // The absolute path of the running executable.
    static std::string executablePath();
};

} // namespace platform
