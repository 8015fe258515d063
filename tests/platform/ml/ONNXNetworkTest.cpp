#include "platform/ml/ONNXNetwork.hpp"

#include "platform/foundation/ProcessEnvironment.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <functional>

using platform::onnxNetworkModulePath;

// A game whose build folder was moved or renamed still finds the runner built beside it;
// without one beside it, the runner is where this build put it.
TEST(ONNXNetwork, TheRunnerBesideTheExecutableComesFirstThenTheBuildsOwn)
{
    TemporaryDirectory folder;
    const auto built = onnxNetworkModulePath(folder.path());
    ASSERT_TRUE(std::filesystem::is_regular_file(built)) << built;
    const auto name = built.filename().string();

    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& beside)> make;
        bool besideIsChosen;
    };
    const Case cases[] = {
        { "nothing beside it", [](const std::filesystem::path&) { }, false },
        { "a folder of that name", [](const std::filesystem::path& beside) { std::filesystem::create_directory(beside); }, false },
        { "the runner beside it", [&](const std::filesystem::path& beside) { std::filesystem::copy_file(built, beside); }, true },
    };
    for (const auto& [what, make, besideIsChosen] : cases) {
        TemporaryDirectory executableFolder;
        const auto beside = executableFolder / name;
        make(beside);
        EXPECT_EQ(onnxNetworkModulePath(executableFolder.path()), besideIsChosen ? beside : built) << what;
    }
    // No folder known: the build's.
    EXPECT_EQ(onnxNetworkModulePath(std::filesystem::path()), built);
    // This test's own executable has none beside it.
    EXPECT_EQ(onnxNetworkModulePath(), onnxNetworkModulePath(platform::ProcessEnvironment::executablePath().parent_path()));
}
