#include "platform/system/ConfigurationValue.hpp"

#include "platform/foundation/FileIO.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <cctype>

using namespace platform;

// What the game says about its outside-service keys at start: nothing in the normal case
// (no keys at all), one line naming a malformed key and where it came from, never its value.
TEST(ConfigurationValue, OnlyAMalformedKeyIsNamedOnceAndNeverShown)
{
    TemporaryDirectory folder;
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", folder.path().string());
    const std::string keys = R"({"file_good": "ABCD", "file_bad": "secret-in-file", "file_number": 7})";
    std::filesystem::create_directories(ConfigurationValue::file().parent_path());
    writeFileAtomically(ConfigurationValue::file(), Data(keys.begin(), keys.end()));

    struct Case {
        const char* what;
        const char* variable; // each row its own key: a key is named once per process
        std::optional<std::string> environment;
        const char* fileEntry;
        std::optional<std::string> buildDefault;
        std::optional<std::string> expected;
        std::string said; // "" for silence; else a part of the one line
    };
    const Case cases[] = {
        { "missing everywhere", "RIDDLES_TEST_KEY_A", std::nullopt, "none", std::nullopt, std::nullopt, "" },
        { "missing, with the build's default", "RIDDLES_TEST_KEY_B", std::nullopt, "none", "DFLT", "DFLT", "" },
        { "well-formed in the environment", "RIDDLES_TEST_KEY_C", "WXYZ", "none", std::nullopt, "WXYZ", "" },
        { "well-formed in the file", "RIDDLES_TEST_KEY_D", std::nullopt, "file_good", std::nullopt, "ABCD", "" },
        { "malformed in the environment", "RIDDLES_TEST_KEY_E", "secret-in-env", "none", std::nullopt, std::nullopt,
            "riddles: the test key from RIDDLES_TEST_KEY_E is not 4 capital letters; it is ignored\n" },
        { "malformed in the file, with the build's default", "RIDDLES_TEST_KEY_F", std::nullopt, "file_bad", "DFLT", "DFLT",
            "riddles: the test key from \"file_bad\" in " + ConfigurationValue::file().string()
                + " is not 4 capital letters; it is ignored\n" },
        { "not a text in the file", "RIDDLES_TEST_KEY_G", std::nullopt, "file_number", std::nullopt, std::nullopt,
            "riddles: the test key from \"file_number\" in " + ConfigurationValue::file().string()
                + " is not 4 capital letters; it is ignored\n" },
    };
    for (const auto& test : cases) {
        ScopedEnvironmentVariable variable(test.variable, test.environment);
        const ConfigurationKey key { test.variable, test.fileEntry, "the test key", "4 capital letters",
            ConfigurationValue::ofLength(4, [](int c) { return std::isupper(c); }), test.buildDefault };
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConfigurationValue::read(key), test.expected) << test.what;
        EXPECT_EQ(ConfigurationValue::read(key), test.expected) << test.what;  // read again: said once
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, test.said) << test.what;
        EXPECT_EQ(said.find("secret"), std::string::npos) << test.what;
    }
}
