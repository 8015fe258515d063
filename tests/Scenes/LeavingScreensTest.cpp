// The screens that report once they have left (the in-app browser, an alert's action, a
// popup, the mail composer) report when nothing but their presentation holds them, as in
// the game, where the presenter keeps no other reference.

#include "Alert/Alert.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "platform/system/MFMailComposeViewController.hpp"
#include "platform/system/SFSafariViewController.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controls/UIButton.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/ScopedURLOpener.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One object hears both delegates and the closures below, and keeps the reports in the order they
// came, so a repeated report shows as well as a missing one. It holds no reference to a screen,
// since that would keep the screen alive and spoil the expiry check.
struct Reports final : SFSafariViewControllerDelegate, MFMailComposeViewControllerDelegate {
    void safariViewControllerDidFinish(SFSafariViewController&) override { calls.push_back("browser finished"); }
    void mailComposeControllerDidFinish(MFMailComposeViewController& controller, MFMailComposeResult) override
    {
        // As the settings screen does: the composer goes, nothing else is told.
        calls.push_back("mail finished");
        // Nothing else here dismisses the composer, so without this call the root would still be
        // presenting it at the end.
        controller.dismiss(true);
    }
    std::vector<std::string> calls;
};

} // namespace

TEST(LeavingScreens, ReportWhenOnlyTheirPresentationHoldsThem)
{
    struct Case {
        const char* name;
        // Makes the screen, reporting into the list.
        std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<Reports>&)> make;
        // What the player does to make it leave (nothing: it leaves by itself).
        std::function<void(UIViewController&)> leave;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases {
        { "the in-app browser's Done",
            [](const auto& reports) {
                auto browser = SFSafariViewController::create(*URL::string("https://riddles.example.org/pp/"));
                browser->setDelegate(reports);
                return browser;
            },
            [](UIViewController& browser) {
                // The cast is unchecked; it holds because a case's leave receives only the screen
                // its own make built.
                static_cast<SFSafariViewController&>(browser).doneButton()->sendActions(UIControl::Event::touchUpInside);
            },
            { "browser finished" } },
        { "an alert's action",
            [](const auto& reports) {
                return Alert::alert("Title", "Message", "OK", [reports](UIAlertAction&) { reports->calls.push_back("alert answered"); });
            },
            [](UIViewController& alert) {
                auto& controller = static_cast<UIAlertController&>(alert);
                controller.tapAction(controller.actions().at(0));
            },
            { "alert answered" } },
        { "a popup's close button",
            [](const auto& reports) {
                // The flag tells how the popup left: the close button must give false, hence
                // "popup closed" below.
                return ContentPopup::create({ .title = "Title" }, { .closable = true, .autoDismissable = true },
                    [reports](ContentPopup&, bool acted) { reports->calls.push_back(acted ? "popup acted" : "popup closed"); });
            },
            [](UIViewController& popup) {
                static_cast<ContentPopup&>(popup).closeButton()->sendActions(UIControl::Event::touchUpInside);
            },
            { "popup closed" } },
        { "the mail composer",
            [](const auto& reports) {
                auto composer = MFMailComposeViewController::create();
                composer->setToRecipients({ "support@riddles.example.org" });
                composer->setMailComposeDelegate(reports);
                return composer;
            },
            nullptr, { "mail finished" } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        HeadlessUI ui;
        ScopedURLOpener opener;
        auto root = UIViewController::create();
        ui.window().setRootViewController(root);
        auto reports = std::make_shared<Reports>();
        // Weak, so the test can find the screen again without keeping it alive.
        std::weak_ptr<UIViewController> screen;
        {
            // The block drops the test's own strong reference once the screen is presented; from
            // then on its life depends on the presentation, which is the condition under test.
            auto shown = test.make(reports);
            screen = shown;
            root->present(shown, true);
        }
        ui.advance(1);
        if (test.leave) {
            // A strong reference for the length of the action only: it is gone before the clock
            // moves on, so it can't carry the screen through its dismissal. A null here means the
            // presentation did not hold the screen, and the assertion then ends the whole test,
            // later cases included.
            auto shown = screen.lock();
            ASSERT_NE(shown, nullptr);
            test.leave(*shown);
        }
        ui.advance(1);
        EXPECT_EQ(reports->calls, test.reported);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_TRUE(screen.expired()) << "let go once it has reported";
    }
}
