/*
 * Drives BaseViewController through a window and a run loop and checks what it adds to a plain
 * view controller: a hook for the first appearance, a background that is a colour or an image,
 * fixed screen preferences and an owned transitioning delegate. Most cases read the controller's
 * state after loading its view or advancing the loop. The last one reads drawn pixels instead,
 * since correct properties would not reveal a stale bitmap.
 */
#include "Sources/Common/Controller/BaseViewController.hpp"

#include "platform/ui/controllers/UINavigationController.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Notes each first appearance with its animated flag.
class FirstAppearanceController : public BaseViewController {
public:
    static std::shared_ptr<FirstAppearanceController> create() { return make<FirstAppearanceController>(); }
    std::vector<bool> firstAppearances;

protected:
    // The constructor is protected, so the platform base class needs this access to build the
    // object for create().
    friend class platform::UIViewController;
    FirstAppearanceController() = default;
    void viewDidFirstAppear(bool animated) override { firstAppearances.push_back(animated); }
};

// Overrides nothing, because only the lifetime of the object is tested.
class NothingTransitions : public UIViewControllerTransitioningDelegate { };

using BaseViewControllerTest = ControllerTestFixture;

} // namespace

TEST_F(BaseViewControllerTest, TheFirstAppearanceHookRunsOnceWithItsOwnFlag)
{
    auto screen = FirstAppearanceController::create();
    // Another controller is the root, so the screen under test has not appeared before it is
    // pushed.
    auto navigation = UINavigationController::create({ BaseViewController::create() });
    window->setRootViewController(navigation);
    loop.runUntilIdle();
    EXPECT_FALSE(screen->isFirstAppeared());
    navigation->pushViewController(screen, true);
    // Moves the loop's time on so that the animated push can finish, as the appearance is only
    // complete after it.
    loop.advance(1);
    ASSERT_EQ(screen->firstAppearances, (std::vector<bool> { true }));
    EXPECT_TRUE(screen->isFirstAppeared());

    // Covered by a pushed screen, then shown again by a pop without animation.
    navigation->pushViewController(BaseViewController::create(), true);
    loop.advance(1);
    // The pop passes false where the push passed true, so a second call of the hook would show up
    // as an extra false in the list.
    navigation->popViewController(false);
    loop.advance(1);
    // Proves that the screen really did appear again; otherwise the unchanged list below would say
    // nothing about the hook.
    EXPECT_EQ(screen->appearanceState(), UIViewController::AppearanceState::appeared);
    EXPECT_EQ(screen->firstAppearances, (std::vector<bool> { true }));
}

