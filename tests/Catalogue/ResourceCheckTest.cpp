#include "Sources/Catalogue/Assets/ResourceCheck.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::filesystem::path fixtures = RIDDLES_TEST_FIXTURES "/Resources";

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

TEST(ResourceCheck, TheShippedResourcesPass)
{
    EXPECT_EQ(ResourceCheck::problem(RIDDLES_REPOSITORY "/Resources", ResourceCheck::requiredResources()), std::nullopt);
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
