/*
 * Appends service calls as JSON lines to a file of limited size. record() builds the whole line
 * first, then takes the mutex and lets append() create the folder, rotate the file if needed and
 * write. The mutex covers the rotation, the write and the flag that limits failure reports to one.
 */
#include "platform/system/OutsideServiceJournal.hpp"

#include "platform/foundation/Date.hpp"
#include "platform/foundation/Printable.hpp"
#include "platform/foundation/StandardDirectories.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

OutsideServiceJournal& OutsideServiceJournal::shared()
{
    static OutsideServiceJournal journal({});
    return journal;
}

std::filesystem::path OutsideServiceJournal::defaultPath()
{
    return StandardDirectories::state() / "outside-services.jsonl";
}

// followsStateFolder_ is read from file_, not from the already moved parameter, which relies on
// file_ being declared first.
OutsideServiceJournal::OutsideServiceJournal(std::filesystem::path file, std::uintmax_t sizeCap)
    : file_(std::move(file))
    , followsStateFolder_(file_.empty())
    , sizeCap_(sizeCap)
{
}

std::filesystem::path OutsideServiceJournal::file() const
{
    std::lock_guard lock(mutex_);
    return followsStateFolder_ ? defaultPath() : file_;
}

void OutsideServiceJournal::record(const std::string& service, const std::string& call, nlohmann::json fields)
{
    nlohmann::json entry = nlohmann::json::object();
    entry["time"] = Date::now().timeIntervalSince1970;
    entry["service"] = service;
    entry["call"] = call;
    // Fields are merged last, so one named "time", "service" or "call" replaces the standard
    // value. Anything but an object is ignored.
    if (fields.is_object())
        for (auto& [key, value] : fields.items())
            entry[key] = std::move(value);
    // Invalid UTF-8 in a name or value is replaced rather than thrown about.
    const std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    const auto target = followsStateFolder_ ? defaultPath() : file_;
    if (!append(target, line) && !failureReported_) {
        failureReported_ = true;
        std::fprintf(stderr, "riddles: cannot write the outside-service journal %s: %s; its lines are dropped\n",
            printable(target.string()).c_str(), std::strerror(errno));
    }
}

bool OutsideServiceJournal::append(const std::filesystem::path& file, const std::string& line)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const auto size = std::filesystem::file_size(file, error);
    // A missing file sets the error and skips rotation. With a cap of 1000, a file of 950 bytes
    // and a line of 60 make 1010, so the file is rotated first; a sum of exactly 1000 still fits.
    if (!error && size + line.size() > sizeCap_) {
        auto old = file;
        old += ".1";
        std::filesystem::rename(file, old, error);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        // A write may take only part of the line: if 50 of 120 bytes go out, the loop continues
        // with the remaining 70.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // close() may overwrite errno, which record() uses for its message.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::close(fd) == 0;
}

} // namespace platform
