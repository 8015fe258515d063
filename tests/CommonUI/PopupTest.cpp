/*
 * Presents popups from a root controller in a test window and checks their placement, the order of
 * their parts, their replaceable content and how they end. The fixture installs the root first,
 * and its present helper then moves the test clock past the transition, so the tests look at
 * settled frames. The plain popup supplies the card and its content area; the content popup fills
 * that area with media, icon, labels, an action and a close button. A completion callback receives
 * the popup and a flag telling whether the action ended it, and the last tests pin down when and
 * how often it runs.
 */
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Controller/Popup/Popup.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"

#include "tests/support/ControllerTestFixture.hpp"
#include "tests/support/UITestSupport.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class PopupTest : public ControllerTestFixture {
protected:
    // The root has to be in the window, with its pending work done, before it can serve as
    // presenter.
    PopupTest()
    {
        window->setRootViewController(root);
        loop.runUntilIdle();
    }

    // Presents with animation and then advances the clock by 1, far beyond the popup transition of
    // 0.175, so callers find the popup at rest.
    void present(const std::shared_ptr<UIViewController>& popup)
    {
        root->present(popup, true);
        loop.advance(1);
    }

    // A frame in the window's space.
    static CGRect onWindow(const std::shared_ptr<UIView>& view) { return view->convertRectTo(view->bounds(), nullptr); }

    std::shared_ptr<BaseViewController> root = BaseViewController::create();
};

// One entry per finished popup: its flag, and whether it was still presented then.
struct Ending {
    // True when the action button ended the popup, false when the close button did.
    bool acted;
    // Read inside the callback, so it shows whether the report came before or after the dismissal.
    bool presented;
    friend bool operator==(const Ending&, const Ending&) = default;
};

} // namespace

TEST_F(PopupTest, PlacesTheCardForEachSize)
{
    struct Row {
        const char* what;
        Popup::ContentSize size;
        std::optional<CGRect> canvas; // in the window
        UIColor background;
        UIModalPresentationStyle style;
    };
    // The window is 390 by 844, so a card of 318 by 450 starts at (390 - 318) / 2 = 36 and (844 -
    // 450) / 2 = 197. In the same way 300 by 200 starts at 45 and 322.
    const Row rows[] = {
        { "normal: 318 × 450, centred", Popup::ContentSize::normal(), CGRect::fromXYWH(36, 197, 318, 450),
            UIColor::black().withAlphaComponent(0.75), UIModalPresentationStyle::overCurrentContext },
        { "custom: the given size, centred", Popup::ContentSize::custom({ 300, 200 }), CGRect::fromXYWH(45, 322, 300, 200),
            UIColor::black().withAlphaComponent(0.75), UIModalPresentationStyle::overCurrentContext },
        { "fullscreen: no card, white, the platform's presentation", Popup::ContentSize::fullscreen(), std::nullopt,
            UIColor::white(), UIModalPresentationStyle::fullScreen },
    };
    for (const Row& row : rows) {
        auto content = BaseViewController::create(Background::clear());
        auto popup = Popup::create(content, row.size);
        EXPECT_EQ(popup->modalPresentationStyle(), row.style) << row.what;
        // Only popups with a card bring their own transition; fullscreen has no delegate.
        EXPECT_EQ(popup->transitioningDelegate() != nullptr, row.canvas.has_value()) << row.what;
        present(popup);
        ASSERT_EQ(root->presentedViewController(), popup) << row.what;
        EXPECT_EQ(popup->view()->backgroundColor(), row.background) << row.what;
        EXPECT_EQ(content->parent(), popup) << row.what;
        EXPECT_EQ(content->view()->superview(), popup->contentView().get()) << row.what;
        if (row.canvas) {
            EXPECT_EQ(describe(onWindow(popup->canvasView())), describe(*row.canvas)) << row.what;
            // The content sits inside the paper, clear of its shadow.
            const CGRect inner = onWindow(popup->contentView());
            // The insets are 4 on the left, 1 at the top and 9 on the right and at the bottom. For
            // the normal card this gives an inner frame at 40, 198 with a size of 305 by 440.
            EXPECT_EQ(describe(inner), describe(CGRect::fromXYWH(row.canvas->origin.x + 4, row.canvas->origin.y + 1,
                                           row.canvas->size.width - 13, row.canvas->size.height - 10)))
                << row.what;
        } else {
            // Without a card the canvas stays out of the view tree and the content area fills the
            // whole window.
            EXPECT_FALSE(popup->canvasView()->isDescendant(popup->view().get())) << row.what;
            EXPECT_EQ(describe(onWindow(popup->contentView())), describe(window->bounds())) << row.what;
        }
        // The same root presents each row, so this popup has to be gone before the next one is
        // shown.
        root->dismiss(false);
        loop.advance(1);
    }
}

