#include "Sources/Generated/ResourceBundle.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace {

using Values = std::map<std::string, std::optional<std::string>>;

// Sets (or unsets, with nothing) environment variables for the length of a scope.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const Values& values)
    {
        for (const auto& [name, value] : values) {
            const char* previous = std::getenv(name.c_str());
            saved_[name] = previous ? std::optional<std::string>(previous) : std::nullopt;
            apply(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_)
            apply(name, value);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace

TEST(ResourceBundle, LocaleNamesBecomeLanguageTags)
{
    EXPECT_EQ(ResourceBundle::languageTag("pt_BR.UTF-8"), "pt-BR");
    EXPECT_EQ(ResourceBundle::languageTag("sr_RS@latin"), "sr-RS");
    EXPECT_EQ(ResourceBundle::languageTag("de"), "de");
    EXPECT_EQ(ResourceBundle::languageTag("C.UTF-8"), "");
    EXPECT_EQ(ResourceBundle::languageTag("POSIX"), "");
}

TEST(ResourceBundle, PreferredLanguagesFromTheEnvironment)
{
    struct Case {
        Values environment;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // LANGUAGE lists several; the locale follows them, once.
        { { { "LANGUAGE", "fr_CA:de" }, { "LC_ALL", std::nullopt }, { "LC_MESSAGES", std::nullopt },
              { "LANG", "de.UTF-8" } },
            { "fr-CA", "de" } },
        // LC_ALL wins over LC_MESSAGES and LANG.
        { { { "LANGUAGE", std::nullopt }, { "LC_ALL", "ja_JP.UTF-8" }, { "LC_MESSAGES", "ko_KR.UTF-8" },
              { "LANG", "zh_CN.UTF-8" } },
            { "ja-JP" } },
        { { { "LANGUAGE", "" }, { "LC_ALL", "" }, { "LC_MESSAGES", "ko_KR.UTF-8" }, { "LANG", "zh_CN.UTF-8" } },
            { "ko-KR" } },
        { { { "LANGUAGE", std::nullopt }, { "LC_ALL", std::nullopt }, { "LC_MESSAGES", std::nullopt },
              { "LANG", "pt_BR.UTF-8" } },
            { "pt-BR" } },
        // The C locale names no language.
        { { { "LANGUAGE", std::nullopt }, { "LC_ALL", "C" }, { "LC_MESSAGES", "fr_FR" }, { "LANG", "fr_FR" } }, {} },
        { { { "LANGUAGE", std::nullopt }, { "LC_ALL", std::nullopt }, { "LC_MESSAGES", std::nullopt },
              { "LANG", std::nullopt } },
            {} },
    };
    for (const auto& c : cases) {
        ScopedEnvironment environment(c.environment);
        EXPECT_EQ(ResourceBundle::preferredLanguages(), c.expected);
    }
}

TEST(ResourceBundle, ResourceRootFromTheEnvironmentElseBesideTheExecutable)
{
    {
        ScopedEnvironment environment(Values { { "RIDDLES_RESOURCES", "/opt/riddles/Resources" } });
        EXPECT_EQ(ResourceBundle::resourceRoot(), "/opt/riddles/Resources");
    }
    ScopedEnvironment environment(Values { { "RIDDLES_RESOURCES", std::nullopt } });
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ResourceBundle::resourceRoot(), executable.parent_path() / "Resources");
}
