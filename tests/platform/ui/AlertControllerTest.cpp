/*
 * Checks alerts and action sheets on a headless screen: their content, their layout, and the order
 * in which a tap dismisses them and runs the handler. The fixture presents from a white root
 * controller without animation, finds a button's centre after layout, and records each handler's
 * run together with whether the alert was still up. Presenting and dismissing need turns of the
 * main loop, so tests run it until idle before they look at the outcome. One test holds those
 * turns back on purpose, to see the state between touch and handler.
 */
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedUIKitLog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using ActionStyle = UIAlertAction::Style;

// A root controller on the headless screen; alerts are presented from it and tapped
// through the screen, as a player would.
class AlertControllerTest : public ::testing::Test {
protected:
    // The white background is more than looks: the dimming test measures how much darker the veil
    // makes it.
    AlertControllerTest()
    {
        root->view()->setBackgroundColor(UIColor::white());
        ui.window().setRootViewController(root);
        ui.window().makeKeyAndVisible();
        ui.loop().runUntilIdle();
    }

    // The handler notes the title and whether the root still presents something, so one string
    // such as "OK (alert gone)" proves both that it ran and when. The title is dereferenced there,
    // so actions made here need one.
    std::shared_ptr<UIAlertAction> action(const std::string& title, ActionStyle style = ActionStyle::normal)
    {
        return UIAlertAction::create(title, style, [this](UIAlertAction& tapped) {
            // What the screen looks like when the handler runs.
            events.push_back(*tapped.title() + (root->presentedViewController() ? " (alert up)" : " (alert gone)"));
        });
    }

    // Runs the loop after presenting, so that the alert is on screen and can be tapped when this
    // returns.
    void show(const std::shared_ptr<UIAlertController>& alert)
    {
        root->present(alert, false);
        ui.loop().runUntilIdle();
    }

    // The centre of the action's button, in window points.
    CGPoint centreOf(UIAlertController& alert, std::size_t index)
    {
        // Laid out first, or the button's frame could be out of date. The index follows the order
        // in which actions were added, not their place on screen: a sheet's cancel button can be
        // index 0 and still be the lowest.
        ui.window().layoutIfNeeded();
        auto button = alert.actionButtons().at(index);
        auto frame = button->convertRectTo(button->bounds(), &ui.window());
        return { frame.midX(), frame.midY() };
    }

    HeadlessUI ui;
    std::shared_ptr<UIViewController> root = UIViewController::create();
    std::vector<std::string> events;
};

} // namespace

TEST_F(AlertControllerTest, KeepsContentActionsInOrderAndPresentsOverFullScreen)
{
    auto alert = UIAlertController::create("Title", std::nullopt, UIAlertController::Style::alert);
    auto cancel = action("Cancel", ActionStyle::cancel);
    auto remove = action("Delete", ActionStyle::destructive);
    auto ok = action("OK");
    alert->addAction(cancel);
    alert->addAction(remove);
    alert->addAction(ok);
    // Adding the same action object again is ignored; the list and the buttons both stay at three.
    alert->addAction(ok); // listed once

    EXPECT_EQ(alert->title(), "Title");
    EXPECT_EQ(alert->message(), std::nullopt);
    EXPECT_EQ(alert->preferredStyle(), UIAlertController::Style::alert);
    EXPECT_EQ(alert->actions(), (std::vector { cancel, remove, ok }));
    EXPECT_EQ(alert->modalPresentationStyle(), UIModalPresentationStyle::overFullScreen);

    // The buttons exist before the alert is presented, in the same order as the actions.
    auto buttons = alert->actionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->title(UIControl::State::normal), "Cancel");
    EXPECT_EQ(buttons[1]->title(UIControl::State::normal), "Delete");
    EXPECT_EQ(buttons[2]->title(UIControl::State::normal), "OK");
    // The destructive style shows as a different title colour from a normal action's.
    EXPECT_NE(buttons[1]->titleColor(UIControl::State::normal), buttons[2]->titleColor(UIControl::State::normal));
}

