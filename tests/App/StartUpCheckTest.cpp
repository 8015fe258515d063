// The game's executable checks its resources before any window: a classifier model that
// is missing or broken ends it at once with one message naming the file.

#include "platform/system/GameInstance.hpp"
#include "platform/system/Process.hpp"
#include "tests/support/FakeNotificationServer.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>

namespace {

// A resource folder like the shipped one, every entry linked, with the models of our own.
std::filesystem::path resourcesWithModels(const TemporaryDirectory& folder, bool breakDigitModel, bool removeDoodleModel,
    const std::string& name = "Resources")
{
    const std::filesystem::path shipped = RIDDLES_SHIPPED_RESOURCES;
    const auto root = folder / name;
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

// The game's executable started with the arguments, with no display and its files in a
// folder of the test's own; what it says on standard error is kept in `said`.
struct Start {
    explicit Start(const TemporaryDirectory& folder)
        : config("XDG_CONFIG_HOME", (folder / "config").string())
        , state("XDG_STATE_HOME", (folder / "state").string())
    {
    }
    // With `serveBus`, this thread answers the bus meanwhile, as a running game's loop does.
    std::optional<int> run(std::vector<std::string> arguments, std::string& said, bool serveBus = true) const
    {
        arguments.insert(arguments.begin(), RIDDLES_GAME_EXECUTABLE);
        testing::internal::CaptureStderr();
        // Started on another thread: this one serves the bus while the game asks over it.
        auto status = std::async(std::launch::async, [&] { return platform::Process::run(arguments); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (status.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready && std::chrono::steady_clock::now() < deadline)
            if (serveBus)
                g_main_context_iteration(nullptr, FALSE);
        const auto result = status.get();
        said = testing::internal::GetCapturedStderr();
        return result;
    }

    ScopedEnvironmentVariable config;
    ScopedEnvironmentVariable state;
    ScopedEnvironmentVariable display { "DISPLAY", std::nullopt };
    ScopedEnvironmentVariable wayland { "WAYLAND_DISPLAY", std::nullopt };
    // Only a desktop's display will do: SDL would otherwise try the console's.
    ScopedEnvironmentVariable video { "SDL_VIDEODRIVER", "x11" };
    // The sanitizer's leak report at exit (libraries' caches) is not the game's output.
    ScopedEnvironmentVariable leaks { "ASAN_OPTIONS", "detect_leaks=0" };
};

// A start with the resources at `root` ends before any window, with the one message that
// names the resource folder and what is wrong with it.
void expectOneMessageAndNoGame(
    const TemporaryDirectory& folder, const std::filesystem::path& root, const std::string& message, const char* what)
{
    ScopedEnvironmentVariable resources("RIDDLES_RESOURCES", root.string());
    const Start start(folder);
    std::string said;
    EXPECT_EQ(start.run({}, said), 1) << what;
    EXPECT_NE(said.find("riddles: The resource folder " + root.string() + message), std::string::npos) << what << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << what << ": " << said;
}

} // namespace

TEST(StartUpCheck, ArgumentsThatAreNotTheGamesGetTheUsageLine)
{
    const std::string usage = "usage: riddles [--open-notification TOKEN | --deliver-reminder TOKEN]\n";
    const std::vector<std::string> wrong[] = {
        { "--frobnicate" },
        { "stray" },
        { "--deliver-reminder" },               // its token missing
        { "--open-notification", "a", "b" },    // one too many
        { "--open-notification=daily_5flocal" },
    };
    TemporaryDirectory folder;
    const Start start(folder);
    for (const auto& arguments : wrong) {
        std::string said;
        EXPECT_EQ(start.run(arguments, said), 2) << arguments[0];
        EXPECT_EQ(said, usage) << arguments[0];
    }
    // Asked for, it is the answer (on standard output), not a fault.
    EXPECT_EQ(platform::Process::output({ RIDDLES_GAME_EXECUTABLE, "--help" }), usage);
    // Nothing was started: no files were made.
    EXPECT_FALSE(std::filesystem::exists(folder / "config"));
}

TEST(StartUpCheck, ASecondStartBringsTheRunningGameForwardAndEnds)
{
    TemporaryDirectory folder;
    const Start start(folder);
    std::string said;
    {
        // Without a session bus nobody can answer: the game starts as it would alone (and,
        // without a display, ends at its window).
        ScopedEnvironmentVariable noBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder / "no-bus").string());
        EXPECT_EQ(start.run({}, said), 0);
        EXPECT_NE(said.find("riddles: cannot open a window: no display"), std::string::npos) << said;
    }
    // Last: this process keeps its bus connection once made, and ends with the bus.
    FakeNotificationServer bus(false);
    // The running game, as far as the bus can tell.
    auto running = platform::GameInstance::claim("Raise");
    ASSERT_EQ(running.claim, platform::GameInstance::Claim::owned);
    std::vector<std::string> heard;
    running.instance->serve([&](const std::string& method, const std::string& identifier) {
        heard.push_back(method + (identifier.empty() ? "" : " " + identifier));
    });
    EXPECT_EQ(start.run({}, said), 0);
    EXPECT_EQ(said, "");
    // A click on a reminder while the game runs: the game answers it and comes forward.
    EXPECT_EQ(start.run({ "--open-notification", "daily_5flocal" }, said), 0);
    EXPECT_EQ(said, "");
    EXPECT_EQ(heard, (std::vector<std::string> { "Raise", "Open daily_local" }));

    // A running game whose loop no longer answers (it hangs, or is busy quitting) keeps its
    // name: a start says so in one line and ends, with no second game on the same files.
    EXPECT_EQ(start.run({}, said, false), 1);
    EXPECT_EQ(said, "riddles: a game that is already running did not answer within 8 s; this start ends without opening a "
                    "second window\n");
}

TEST(StartUpCheck, ABrokenOrMissingModelEndsTheProgramWithOneMessageNamingTheFile)
{
    struct Case {
        bool breakDigit;
        bool removeDoodle;
        std::string message;
        std::string folderName = "Resources";
    };
    const Case cases[] = {
        { true, false, "models/MNISTClassifier.onnx cannot be loaded: " },
        { false, true, "models/DoodleClassifier.onnx is missing." },
        // A path is quoted with the terminal's escape sequences and the bytes that are not
        // text escaped: it cannot clear the screen or garble the line.
        { false, true, "Res\\x1b[2J\\xffources/models/DoodleClassifier.onnx is missing.", "Res\x1b[2J\xffources" },
    };
    for (const auto& test : cases) {
        TemporaryDirectory folder;
        ScopedEnvironmentVariable resources("RIDDLES_RESOURCES",
            resourcesWithModels(folder, test.breakDigit, test.removeDoodle, test.folderName).string());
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
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    }
}

TEST(StartUpCheck, AMissingOrBrokenHandwritingFontEndsTheProgramWithOneMessageNamingTheFile)
{
    if (!platform::Process::output({ "fc-list", "Schoolbell" }).value_or("").empty())
        GTEST_SKIP() << "the system has the handwriting font of its own: the game needs no file of it";
    struct Case {
        const char* what;
        std::optional<std::string> contents;  // none: no file
        std::string message;
    };
    const Case cases[] = {
        { "missing", std::nullopt, " is incomplete: it lacks fonts/Schoolbell-Regular.ttf. Set RIDDLES_RESOURCES" },
        { "not a font", "not a font", " holds a font that cannot be read: fonts/Schoolbell-Regular.ttf. Restore it" },
    };
    for (const auto& [what, contents, message] : cases) {
        TemporaryDirectory folder;
        const auto root = resourcesWithModels(folder, false, false);
        std::filesystem::remove(root / "fonts");
        std::filesystem::create_directories(root / "fonts");
        if (contents)
            std::ofstream(root / "fonts/Schoolbell-Regular.ttf") << *contents;
        expectOneMessageAndNoGame(folder, root, message, what);
    }
}

// A picture that only a screen shows, and the gallery's colour, would stop the game on
// that screen: they are named at start instead, before any window.
TEST(StartUpCheck, AMissingOrBrokenPictureOfAScreenOrColourFileEndsTheProgramWithOneMessage)
{
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> contents;  // none: no file
        std::string message;
    };
    const Case cases[] = {
        { "a gallery icon missing", "images/lock_icon.svg", std::nullopt, " is incomplete: it lacks images/lock_icon.svg." },
        { "the level's paper missing", "images/paper_texture.svg", std::nullopt,
            " is incomplete: it lacks images/paper_texture.svg." },
        { "a button's picture cut short", "images/check_icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4")",
            " holds pictures that cannot be decoded: images/check_icon.svg." },
        { "the colour file cut short", "colors.json", R"({"isabelline": "#F4)",
            " holds a colour file that cannot be used: colors.json gives no colour \"isabelline\"." },
    };
    for (const auto& [what, file, contents, message] : cases) {
        TemporaryDirectory folder;
        const auto root = resourcesWithModels(folder, false, false);
        const std::filesystem::path shipped = RIDDLES_SHIPPED_RESOURCES;
        std::filesystem::remove(root / "images");
        std::filesystem::create_directories(root / "images");
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "images"))
            std::filesystem::create_symlink(entry.path(), root / "images" / entry.path().filename());
        std::filesystem::remove(root / file);
        if (contents)
            std::ofstream(root / file) << *contents;
        expectOneMessageAndNoGame(folder, root, message, what);
    }
}

// A sound is missed, not needed: a missing and a broken one are said in one line, and the
// game goes on to its window (here there is no display, so it ends there).
TEST(StartUpCheck, AMissingOrBrokenSoundIsSaidAndTheGameGoesOn)
{
    TemporaryDirectory folder;
    const auto root = resourcesWithModels(folder, false, false);
    std::filesystem::remove(root / "data");
    std::filesystem::create_directories(root / "data");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RIDDLES_SHIPPED_RESOURCES) / "data"))
        std::filesystem::create_symlink(entry.path(), root / "data" / entry.path().filename());
    std::filesystem::remove(root / "data/click.wav");
    std::filesystem::remove(root / "data/brush.wav");
    std::ofstream(root / "data/brush.wav") << "not a sound";
    ScopedEnvironmentVariable resources("RIDDLES_RESOURCES", root.string());
    const Start start(folder);
    std::string said;
    EXPECT_EQ(start.run({}, said), 0);
    EXPECT_NE(said.find("riddles: The resource folder " + root.string() + " lacks sounds or holds sounds that cannot "
                        "be played: data/brush.wav, data/click.wav. The game plays on without them.\n"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("riddles: cannot open a window: no display"), std::string::npos) << said;
}