TEST_F(PopupTest, UsesThePopupTransitionOfEveryPopup)
{
    auto popup = Popup::create(BaseViewController::create(), Popup::ContentSize::normal());
    // The cast gives null for any other delegate type, and the assertion then stops the test
    // before the pointer is used.
    auto delegate = std::dynamic_pointer_cast<PopupTransitioningDelegate>(popup->strongTransitioningDelegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->duration(), 0.175);
    EXPECT_EQ(delegate->scaleIn(), 0.8);
    EXPECT_EQ(delegate->scaleOut(), 1.0);
    EXPECT_EQ(popup->popupView(), popup->canvasView());
}

TEST_F(PopupTest, StacksItsPartsAndShowsTheCloseButtonOnlyWhenClosable)
{
    for (const bool closable : { false, true }) {
        auto popup = ContentPopup::create({ .title = "Title", .message = "Message" }, { .closable = closable }, nullptr);
        present(popup);
        const auto& subviews = popup->contentView()->subviews();
        const std::vector<std::shared_ptr<UIView>> order { popup->mediaView(), popup->iconView(), popup->closeButton(),
            popup->labelsStack(), popup->actionView() };
        // Media lowest, the action on top; the content controller's view lies below them all.
        ASSERT_EQ(subviews.size(), order.size() + 1);
        // This form of std::equal reads five entries from the second subview on without checking
        // the end; the size assertion above guarantees that they exist.
        EXPECT_TRUE(std::equal(order.begin(), order.end(), subviews.begin() + 1));
        EXPECT_EQ(popup->closeButton()->isHidden(), !closable);
        const CGRect content = popup->contentView()->bounds();
        // Checked for both values of closable: a hidden button keeps its place, 11 from the top
        // and 11 from the right edge.
        const CGRect close = popup->closeButton()->frame();
        EXPECT_EQ(close.origin.y, 11);
        EXPECT_EQ(content.size.width - close.origin.x - close.size.width, 11);
        EXPECT_EQ(popup->titleLabel()->text(), "Title");
        EXPECT_EQ(popup->messageLabel()->numberOfLines(), 3);
        root->dismiss(false);
        loop.advance(1);
    }
}

TEST_F(PopupTest, MediaOffsetMovesTheMediaAndTheLabels)
{
    // The media ends at the middle of the content plus mediaOffset, and the labels start
    // titleOffset below that. With a content height of 440 the media runs from -45 to 220 - 35 =
    // 185, and the labels start at 190.
    auto popup = ContentPopup::create({ .mediaOffset = -35, .titleOffset = 5 }, { }, nullptr);
    present(popup);
    const CGRect content = popup->contentView()->bounds();
    const CGRect media = popup->mediaView()->frame();
    EXPECT_EQ(media.origin.y, -45);
    EXPECT_EQ(media.size.width, content.size.width + 70);
    EXPECT_EQ(media.origin.y + media.size.height, content.size.height / 2 - 35);
    EXPECT_EQ(popup->labelsStack()->frame().origin.y, content.size.height / 2 - 35 + 5);
    EXPECT_EQ(popup->labelsStack()->frame().size.width, content.size.width - 70);
    // The icon's frame covers the visible part of the media's height: it starts at the content's
    // top, not at -45, and ends where the media ends.
    EXPECT_EQ(describe(popup->iconView()->frame()), describe(CGRect::fromXYWH(0, 0, content.size.width, media.maxY())));
}

