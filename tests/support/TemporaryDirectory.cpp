#include "tests/support/TemporaryDirectory.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/StandardDirectories.hpp"
#include "platform/foundation/UserDefaults.hpp"

#include <cstdlib>
#include <stdexcept>

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "riddles-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, std::optional<std::string> value)
    : name_(std::move(name))
    , previous_(platform::ProcessEnvironment::value(name_.c_str()))
{
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (previous_)
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

TemporaryDefaults::TemporaryDefaults()
    : variable_("XDG_CONFIG_HOME", folder_.path().string())
{
    platform::UserDefaults::resetForTesting();
}

TemporaryDefaults::~TemporaryDefaults() { platform::UserDefaults::resetForTesting(); }

std::filesystem::path TemporaryDefaults::storeFolder() const
{
    return folder_.path() / platform::StandardDirectories::applicationName();
}
