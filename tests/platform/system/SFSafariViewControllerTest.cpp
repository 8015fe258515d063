// The desktop's in-app browser and mail composer: what they show, what they hand to the
// URL opener, and when their delegates hear of the end.

#include "platform/system/MFMailComposeViewController.hpp"
#include "platform/system/SFSafariViewController.hpp"

#include "platform/system/Process.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/RecordingViewController.hpp"
#include "tests/support/ScopedURLOpener.hpp"
#include "tests/support/Snapshots.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Both controllers report into one list, so comparing the whole list checks the number and order
// of endings as well as their kind.
struct Finishes final : SFSafariViewControllerDelegate, MFMailComposeViewControllerDelegate {
    void safariViewControllerDidFinish(SFSafariViewController& controller) override
    {
        // Heard only once the browser has left the screen.
        calls.push_back(controller.presentingViewController() ? "finish while shown" : "finish");
    }
    void mailComposeControllerDidFinish(MFMailComposeViewController&, MFMailComposeResult result) override
    {
        // Any result other than sent is recorded as "failed", a cancelled one included.
        calls.push_back(result == MFMailComposeResult::sent ? "sent" : "failed");
    }
    std::vector<std::string> calls;
};

class DesktopStandInTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the window and the host both exist here. The
    // host has to be in the window before a test presents anything from it.
    DesktopStandInTest() { ui.window().setRootViewController(host); }
    // The query is static and outlives the fixture; without this reset, the answer stubbed in one
    // test would carry over into the next.
    ~DesktopStandInTest() override { MFMailComposeViewController::setMailHandlerQuery({}); }

    HeadlessUI ui;
    ScopedURLOpener opener;
    std::shared_ptr<UIViewController> host = UIViewController::create();
    std::shared_ptr<Finishes> delegate = std::make_shared<Finishes>();
};

} // namespace

TEST_F(DesktopStandInTest, TheBrowserShowsItsAddressOpensItOutsideAndFinishesAfterLeaving)
{
    auto browser = SFSafariViewController::create(*URL::string("https://riddles.example.org/tos/"));
    browser->setPreferredControlTintColor(UIColor::black());
    browser->setDelegate(delegate);
    host->present(browser, true);
    // Lets the animated presentation finish before the screen is read and the buttons are pressed.
    ui.advance(1);
    EXPECT_EQ(browser->addressLabel()->text(), "https://riddles.example.org/tos/");
    EXPECT_EQ(browser->doneButton()->tintColor(), UIColor::black());
    EXPECT_TRUE(writeSnapshot(*ui.screen().snapshot(), "in-app-browser.png"));

    browser->openButton()->sendActions(UIControl::Event::touchUpInside);
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0], browser->url());
    EXPECT_TRUE(delegate->calls.empty());  // still reading

    browser->doneButton()->sendActions(UIControl::Event::touchUpInside);
    // Sent before time advances, so the browser is still on its way out; the list below must
    // nevertheless hold a single "finish".
    browser->doneButton()->sendActions(UIControl::Event::touchUpInside);  // a second tap while leaving
    ui.advance(1);
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "finish" }));
}

TEST_F(DesktopStandInTest, OpenInBrowserIsAFilledButtonAndAPageThatDoesNotOpenSaysWhy)
{
    auto browser = SFSafariViewController::create(*URL::string("https://riddles.example.org/pp/"));
    browser->setPreferredControlTintColor(UIColor::black());
    host->present(browser, false);
    ui.advance(1);
    // The button's middle, beside its title, is filled with the tint.
    const auto button = browser->openButton()->convertRectTo(browser->openButton()->bounds(), nullptr);
    // The black tint reads back as full alpha over three zero colour channels.
    EXPECT_EQ(ui.pixelAt({ button.minX() + 8, button.midY() }), 0xFF000000u);
    EXPECT_TRUE(browser->failureLabel()->isHidden());

    // The opener's reason must reach the label word for word, as the text check below shows.
    opener->failWith("No web browser is set up on this computer.");
    browser->openButton()->sendActions(UIControl::Event::touchUpInside);
    ui.advance(1);
    EXPECT_FALSE(browser->failureLabel()->isHidden());
    EXPECT_EQ(browser->failureLabel()->text(), "No web browser is set up on this computer.");
    EXPECT_EQ(browser->failureLabel()->numberOfLines(), 2);
    // Converted in the same way as the button's rectangle, so the two can be compared: the line
    // has to start at or below the button's bottom edge.
    const auto line = browser->failureLabel()->convertRectTo(browser->failureLabel()->bounds(), nullptr);
    EXPECT_GE(line.minY(), button.maxY());
    EXPECT_TRUE(writeSnapshot(*ui.screen().snapshot(), "in-app-browser-did-not-open.png"));

    // Pressed again and opened: the line goes.
    opener->failWith(std::nullopt);
    // No time is advanced after this press, so the label must be hidden by the time the action
    // returns.
    browser->openButton()->sendActions(UIControl::Event::touchUpInside);
    EXPECT_TRUE(browser->failureLabel()->isHidden());
}

TEST_F(DesktopStandInTest, MailNeedsAMailtoHandler)
{
    // A stub replaces the machine's own answer. Going from true to false within one test also
    // shows that canSendMail asks each time and does not keep the first reply.
    MFMailComposeViewController::setMailHandlerQuery([] { return true; });
    EXPECT_TRUE(MFMailComposeViewController::canSendMail());
    MFMailComposeViewController::setMailHandlerQuery([] { return false; });
    EXPECT_FALSE(MFMailComposeViewController::canSendMail());
}

TEST_F(DesktopStandInTest, ComposingHandsAMailtoLinkToTheMailProgramThenFinishes)
{
    auto composer = MFMailComposeViewController::create();
    composer->setToRecipients({ "support@riddles.example.org" });
    composer->setMailComposeDelegate(delegate);
    // The link can be built before the composer is presented, from the recipients alone.
    ASSERT_TRUE(composer->mailtoLink());
    EXPECT_EQ(composer->mailtoLink()->absoluteString(), "mailto:support@riddles.example.org");
    host->present(composer, true);
    ui.advance(1);
    // Presenting is enough to hand over the link; no button is pressed.
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_EQ(opener->opened()[0].absoluteString(), "mailto:support@riddles.example.org");
    // "sent" is reported once the link has been handed to the opener, which says nothing about
    // whether the user mailed anything.
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "sent" }));

    // A recipient cannot add a header or a second address to the link.
    composer->setToRecipients({ "a@example.org?cc=b@example.org", "c d@example.org" });
    // The question mark becomes %3F, so "cc=" stays part of the first address instead of starting
    // a header field, and the space becomes %20. The one bare comma is the separator between the
    // two recipients.
    EXPECT_EQ(composer->mailtoLink()->absoluteString(), "mailto:a@example.org%3Fcc=b@example.org,c%20d@example.org");
}

TEST(Process, OutputIsWhatTheProgramWroteAndNoShellReadsTheArguments)
{
    // printf repeats its format for each remaining argument, so "%s|" yields "a b|" and then
    // "$(echo no)|". A shell would have run the second argument and left only "no".
    EXPECT_EQ(Process::output({ "printf", "%s|", "a b", "$(echo no)" }), "a b|$(echo no)|");
    // A program that exits with a failure status gives no value, the same result as one that
    // cannot be started.
    EXPECT_EQ(Process::output({ "false" }), std::nullopt);
    EXPECT_EQ(Process::output({ "/nonexistent/program" }), std::nullopt);
}
