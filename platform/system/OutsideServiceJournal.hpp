#pragma once

// Where the stand-ins of the outside services (analytics, crash reports, attribution, the
// social network) put what they were asked: one JSON object a line, appended to
// $XDG_STATE_HOME/<app>/outside-services.jsonl. Nothing leaves the machine. When the file
// would grow past the size cap it is renamed to "<file>.1" (replacing the older one) and a
// new file is begun, so at most two files exist.
//
// A line that cannot be written is dropped; the first such failure is said once on
// standard error and never through the soft assertion, which would report it back into
// analytics and so into this journal. Safe from any thread.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class OutsideServiceJournal {
public:
    static constexpr std::uintmax_t defaultSizeCap = 1024 * 1024;

    // The journal of the process, in the state folder.
    static OutsideServiceJournal& shared();
    static std::filesystem::path defaultPath();

    // An empty path follows the state folder as it is at each call (tests move it).
    explicit OutsideServiceJournal(std::filesystem::path file, std::uintmax_t sizeCap = defaultSizeCap);
    OutsideServiceJournal(const OutsideServiceJournal&) = delete;
    OutsideServiceJournal& operator=(const OutsideServiceJournal&) = delete;

    // Appends {"time": seconds since 1970, "service": ..., "call": ..., ...fields}.
    void record(const std::string& service, const std::string& call, nlohmann::json fields = nlohmann::json::object());

    std::filesystem::path file() const;

private:
    bool append(const std::filesystem::path& file, const std::string& line);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    bool followsStateFolder_;
    std::uintmax_t sizeCap_;
    bool failureReported_ = false;
};

} // namespace platform
