// The game's executable checks its resources before any window: a classifier model that
// is missing or broken ends it at once with one message naming the file.

#include "platform/system/Process.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// A resource folder like the shipped one, every entry linked, with the models of our own.
std::filesystem::path resourcesWithModels(const TemporaryDirectory& folder, bool breakDigitModel, bool removeDoodleModel)
{
    const std::filesystem::path shipped = RIDDLES_SHIPPED_RESOURCES;
    const auto root = folder / "Resources";
    std::filesystem::create_directories(root / "models");
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "models")
            std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
    for (const char* name : { "DoodleClassifier.onnx", "MNISTClassifier.onnx" })
        std::filesystem::create_symlink(shipped / "models" / name, root / "models" / name);
    if (breakDigitModel) {
        std::filesystem::remove(root / "models/MNISTClassifier.onnx");
        std::ofstream(root / "models/MNISTClassifier.onnx") << "not a model";
    }
    if (removeDoodleModel)
        std::filesystem::remove(root / "models/DoodleClassifier.onnx");
    return root;
}

} // namespace

TEST(StartUpCheck, ABrokenOrMissingModelEndsTheProgramWithOneMessageNamingTheFile)
{
    struct Case {
        bool breakDigit;
        bool removeDoodle;
        std::string message;
    };
    const Case cases[] = {
        { true, false, "models/MNISTClassifier.onnx cannot be loaded: " },
        { false, true, "models/DoodleClassifier.onnx is missing." },
    };
    for (const auto& test : cases) {
        TemporaryDirectory folder;
        ScopedEnvironmentVariable resources("RIDDLES_RESOURCES", resourcesWithModels(folder, test.breakDigit, test.removeDoodle).string());
        ScopedEnvironmentVariable display("DISPLAY", std::nullopt);
        // The sanitizer's leak report at exit (libraries' caches) is not the game's output.
        ScopedEnvironmentVariable leaks("ASAN_OPTIONS", "detect_leaks=0");
        testing::internal::CaptureStderr();
        const auto status = platform::Process::run({ RIDDLES_GAME_EXECUTABLE });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find("riddles: The classifier model "), std::string::npos) << said;
        EXPECT_NE(said.find(test.message), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}
