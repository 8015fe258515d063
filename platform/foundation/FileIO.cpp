#include "platform/foundation/FileIO.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool close()
    {
        if (fd_ < 0)
            return true;
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0;
    }

private:
    int fd_;
};

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

void writeAll(int fd, const Data& data, const std::filesystem::path& path)
{
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t result = ::write(fd, data.data() + written, data.size() - written);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            throw posixError(errno, "Could not write " + quoted(path));
        }
        written += static_cast<std::size_t>(result);
    }
}

void syncFolder(const std::filesystem::path& folder)
{
    // Makes the rename itself durable. Best effort: some file systems refuse it.
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

Error posixError(int code, const std::string& description)
{
    return Error(posixErrorDomain, code,
        { { Error::localizedDescriptionKey, description + ": " + std::strerror(code) } });
}

Data readFile(const std::filesystem::path& path, std::size_t maximumSize)
{
    // Not blocking: opening a FIFO that nobody writes to must not wait for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        throw posixError(errno, "Could not open " + quoted(path));
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw posixError(errno, "Could not read " + quoted(path));
    if (!S_ISREG(status.st_mode))
        throw posixError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, "Could not read " + quoted(path) + ", which is not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > maximumSize)
        throw posixError(EFBIG, "Could not read " + quoted(path) + " of " + std::to_string(status.st_size) + " bytes");
    Data data;
    data.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t result = ::read(fd.get(), buffer, sizeof buffer);
        if (result < 0) {
            if (errno == EINTR)
                continue;
            throw posixError(errno, "Could not read " + quoted(path));
        }
        if (result == 0)
            return data;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::size_t>(result) > maximumSize - data.size())
            throw posixError(EFBIG, "Could not read " + quoted(path) + ", which grew past " + std::to_string(maximumSize) + " bytes");
        data.insert(data.end(), buffer, buffer + result);
    }
}

void writeFileAtomically(const std::filesystem::path& path, const Data& data, const AtomicWriteOptions& options)
{
    struct stat existing {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw posixError(EISDIR, "Could not write " + quoted(path));

    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw posixError(errno, "Could not create a file beside " + quoted(path));
    const std::filesystem::path temporary = pattern;

    try {
        const mode_t mode = options.permissions.value_or(
            exists && S_ISREG(existing.st_mode) ? (existing.st_mode & 07777) : 0644);
        if (::fchmod(fd.get(), mode) != 0)
            throw posixError(errno, "Could not set the permissions of " + quoted(temporary));
        writeAll(fd.get(), data, temporary);
        if (::fsync(fd.get()) != 0)
            throw posixError(errno, "Could not flush " + quoted(temporary));
        if (!fd.close())
            throw posixError(errno, "Could not close " + quoted(temporary));
        if (options.beforeCommit)
            options.beforeCommit(temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw posixError(errno, "Could not replace " + quoted(path));
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(folder);
}

} // namespace platform
