#pragma once

#include "platform/foundation/URLOpener.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A URL opener that only remembers what it was asked to open, for tests and for programs
// without a desktop. Follows the same allow-list as the real opener; tests may make the
// links it is given fail.
class RecordingURLOpener final : public URLOpener {
public:
    bool open(const URL& url) override
    {
        if (!canOpen(url))
            return false;
        opened_.push_back(url);
        return true;
    }

    // From now on the links it is given are recorded but do not open: openOrExplain tells
    // its handler this reason at once (none: they open again).
    void failWith(std::optional<std::string> reason) { failure_ = std::move(reason); }
    bool openOrExplain(const URL& url, const FailureHandler& failed) override
    {
        if (!URLOpener::openOrExplain(url, failed))
            return false;
        if (failure_ && failed)
            failed(*failure_);
        return true;
    }

    const std::vector<URL>& opened() const { return opened_; }

private:
    std::vector<URL> opened_;
    std::optional<std::string> failure_;
};

} // namespace platform