TEST_F(PopupTest, ReplacesAButtonActionByAView)
{
    auto button = UIButton::create();
    auto popup = ContentPopup::create({ .action = ContentPopup::ButtonAction { button } }, { }, nullptr);
    present(popup);
    const CGRect content = popup->contentView()->bounds();
    // A button action is 139 by 41, centred, with 45 left below it. In a content area of 305 by
    // 440 it lies at 83, 354.
    EXPECT_EQ(describe(button->frame()),
        describe(CGRect::fromXYWH((content.size.width - 139) / 2, content.size.height - 45 - 41, 139, 41)));

    auto custom = UIView::create();
    // This is a copy, so the edit has no effect on the popup until setContent hands it back.
    auto changed = popup->content();
    changed.action = ContentPopup::ViewAction { custom, 160 };
    popup->setContent(changed);
    // Lets the pending layout run before the new frame is read.
    loop.runUntilIdle();
    EXPECT_EQ(button->superview(), nullptr);
    EXPECT_EQ(popup->actionView(), custom);
    // A view action spans the full width at the bottom with the height it was given: 160 in a
    // height of 440 puts its top at 280.
    EXPECT_EQ(describe(custom->frame()), describe(CGRect::fromXYWH(0, content.size.height - 160, content.size.width, 160)));
}

TEST_F(PopupTest, AnAutoDismissablePopupReportsAfterItsDismissal)
{
    std::vector<Ending> endings;
    auto popup = ContentPopup::create({ }, { .closable = true, .autoDismissable = true },
        [&](ContentPopup& popup, bool acted) { endings.push_back({ acted, popup.presentingViewController() != nullptr }); });
    present(popup);
    popup->closeButton()->sendActions(UIControl::Event::touchUpInside);
    // The tap only starts the dismissal. The callback waits for its end, which is why the entry
    // recorded below says the popup was no longer presented.
    EXPECT_TRUE(endings.empty()) << "not before the dismissal has finished";
    loop.advance(1);
    EXPECT_EQ(endings, (std::vector<Ending> { { false, false } }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PopupTest, APopupThatIsNotAutoDismissableReportsAtOnceAndStays)
{
    std::vector<Ending> endings;
    auto button = UIButton::create();
    auto popup = ContentPopup::create({ .action = ContentPopup::ButtonAction { button } }, { .autoDismissable = false },
        [&](ContentPopup& popup, bool acted) { endings.push_back({ acted, popup.presentingViewController() != nullptr }); });
    present(popup);
    button->sendActions(UIControl::Event::touchUpInside);
    // No time has passed since the tap, so the report came from within it, with the popup still
    // up.
    EXPECT_EQ(endings, (std::vector<Ending> { { true, true } }));
    loop.advance(1);
    EXPECT_EQ(root->presentedViewController(), popup);
}

TEST_F(PopupTest, EndsOnceThoughTheContentChangesAndTheButtonsAreTappedAgain)
{
    int completions = 0;
    auto button = UIButton::create();
    // Both buttons can end this popup, which lets the test mix them.
    auto popup = ContentPopup::create({ .action = ContentPopup::ButtonAction { button } },
        { .closable = true, .autoDismissable = true }, [&](ContentPopup&, bool acted) {
            EXPECT_TRUE(acted);
            ++completions;
        });
    present(popup);
    // Shown content changes twice, re-installing the same button each time.
    auto content = popup->content();
    content.title = "First";
    // If installing the button again added a second tap handler, one tap could report more than
    // once.
    popup->setContent(content);
    content.title = "Second";
    popup->setContent(content);
    EXPECT_EQ(popup->titleLabel()->text(), "Second");

    // A double tap while the card is leaving, then the close button.
    button->sendActions(UIControl::Event::touchUpInside);
    button->sendActions(UIControl::Event::touchUpInside);
    popup->closeButton()->sendActions(UIControl::Event::touchUpInside);
    loop.advance(1);
    // The first tap decides the outcome. The second tap and the close button find the popup
    // already ending, so there is one report and its flag is true.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(popup->hasFinished());
}
