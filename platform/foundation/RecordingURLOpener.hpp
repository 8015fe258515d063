#pragma once

#include "platform/foundation/URLOpener.hpp"

#include <vector>

namespace platform {

// A URL opener that only remembers what it was asked to open, for tests and for runs
// without a desktop. Follows the same allow-list as the real opener.
class RecordingURLOpener final : public URLOpener {
public:
    bool open(const URL& url) override
    {
        if (!canOpen(url))
            return false;
        opened_.push_back(url);
        return true;
    }

    const std::vector<URL>& opened() const { return opened_; }

private:
    std::vector<URL> opened_;
};

} // namespace platform
