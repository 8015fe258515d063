#pragma once

#include "platform/foundation/URLOpener.hpp"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Opens links with the desktop's "xdg-open", started directly with an argument vector
// (posix_spawnp; never through a shell), so no character of a link can become a command.
// The link is one argument and always begins with its scheme, so it cannot pass for an
// option. open() does not wait for the program; finished runs are collected (reaped) at
// the next open and when the opener goes away.
class XdgURLOpener final : public URLOpener {
public:
    // `program` is looked up on PATH; tests pass a stand-in script.
    explicit XdgURLOpener(std::string program = "xdg-open");
    ~XdgURLOpener() override;

    bool open(const URL& url) override;

private:
    void reapFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace platform
