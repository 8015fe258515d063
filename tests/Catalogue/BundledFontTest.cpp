#include "Sources/Catalogue/Assets/BundledFont.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

const std::filesystem::path fixtures = RIDDLES_TEST_FIXTURES "/Resources";

// A font system that lists a font once its file is registered, and counts registrations.
class RecordingFontSystem final : public FontSystem {
public:
    // The font each file provides: file name -> (family, PostScript name).
    std::map<std::string, std::pair<std::string, std::string>> fontsInFiles;
    // Maps a family to its PostScript names. Registration fills it, or a test writes to it
    // directly to act as a system that has the font already.
    std::map<std::string, std::vector<std::string>> listed;
    std::vector<std::filesystem::path> registered;

    std::vector<std::string> fontNames(std::string_view family) const override
    {
        auto found = listed.find(std::string(family));
        return found == listed.end() ? std::vector<std::string> {} : found->second;
    }
    void registerFonts(const std::filesystem::path& file) override
    {
        // Recorded before the lookup, so that a file providing no font still counts as a
        // registration.
        registered.push_back(file);
        // Matched by file name without its folder. Files not in the map add nothing to the list,
        // as with a file the system cannot use.
        if (auto font = fontsInFiles.find(file.filename().string()); font != fontsInFiles.end())
            listed[font->second.first].push_back(font->second.second);
    }
    // Any font stands in for a listed one; the tests look at its size.
    std::optional<platform::UIFont> font(std::string_view name, platform::CGFloat pointSize) const override
    {
        // Names are searched across all families, and an unlisted name gives no font. That empty
        // answer is what leads to the fatal message in the death test.
        for (const auto& [family, names] : listed)
            if (std::find(names.begin(), names.end(), name) != names.end())
                return platform::UIFont::systemFont(pointSize);
        return std::nullopt;
    }
};

// The platform's font list, counting the registrations asked of it.
class CountingFontSystem final : public FontSystem {
public:
    explicit CountingFontSystem(std::shared_ptr<FontSystem> system)
        : system_(std::move(system))
    {
    }
    int registrations = 0;

    std::vector<std::string> fontNames(std::string_view family) const override { return system_->fontNames(family); }
    void registerFonts(const std::filesystem::path& file) override
    {
        // Counts calls, not successes: the number rises whatever the platform then does with the
        // file.
        ++registrations;
        system_->registerFonts(file);
    }
    std::optional<platform::UIFont> font(std::string_view name, platform::CGFloat pointSize) const override
    {
        return system_->font(name, pointSize);
    }

private:
    std::shared_ptr<FontSystem> system_;
};

const BundledFont fixtureFont { "Fixture-Regular", "Fixture", "Fixture-Regular.ttf" };

} // namespace

TEST(BundledFont, SchoolbellIsTheOneValue)
{
    EXPECT_EQ(BundledFont::schoolbellRegular(),
        (BundledFont { "Schoolbell-Regular", "Schoolbell", "Schoolbell-Regular.ttf" }));
}

TEST(BundledFont, TheFirstRequestRegistersTheFileAndLaterOnesDoNot)
{
    RecordingFontSystem system;
    system.fontsInFiles["Fixture-Regular.ttf"] = { "Fixture", "Fixture-Regular" };
    const AssetBundle bundle(fixtures);

    // The list is empty at this point, so the request has to register the file; the second, at
    // another size, finds the name listed and leaves the count at one.
    EXPECT_EQ(fixtureFont.font(24, system, bundle).pointSize(), 24);
    EXPECT_EQ(system.registered, (std::vector<std::filesystem::path> { fixtures / "fonts/Fixture-Regular.ttf" }));
    EXPECT_EQ(fixtureFont.font(18, system, bundle).pointSize(), 18);
    EXPECT_EQ(system.registered.size(), 1u);
}

TEST(BundledFont, AFontTheSystemListsAlreadyIsNotRegistered)
{
    RecordingFontSystem system;
    // The wanted name stands second, so looking only at the family's first name would register the
    // file needlessly.
    system.listed["Fixture"] = { "Fixture-Bold", "Fixture-Regular" };
    EXPECT_EQ(fixtureFont.font(12, system, AssetBundle(fixtures)).pointSize(), 12);
    EXPECT_TRUE(system.registered.empty());
}

TEST(BundledFont, TheShippedHandwritingFontRegistersOnceThroughThePlatform)
{
    // The font file is installed into the shipped resources by scripts/setup.
    CountingFontSystem system(FontSystem::shared());
    // The platform's list outlives this test, so the count of one below holds only if nothing has
    // listed Schoolbell in this process or on the system before.
    const auto font = BundledFont::schoolbellRegular().font(24, system);
    EXPECT_EQ(font.fontName(), "Schoolbell-Regular");
    EXPECT_EQ(font.familyName(), "Schoolbell");
    EXPECT_EQ(font.pointSize(), 24);
    EXPECT_EQ(system.registrations, 1);

    EXPECT_EQ(BundledFont::schoolbellRegular().font(18, system).pointSize(), 18);
    EXPECT_EQ(system.registrations, 1);
}

TEST(BundledFont, RegisteringWithoutTheFileDoesNothing)
{
    RecordingFontSystem system;
    // The fixture folder has no Schoolbell file, and the call returns without passing the system a
    // path that leads nowhere.
    BundledFont::schoolbellRegular().register_(system, AssetBundle(fixtures));
    EXPECT_TRUE(system.registered.empty());
}

TEST(BundledFontDeathTest, AFontThatCannotBeMadeStopsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordingFontSystem system;
    // With no file to register and nothing listed, the system has no font to give. The parentheses
    // are escaped because the text is a regular expression.
    EXPECT_DEATH(BundledFont::schoolbellRegular().font(24, system, AssetBundle(fixtures)),
        "Unable to initialize font 'Schoolbell-Regular' \\(Schoolbell\\)");
}
