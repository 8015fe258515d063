#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SwitchControl.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedSoundService.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SwitchControlTest : public ::testing::Test {
protected:
    // What happened, in order: "feedback(off)" is the haptic while the switch still showed
    // off, "changed(on)" the value-changed event with the switch on.
    std::vector<std::string> journal;
    HeadlessUI ui;
    std::shared_ptr<SwitchControl> switcher = SwitchControl::create();
    ScopedSoundService sounds { [this](const Haptic::Event& event) {
        if (std::holds_alternative<Haptic::Selection>(event))
            journal.push_back(std::string("feedback(") + (switcher->isOn() ? "on" : "off") + ")");
    } };

    static std::string state(bool on) { return on ? "on" : "off"; }
};

} // namespace

TEST_F(SwitchControlTest, FeedbackThenFlipThenTheEvent)
{
    EXPECT_EQ(describe(switcher->intrinsicContentSize()), describe(CGSize { 51, 31 }));
    EXPECT_FALSE(switcher->isOn());
    EXPECT_EQ(switcher->imageView()->image(), ImageAsset { "switch_off" }.image());

    auto subscription = switcher->addAction([this](UIControl& control) {
        journal.push_back("changed(" + state(static_cast<SwitchControl&>(control).isOn()) + ")");
    }, UIControl::Event::valueChanged);
    switcher->setFrame(CGRect::fromXYWH(20, 20, 51, 31));
    ui.window().addSubview(switcher);
    ui.screen().tap({ 45, 35 });
    EXPECT_EQ(journal, (std::vector<std::string> { "feedback(off)", "changed(on)" }));
    EXPECT_EQ(switcher->imageView()->image(), ImageAsset { "switch_on" }.image());
    ui.screen().tap({ 45, 35 });
    EXPECT_EQ(journal, (std::vector<std::string> { "feedback(off)", "changed(on)", "feedback(on)", "changed(off)" }));

    // Setting the state shows it and sends nothing.
    switcher->setOn(true);
    EXPECT_EQ(switcher->imageView()->image(), ImageAsset { "switch_on" }.image());
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SwitchControlTest, ShrinksWhileHeld)
{
    switcher->setFrame(CGRect::fromXYWH(20, 20, 51, 31));
    ui.window().addSubview(switcher);
    ui.screen().touch(UITouch::Phase::began, { 45, 35 });
    EXPECT_TRUE(switcher->isHighlighted());
    EXPECT_EQ(switcher->imageView()->transform(), CGAffineTransform::makeScale(0.95, 0.95));
    ui.advance(0.075);
    const CGFloat halfway = switcher->imageView()->layer().presentation(ui.loop().clock().now()).transform.a;
    EXPECT_GT(halfway, 0.95);
    EXPECT_LT(halfway, 1.0);
    ui.screen().touch(UITouch::Phase::ended, { 45, 35 });
    EXPECT_TRUE(switcher->imageView()->transform().isIdentity());
}

TEST_F(SwitchControlTest, TheRowReportsEachFlipOnce)
{
    auto row = SwitchCollectionViewCell::create(CGRect::fromXYWH(0, 0, 390, 60));
    ui.window().addSubview(row);
    ui.window().layoutIfNeeded();
    const CGRect frame = row->switcher()->frame();
    EXPECT_EQ(describe(frame.size), describe(CGSize { 51, 31 }));
    EXPECT_EQ(frame.maxX(), 390 - 15);
    EXPECT_EQ(frame.midY(), 30);

    // Without a closure the switch only flips.
    row->switcher()->sendActions(UIControl::Event::touchUpInside);
    EXPECT_TRUE(row->switcher()->isOn());

    std::vector<bool> toggles;
    row->onToggle = [&](bool on) { toggles.push_back(on); };
    ui.screen().tap({ frame.midX(), frame.midY() });
    EXPECT_EQ(toggles, (std::vector<bool> { false }));
}
