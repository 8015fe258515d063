#include "Sources/Catalogue/Assets/ResourceCheck.hpp"
#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
