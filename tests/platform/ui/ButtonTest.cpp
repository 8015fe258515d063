#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;
using State = UIControl::State;
using ButtonType = UIButton::ButtonType;

namespace {

constexpr std::uint32_t opaqueRed = 0xFFFF0000;

struct ButtonFixture {
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 200, 100));

    ButtonFixture() { window->setBackgroundColor(UIColor::white()); }
    // The colour at a window point, at scale 1.
    std::uint32_t colorAt(int x, int y) const { return window->snapshot(1)->pixel(x, y); }
};

} // namespace

TEST(Button, ContentFollowsTheStateAndFallsBackToNormal)
{
    VirtualMainLoop loop;
    auto button = UIButton::create(ButtonType::system);
    button->setTitle("Play", State::normal);
    button->setTitle("Pressed", State::highlighted);
    button->setTitleColor(UIColor::red(), State::selected);
    EXPECT_EQ(button->currentTitle(), "Play");
    EXPECT_EQ(button->titleLabel()->text(), "Play");
    EXPECT_EQ(button->currentTitleColor(), button->tintColor()); // a system title is tinted

    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->text(), "Pressed");
    EXPECT_DOUBLE_EQ(button->titleLabel()->alpha(), 0.2); // a pressed system button fades
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Play"); // no selected title: the normal one
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::red());
    button->setSelected(false);

    button->setEnabled(false);
    EXPECT_NE(button->currentTitleColor(), button->tintColor());
    button->setTitleColor(UIColor::darkGray(), State::disabled);
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::darkGray());
    button->setEnabled(true);

    // A title colour follows a tint set later; an attributed title replaces the plain one.
    button->setTintColor(UIColor::green());
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::green());
    button->setAttributedTitle(NSAttributedString("Link"), State::normal);
    EXPECT_EQ(button->currentTitle(), "Link");
    EXPECT_EQ(button->titleLabel()->text(), "Link");

    // A custom button's title is white unless told otherwise.
    EXPECT_EQ(UIButton::create()->currentTitleColor(), UIColor::white());
}

TEST(Button, LayoutAndIntrinsicSize)
{
    VirtualMainLoop loop;
    auto button = UIButton::create();
    const UIImage image = pixels::solidImage(20, 10, opaqueRed);

    // An image alone: sized to fit, the button is the image.
    button->setImage(image, State::normal);
    button->sizeToFit();
    EXPECT_EQ(button->frame(), rect(0, 0, 20, 10));

    button->setTitle("Go", State::normal);
    const CGSize title = button->titleLabel()->intrinsicContentSize();
    button->setContentEdgeInsets({ 0, 10, 0, 10 });
    EXPECT_EQ(button->intrinsicContentSize(),
        (CGSize { 20 + title.width + 20, std::max(10.0, title.height) }));

    // In a larger button the image and title sit side by side, centred together.
    button->setFrame(rect(0, 0, 200, 60));
    button->layoutIfNeeded();
    const CGRect imageFrame = button->imageView()->frame(), titleFrame = button->titleLabel()->frame();
    EXPECT_EQ(imageFrame.size, (CGSize { 20, 10 }));
    EXPECT_DOUBLE_EQ(imageFrame.maxX(), titleFrame.minX());
    EXPECT_NEAR((imageFrame.minX() + titleFrame.maxX()) / 2, 100, 1e-9);
    EXPECT_DOUBLE_EQ(imageFrame.midY(), 30);

    // Title and image insets move their part by half the difference of their sides.
    button->setTitleEdgeInsets({ 0, 10, 0, 0 });
    button->setImageEdgeInsets({ 4, 0, 0, 0 });
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), titleFrame.minX() + 5);
    EXPECT_DOUBLE_EQ(button->imageView()->frame().minY(), imageFrame.minY() + 2);

    // A title too long for the button is cut to the room left beside the image.
    button->setTitle("A title far too long for this button", State::normal);
    button->setFrame(rect(0, 0, 100, 60));
    button->layoutIfNeeded();
    EXPECT_LE(button->titleLabel()->frame().width(), 100 - 20 - 20 - 10);
    EXPECT_GE(button->titleLabel()->frame().minX(), button->imageView()->frame().maxX());

    // A background image makes the button at least as large as itself.
    auto plain = UIButton::create();
    plain->setBackgroundImage(pixels::solidImage(139, 41, opaqueRed), State::normal);
    EXPECT_EQ(plain->intrinsicContentSize(), (CGSize { 139, 41 }));
}

TEST(Button, SystemImagesAreTintedAndCustomImagesDarkenWhenPressed)
{
    ButtonFixture f;
    auto system = UIButton::create(ButtonType::system);
    system->setImage(pixels::solidImage(20, 20, opaqueRed), State::normal);
    system->setFrame(rect(10, 10, 20, 20));
    system->setTintColor(UIColor::blue());
    f.window->addSubview(system);
    EXPECT_EQ(f.colorAt(20, 20), 0xFF0000FFu);
    system->setImage(
        pixels::solidImage(20, 20, opaqueRed).withRenderingMode(UIImageRenderingMode::alwaysOriginal), State::normal);
    EXPECT_EQ(f.colorAt(20, 20), opaqueRed);

    auto custom = UIButton::create(rect(100, 10, 20, 20));
    custom->setImage(pixels::solidImage(20, 20, opaqueRed), State::normal);
    f.window->addSubview(custom);
    EXPECT_EQ(f.colorAt(110, 20), opaqueRed);
    f.window->sendTouch(UITouch::Phase::began, { 110, 20 });
    EXPECT_TRUE(custom->isHighlighted());
    const auto pressed = f.colorAt(110, 20);
    EXPECT_LT(pixels::red(pressed), 200u);
    EXPECT_EQ(pixels::green(pressed), 0u);
    f.window->sendTouch(UITouch::Phase::ended, { 110, 20 });
    EXPECT_EQ(f.colorAt(110, 20), opaqueRed);

    // An image given for the pressed state is shown as it is; a disabled one is lighter.
    custom->setImage(pixels::solidImage(20, 20, 0xFF00FF00), State::highlighted);
    custom->setHighlighted(true);
    EXPECT_EQ(f.colorAt(110, 20), 0xFF00FF00u);
    custom->setHighlighted(false);
    custom->setEnabled(false);
    const auto disabled = f.colorAt(110, 20);
    EXPECT_EQ(pixels::red(disabled), 255u);
    EXPECT_GT(pixels::green(disabled), 60u);
}

TEST(Button, ATapOnTheTitleReachesTheButton)
{
    ButtonFixture f;
    auto button = UIButton::create(ButtonType::system);
    button->setTitle("Tap me", State::normal);
    button->sizeToFit();
    f.window->addSubview(button);
    int taps = 0;
    auto action = button->addAction([&](UIControl&) { ++taps; }, UIControl::Event::touchUpInside);
    const CGPoint middle { button->frame().midX(), button->frame().midY() };
    f.window->sendTouch(UITouch::Phase::began, middle);
    f.window->sendTouch(UITouch::Phase::ended, middle);
    EXPECT_EQ(taps, 1);
}
