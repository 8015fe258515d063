#include "Sources/Services/Tweaks/Tweaks.hpp"

#include <gtest/gtest.h>

namespace {

// Puts the shared store back as the game would have it, whatever a test did to it.
class TweaksTest : public ::testing::Test {
protected:
    ~TweaksTest() override
    {
        Tweaks::store().reset();
        Tweaks::store().setEnabledForTesting(Tweaks::isEnabled());
    }
};

} // namespace

TEST_F(TweaksTest, UnderTestsEveryTweakKeepsItsDefaultWhateverIsSet)
{
    EXPECT_FALSE(Tweaks::isEnabled());
    EXPECT_FALSE(Tweaks::store().isEnabled());
    EXPECT_EQ(Tweaks::store().name(), "Tweaks");
    for (const Tweak& tweak : Tweaks::allTweaks())
        Tweaks::store().set(tweak, !tweak.defaultValue);

    // Ask to rate on, pencil shown, all others off.
    EXPECT_TRUE(Tweaks::askToRate());
    EXPECT_TRUE(Tweaks::showPencil());
    for (const Tweak& tweak : { Tweaks::skipRewardedVideo, Tweaks::skipInterstitial, Tweaks::adsTesting,
             Tweaks::adsVerbose, Tweaks::openAnyLevel, Tweaks::showGrid })
        EXPECT_FALSE(tweak()) << tweak.name;
}

TEST_F(TweaksTest, AnEnabledStoreAnswersWhatWasSetAndTheDefaultOtherwise)
{
    Tweaks::store().setEnabledForTesting(true);
    Tweaks::store().set(Tweaks::showPencil, false);
    Tweaks::store().set(Tweaks::showGrid, true);
    EXPECT_FALSE(Tweaks::showPencil());
    EXPECT_TRUE(Tweaks::showGrid());
    EXPECT_TRUE(Tweaks::askToRate()) << "never set";

    // Tweaks are told apart by collection, group and name together; one the store does
    // not list is not kept.
    const Tweak stranger { "General", "Game", "show pencil ", true };
    Tweaks::store().set(stranger, false);
    EXPECT_TRUE(stranger());
    EXPECT_EQ(Tweaks::allTweaks().size(), 8u);

    Tweaks::store().reset();
    EXPECT_TRUE(Tweaks::showPencil());
}