TEST_F(BaseViewControllerTest, AppliesEachKindOfBackground)
{
    const UIImage paper = pixels::solidImage(4, 4, 0xFF'80'80'80);
    struct Row {
        const char* what;
        Background background;
        UIColor viewColor;
        bool imageViewHidden;
        // The last two rows differ only here: an image background without an image still shows the
        // background view, whereas a colour hides it.
        std::optional<UIImage> image;
    };
    const Row rows[] = {
        { "a colour is the view's own", Background::color(UIColor::red()), UIColor::red(), true, std::nullopt },
        { "clear shows what lies under the screen", Background::clear(), UIColor::clear(), true, std::nullopt },
        { "an image fills the background view", Background::image(paper), UIColor::clear(), false, paper },
        { "no image shows an empty background view", Background::image(std::nullopt), UIColor::clear(), false, std::nullopt },
    };
    for (const Row& row : rows) {
        // Each row gets a new controller, so neither a loaded view nor an earlier background can
        // carry over into it.
        auto controller = BaseViewController::create();
        // Assigning before the view has loaded loads it and applies the background at once.
        controller->setBackground(row.background);
        ASSERT_TRUE(controller->isViewLoaded()) << row.what;
        EXPECT_EQ(controller->view()->backgroundColor(), row.viewColor) << row.what;
        EXPECT_EQ(controller->backgroundView()->isHidden(), row.imageViewHidden) << row.what;
        EXPECT_EQ(controller->backgroundView()->image(), row.image) << row.what;
    }
}

TEST_F(BaseViewControllerTest, TheBackgroundViewIsTheLowestAndFillsTheView)
{
    auto controller = BaseViewController::create(Background::image(pixels::solidImage(2, 2, 0xFF'FF'00'00)));
    EXPECT_FALSE(controller->isViewLoaded()) << "the initialiser only stores the background";
    window->setRootViewController(controller);
    // Calling view() loads the view, and the extra subview makes the order check below meaningful:
    // the background must stay beneath content added later.
    controller->view()->addSubview(UIView::create());
    loop.runUntilIdle();

    const auto& background = controller->backgroundView();
    // Subviews are ordered from back to front, so the first one is the lowest.
    EXPECT_EQ(controller->view()->subviews().front(), background);
    EXPECT_EQ(background->frame(), controller->view()->bounds());
    EXPECT_EQ(background->contentMode(), UIViewContentMode::scaleAspectFill);
    EXPECT_TRUE(background->clipsToBounds());
    EXPECT_FALSE(background->isHidden());
}

TEST_F(BaseViewControllerTest, DefaultsToWhiteAndAnswersTheScreenPreferences)
{
    auto controller = BaseViewController::create();
    // Read before the view loads, so this is the stored default; the colour check after loading
    // shows that it is also applied.
    EXPECT_EQ(controller->background(), Background::color(UIColor::white()));
    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->view()->backgroundColor(), UIColor::white());
    EXPECT_TRUE(controller->prefersStatusBarHidden());
    EXPECT_TRUE(controller->prefersHomeIndicatorAutoHidden());
    EXPECT_EQ(controller->supportedInterfaceOrientations(),
        UIInterfaceOrientationMask::portrait | UIInterfaceOrientationMask::portraitUpsideDown);
}

TEST_F(BaseViewControllerTest, KeepsItsTransitioningDelegateAlive)
{
    auto controller = BaseViewController::create();
    std::weak_ptr<UIViewControllerTransitioningDelegate> watched;
    {
        // The test's own strong reference ends with this block, so afterwards only the controller
        // can be keeping the delegate alive.
        auto delegate = std::make_shared<NothingTransitions>();
        watched = delegate;
        controller->setStrongTransitioningDelegate(delegate);
    }
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(controller->transitioningDelegate(), watched.lock());
    // Passing null must drop the owning reference too, not just clear the plain delegate, or the
    // watched pointer would not expire.
    controller->setStrongTransitioningDelegate(nullptr);
    EXPECT_TRUE(watched.expired());
}

TEST(BaseViewControllerPixels, AKeptBackgroundShowsEachNewImage)
{
    // The background view keeps its drawing as a bitmap between frames; a new image or
    // colour must still show at once.
    HeadlessUI ui;
    auto controller = BaseViewController::create(Background::image(pixels::solidImage(4, 4, 0xFF'FF'00'00)));
    ui.window().setRootViewController(controller);
    ui.loop().runUntilIdle();
    // Reading red first makes sure the old image has been drawn, so there is an earlier drawing
    // that the next two changes have to replace.
    EXPECT_EQ(ui.pixelAt({ 100, 100 }), 0xFF'FF'00'00u);
    controller->setBackground(Background::image(pixels::solidImage(4, 4, 0xFF'00'00'FF)));
    EXPECT_EQ(ui.pixelAt({ 100, 100 }), 0xFF'00'00'FFu);
    // Goes from an image to a colour, so the blue picture must disappear as well as the green
    // show; the pixel values are alpha, red, green, blue.
    controller->setBackground(Background::color(UIColor::green()));
    EXPECT_EQ(ui.pixelAt({ 100, 100 }), 0xFF'00'FF'00u);
}
