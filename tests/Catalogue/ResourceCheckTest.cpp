#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace {

const std::filesystem::path fixtures = RIDDLES_TEST_FIXTURES "/Resources";

void write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A resource folder with one good picture and two that exist but cannot be decoded: an SVG
// cut off in the middle and a PNG whose bytes are no PNG.
struct BrokenPictures {
    TemporaryDirectory root;
    BrokenPictures()
    {
        write(root / "images/good.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"></svg>)");
        write(root / "images/cut.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><g fill=)");
        std::filesystem::copy_file(fixtures / "images/corrupt.png", root / "images/corrupt.png");
    }
};

} // namespace

TEST(ResourceCheck, TheCatalogueTablesAndTheColoursAreRequired)
{
    const auto required = ResourceCheck::requiredResources();
    for (const char* file : { "strings/en/Doodles.txt", "strings/en/General.txt", "strings/en/Project.txt", "colors.json" })
        EXPECT_NE(std::find(required.begin(), required.end(), file), required.end()) << file;
}

TEST(ResourceCheck, AProblemNamesTheFolderAndWhatItLacks)
{
    EXPECT_EQ(ResourceCheck::problem(fixtures, { "strings/en/General.txt", "colors.json" }), std::nullopt);

    const auto missing = ResourceCheck::problem("/nonexistent/Resources", { "colors.json" });
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("/nonexistent/Resources is missing"), std::string::npos) << *missing;

    const auto notAFolder = ResourceCheck::problem(fixtures / "colors.json", { "colors.json" });
    ASSERT_TRUE(notAFolder);
    EXPECT_NE(notAFolder->find("colors.json is missing"), std::string::npos) << *notAFolder;

    const auto incomplete = ResourceCheck::problem(fixtures, { "strings/en/General.txt", "strings/de/General.txt",
        "images/canvas.svg", "strings" });
    ASSERT_TRUE(incomplete);
    EXPECT_NE(incomplete->find(fixtures.string() + " is incomplete: it lacks strings/de/General.txt, "
                                                   "images/canvas.svg, strings."),
        std::string::npos)
        << *incomplete;
}

TEST(ResourceCheck, APictureThatCannotBeDecodedIsNamedLikeAMissingOne)
{
    BrokenPictures folder;
    EXPECT_EQ(ResourceCheck::problem(folder.root.path(), { "images/good.svg" }), std::nullopt);

    const auto broken
        = ResourceCheck::problem(folder.root.path(), { "images/good.svg", "images/cut.svg", "images/corrupt.png" });
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find(folder.root.path().string()
                  + " holds pictures that cannot be decoded: images/cut.svg, images/corrupt.png."),
        std::string::npos)
        << *broken;

    // A missing file is reported first, alone.
    const auto missing = ResourceCheck::problem(folder.root.path(), { "images/cut.svg", "images/gone.svg" });
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("it lacks images/gone.svg."), std::string::npos) << *missing;
    EXPECT_EQ(missing->find("cut.svg"), std::string::npos) << *missing;
}

TEST(ResourceCheck, TheShippedResourcesPass)
{
    EXPECT_EQ(ResourceCheck::problem(RIDDLES_REPOSITORY "/Resources", ResourceCheck::requiredResources()), std::nullopt);
    // Every picture of the riddle catalogue is there and decodes.
    EXPECT_EQ(ResourceCheck::imageFiles({ "aquarium_task" }), std::vector<std::string> { "images/aquarium_task.svg" });
    EXPECT_EQ(ResourceCheck::problem(RIDDLES_REPOSITORY "/Resources", ResourceCheck::imageFiles(Riddles::pictureNames())),
        std::nullopt);
    EXPECT_EQ(ResourceCheck::problem(RIDDLES_REPOSITORY "/Resources",
                  ResourceCheck::imageFiles(ResourceCheck::interfaceImageNames())),
        std::nullopt);
}

