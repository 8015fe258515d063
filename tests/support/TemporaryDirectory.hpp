#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A new empty folder under the system's temporary folder, removed with everything in it
// when the object dies.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nothing, unsets) an environment variable for the object's lifetime and
// puts the old value back afterwards.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, std::optional<std::string> value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Points the user-defaults store at a fresh temporary configuration folder
// ($XDG_CONFIG_HOME) for the length of a test, so UserDefaults::standard() and suites
// start empty and nothing touches the real user's settings.
class TemporaryDefaults {
public:
    TemporaryDefaults();
    ~TemporaryDefaults();

    const std::filesystem::path& configurationHome() const { return folder_.path(); }
    // The folder that holds the store files.
    std::filesystem::path storeFolder() const;

private:
    TemporaryDirectory folder_;
    ScopedEnvironmentVariable variable_;
};
