#include "UtilsCore/Sources/Extensions/Foundation/FileManager+Extensions.hpp"

#include "platform/foundation/FileIO.hpp"

#include <cerrno>
#include <filesystem>

namespace FileManager {

namespace {

std::filesystem::path filePath(const platform::URL& url)
{
    auto path = url.fileSystemPath();
    if (!path)
        throw platform::posixError(EINVAL, "Not a file URL: \"" + url.absoluteString() + "\"");
    return *path;
}

bool somethingExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

} // namespace

void removeItemIfExists(const platform::URL& url)
{
    const auto path = filePath(url);
    if (!somethingExists(path))
        return;
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error)
        throw platform::posixError(error.value(), "Could not remove \"" + path.string() + "\"");
}

void createDirectoryIfNeeded(const platform::URL& url)
{
    const auto path = filePath(url);
    if (somethingExists(path))
        return;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        throw platform::posixError(error.value(), "Could not create \"" + path.string() + "\"");
}

void write(const platform::Data& data, const platform::URL& url) { platform::writeFileAtomically(filePath(url), data); }

} // namespace FileManager