// An image that the screens name but the check does not would stop the game on the first
// screen that shows it: every image named in the code, where it is named as text, is one
// of the checked ones.
TEST(ResourceCheck, EveryImageTheScreensNameIsChecked)
{
    auto checked = ResourceCheck::interfaceImageNames();
    for (const auto& name : Riddles::pictureNames())
        checked.push_back(name);
    const std::regex asset(R"(ImageAsset \{([^}\n]*)\})");
    const std::regex text(R"re("([^"]+)")re");
    std::size_t named = 0;
    for (const char* folder : { "Sources", "UtilsCore" }) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(RIDDLES_REPOSITORY) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp")
                continue;
            std::ifstream stream(entry.path());
            const std::string source((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            for (auto use = std::sregex_iterator(source.begin(), source.end(), asset); use != std::sregex_iterator(); ++use) {
                const std::string inside = (*use)[1];
                for (auto name = std::sregex_iterator(inside.begin(), inside.end(), text); name != std::sregex_iterator(); ++name) {
                    ++named;
                    EXPECT_NE(std::find(checked.begin(), checked.end(), (*name)[1].str()), checked.end())
                        << (*name)[1] << " in " << entry.path();
                }
            }
        }
    }
    EXPECT_GT(named, 30u);  // the search finds what the screens name
}

// The gallery reads its colour only when it first shows: a colour file that cannot give it
// is named at start instead.
TEST(ResourceCheck, AColourFileWithoutTheGamesColourIsNamed)
{
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        { "cut short", R"({"isabelline": "#F4F0)" },
        { "without the colour", R"({"white": "#FFFFFF"})" },
        { "a colour that is no colour", R"({"isabelline": "beige"})" },
    };
    for (const auto& [what, text] : cases) {
        TemporaryDirectory root;
        write(root / "colors.json", text);
        EXPECT_EQ(ResourceCheck::problem(root.path(), { "colors.json" }),
            "The resource folder " + root.path().string() + " holds a colour file that cannot be used: colors.json "
            "gives no colour \"isabelline\". Restore it from the game's files.")
            << what;
    }
}

// A sound is missed, not needed: the check names what it cannot play, and the game goes on.
TEST(ResourceCheck, SoundsThatAreMissingOrCannotBePlayedAreNamed)
{
    TemporaryDirectory root;
    const std::filesystem::path shipped = RIDDLES_REPOSITORY "/Resources";
    for (const auto& file : ResourceCheck::soundFiles()) {
        std::filesystem::create_directories((root / file).parent_path());
        std::filesystem::copy_file(shipped / file, root / file);
    }
    EXPECT_EQ(ResourceCheck::soundProblem(root.path()), std::nullopt);
    EXPECT_EQ(ResourceCheck::soundProblem(shipped), std::nullopt);

    std::filesystem::remove(root / "data/click.wav");
    write(root / "data/brush.wav", "RIFF....WAVEnot a sound");
    EXPECT_EQ(ResourceCheck::soundProblem(root.path()),
        "The resource folder " + root.path().string() + " lacks sounds or holds sounds that cannot be played: "
        "data/brush.wav, data/click.wav. The game plays on without them.");
    const auto required = ResourceCheck::requiredResources();
    EXPECT_EQ(std::find(required.begin(), required.end(), "data/click.wav"), required.end());
}

// The handwriting font labels every screen: without it the first screen would stop the
// game, so the check names its file instead.
TEST(ResourceCheck, AFontThatCannotBeMadeIsNamedByItsFile)
{
    FontSystem& platformFonts = *FontSystem::shared();
    const AssetBundle bundle(fixtures);
    const BundledFont missing { "Missing-Regular", "Missing", "Missing-Regular.ttf" };
    EXPECT_EQ(ResourceCheck::fontProblem(missing, platformFonts, bundle),
        "The resource folder " + fixtures.string() + " is incomplete: it lacks fonts/Missing-Regular.ttf. Set "
        "RIDDLES_RESOURCES to the game's Resources folder, or keep that folder beside the executable.");
    // The fixture's font file holds a line of text.
    EXPECT_EQ(ResourceCheck::fontProblem({ "Fixture-Regular", "Fixture", "Fixture-Regular.ttf" }, platformFonts, bundle),
        "The resource folder " + fixtures.string() + " holds a font that cannot be read: fonts/Fixture-Regular.ttf. "
        "Restore it from the game's files.");

    // A system that has the font of its own needs no file (a package may leave it out and
    // depend on the system's copy).
    struct SystemWithTheFont final : FontSystem {
        std::vector<std::string> fontNames(std::string_view) const override { return { "Missing-Regular" }; }
        void registerFonts(const std::filesystem::path&) override { }
        std::optional<platform::UIFont> font(std::string_view, platform::CGFloat size) const override
        {
            return platform::UIFont::systemFont(size);
        }
    } system;
    EXPECT_EQ(ResourceCheck::fontProblem(missing, system, bundle), std::nullopt);
}

TEST(ResourceCheckDeathTest, AnUnusableRootEndsTheProgramWithOneMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("RIDDLES_RESOURCES", "/nonexistent/Resources", 1);
            ResourceCheck::requireResourceRoot();
        },
        testing::ExitedWithCode(1), "riddles: The resource folder /nonexistent/Resources is missing");
    EXPECT_EXIT(
        {
            setenv("RIDDLES_RESOURCES", RIDDLES_TEST_FIXTURES "/Resources/strings", 1);
            ResourceCheck::requireResourceRoot();
        },
        testing::ExitedWithCode(1), "is incomplete: it lacks .*colors.json");
}

TEST(ResourceCheckDeathTest, APictureThatCannotBeDecodedEndsTheProgramAtStartWithOneMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BrokenPictures folder;
    EXPECT_EXIT(
        {
            setenv("RIDDLES_RESOURCES", folder.root.path().c_str(), 1);
            ResourceCheck::requireResourceRoot({ "images/good.svg", "images/cut.svg" });
        },
        testing::ExitedWithCode(1), "riddles: The resource folder .* holds pictures that cannot be decoded: images/cut.svg\\.");
}