TEST_F(AlertControllerTest, PreferredActionMustBeListedAndIsDrawnBold)
{
    ScopedUIKitLog log;
    auto alert = UIAlertController::create("T", "M", UIAlertController::Style::alert);
    auto no = action("No");
    auto yes = action("Yes");
    alert->addAction(no);
    alert->addAction(yes);
    EXPECT_EQ(alert->preferredAction(), nullptr);

    alert->setPreferredAction(yes);
    EXPECT_EQ(alert->preferredAction(), yes);
    auto buttons = alert->actionButtons();
    // Weights are compared as numbers, with the ordinary button as the measure, so no particular
    // font weight is required.
    EXPECT_GT(buttons[1]->titleLabel()->font().weight().rawValue, buttons[0]->titleLabel()->font().weight().rawValue);

    // An action that was not added is refused: the earlier choice stays and one message is logged.
    // The count of one also shows that the valid choice above logged nothing.
    alert->setPreferredAction(action("Elsewhere"));
    EXPECT_EQ(alert->preferredAction(), yes);
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(AlertControllerTest, TappingAnActionDismissesFirstAndThenRunsItsHandlerOnce)
{
    auto alert = UIAlertController::create("Sure?", "It cannot be undone.", UIAlertController::Style::alert);
    alert->addAction(action("Cancel", ActionStyle::cancel));
    alert->addAction(action("OK"));
    show(alert);
    ASSERT_EQ(root->presentedViewController(), alert);

    // Both centres are taken while the alert is still in place, since the second tap comes when it
    // is already on its way out.
    const auto ok = centreOf(*alert, 1);
    const auto cancel = centreOf(*alert, 0);
    // Straight to the window, so that no loop turn runs in between.
    ui.window().sendTouch(UITouch::Phase::began, ok);
    // Lifting the finger only starts the dismissal. The handler waits for a later turn of the
    // loop, so it can present something new without the old alert in the way.
    ui.window().sendTouch(UITouch::Phase::ended, ok);
    EXPECT_TRUE(events.empty()); // never inside the touch
    EXPECT_EQ(root->presentedViewController(), alert); // still leaving
    // Taps while it leaves change nothing.
    ui.window().sendTouch(UITouch::Phase::began, cancel);
    ui.window().sendTouch(UITouch::Phase::ended, cancel);
    EXPECT_TRUE(events.empty());

    ui.loop().runUntilIdle();
    // A single entry: OK's handler ran once, after the alert had gone, and the late tap on Cancel
    // left no trace.
    EXPECT_EQ(events, (std::vector<std::string> { "OK (alert gone)" }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // Asks for the view without loading it. It was loaded when shown, so the pointer is valid, and
    // having no window means it was really taken off the screen.
    EXPECT_EQ(alert->viewIfLoaded()->window(), nullptr);
}

TEST_F(AlertControllerTest, DisabledActionIgnoresTaps)
{
    auto alert = UIAlertController::create("T", std::nullopt, UIAlertController::Style::alert);
    auto off = action("Off");
    off->setEnabled(false);
    alert->addAction(off);
    show(alert);

    // A disabled button neither runs its handler nor dismisses the alert, which stays up as if
    // untouched.
    ui.screen().tap(centreOf(*alert, 0));
    ui.loop().runUntilIdle();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(root->presentedViewController(), alert);
}

TEST_F(AlertControllerTest, AlertIsACentredCardOverADimmedScreen)
{
    auto alert = UIAlertController::create("Title", "Message", UIAlertController::Style::alert);
    alert->addAction(action("A"));
    alert->addAction(action("B"));
    show(alert);
    ui.window().layoutIfNeeded();

    auto card = alert->cardView()->convertRectTo(alert->cardView()->bounds(), &ui.window());
    auto screen = ui.window().bounds();
    EXPECT_NEAR(card.midX(), screen.midX(), 0.5);
    EXPECT_NEAR(card.midY(), screen.midY(), 0.5);
    // Two actions stand side by side.
    EXPECT_DOUBLE_EQ(centreOf(*alert, 0).y, centreOf(*alert, 1).y);
    EXPECT_LT(centreOf(*alert, 0).x, centreOf(*alert, 1).x);

    // Outside the card the white root shows through a grey veil.
    auto pixel = ui.pixelAt({ 5, 5 });
    // Red is in bits 16 to 23. Bare white would be 0xFF and solid black 0, so the limits 0x60 and
    // 0xE0 rule out both a missing veil and an opaque one. A 40% black veil, for example, would
    // give 153, or 0x99.
    auto red = (pixel >> 16) & 0xFF;
    EXPECT_GT(red, 0x60u);
    EXPECT_LT(red, 0xE0u);
}

TEST_F(AlertControllerTest, ActionSheetSitsAtTheBottomWithCancelBelowTheRest)
{
    auto sheet = UIAlertController::create(std::nullopt, std::nullopt, UIAlertController::Style::actionSheet);
    // Added first on purpose: the sheet must move the cancel action below the others, while those
    // keep the order in which they were added.
    sheet->addAction(action("Cancel", ActionStyle::cancel));
    sheet->addAction(action("Delete", ActionStyle::destructive));
    sheet->addAction(action("Archive"));
    show(sheet);

    auto cancel = centreOf(*sheet, 0);
    auto remove = centreOf(*sheet, 1);
    auto archive = centreOf(*sheet, 2);
    EXPECT_LT(remove.y, archive.y);
    EXPECT_LT(archive.y, cancel.y);
    // The lower fifth of the window, so the sheet must rest at the bottom and not be centred like
    // an alert.
    EXPECT_GT(cancel.y, ui.window().bounds().height() * 0.8);

    ui.screen().tap(remove);
    ui.loop().runUntilIdle();
    // A sheet keeps the same order as an alert: gone first, then the handler.
    EXPECT_EQ(events, (std::vector<std::string> { "Delete (alert gone)" }));
}
