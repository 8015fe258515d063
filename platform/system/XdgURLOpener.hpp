#pragma once

#include "platform/foundation/URLOpener.hpp"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class Timer;

// Opens links with the desktop's "xdg-open", started directly with an argument vector
// (never through a shell), so no character of a link can become a command. The link is
// one argument and always begins with its scheme, so it cannot pass for an option. What
// xdg-open (and the program it starts) writes goes to /dev/null, not to the game's output.
//
// open() does not wait for the program. While runs are under way, a timer on the main loop
// looks every tenth of a second whether they have ended and collects those that have, so
// no finished xdg-open is left behind; a run that ends with a failure status tells its
// handler, when it has one, why, in one line. Runs still going when the opener goes away
// are collected then if they have ended. Main thread.
class XdgURLOpener final : public URLOpener {
public:
    // `program` is looked up on PATH; tests pass a stand-in script.
    explicit XdgURLOpener(std::string program = "xdg-open");
    ~XdgURLOpener() override;
    XdgURLOpener(const XdgURLOpener&) = delete;
    XdgURLOpener& operator=(const XdgURLOpener&) = delete;

    bool open(const URL& url) override;
    bool openOrExplain(const URL& url, const FailureHandler& failed) override;

    // What a player reads when xdg-open ended with `status` for the link (-1: it did not
    // exit normally), in the platform's words; none for success.
    static std::optional<std::string> failureReason(const URL& url, int status);

private:
    struct Run {
        pid_t child;
        URL url;
        FailureHandler failed;
    };

    // Collects the runs that have ended and tells the handlers of the failed ones.
    void collectFinished();

    std::string program_;
    std::vector<Run> running_;
    std::shared_ptr<Timer> watch_;
};

} // namespace platform
