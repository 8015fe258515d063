#include "platform/foundation/StandardDirectories.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"

#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex nameMutex;
std::string& storedName()
{
    static std::string name = "riddles";
    return name;
}

std::filesystem::path baseFolder(const char* variable, const char* fallbackUnderHome)
{
    if (auto value = ProcessEnvironment::value(variable); value && !value->empty()) {
        std::filesystem::path path(*value);
        if (path.is_absolute())
            return path;
    }
    return StandardDirectories::home() / fallbackUnderHome;
}

} // namespace

std::filesystem::path StandardDirectories::home()
{
    if (auto value = ProcessEnvironment::value("HOME"); value && !value->empty())
        return *value;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::filesystem::path StandardDirectories::configuration()
{
    return baseFolder("XDG_CONFIG_HOME", ".config") / applicationName();
}

std::filesystem::path StandardDirectories::caches() { return baseFolder("XDG_CACHE_HOME", ".cache") / applicationName(); }

std::filesystem::path StandardDirectories::documents()
{
    return baseFolder("XDG_DATA_HOME", ".local/share") / applicationName();
}

std::filesystem::path StandardDirectories::state()
{
    return baseFolder("XDG_STATE_HOME", ".local/state") / applicationName();
}

std::filesystem::path StandardDirectories::temporary()
{
    std::error_code error;
    auto path = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : path;
}

std::string StandardDirectories::applicationName()
{
    std::lock_guard lock(nameMutex);
    return storedName();
}

void StandardDirectories::setApplicationName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return;
    std::lock_guard lock(nameMutex);
    storedName() = name;
}

} // namespace platform
