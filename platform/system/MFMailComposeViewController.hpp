#pragma once

// The mail composer, as the desktop stands in for it: the desktop's mail program writes
// the mail. Mail can be sent when the desktop names a program for mailto links
// (xdg-mime); composing hands a mailto link with the recipients to the shared URL opener
// as soon as the composer is on screen, then finishes, telling its delegate on the next
// turn of the main loop: `sent` when the link was handed over, `failed` otherwise. Subject
// and body are never set by the game, so the link carries none. While it is on screen it
// says, in the platform's words (PlatformTexts), that the mail program opens the mail.
// Main thread.

#include "platform/foundation/URL.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MFMailComposeViewController;
class UILabel;

enum class MFMailComposeResult { cancelled, saved, sent, failed };

class MFMailComposeViewControllerDelegate {
public:
    virtual ~MFMailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinish(MFMailComposeViewController& controller, MFMailComposeResult result) = 0;
};

class MFMailComposeViewController : public UIViewController {
public:
    // ---- availability ----
    // Whether a mailto link can be handed to a mail program: the shared URL opener takes
    // mailto links and the desktop names a handler for them.
    static bool canSendMail();
    // Replaces the question "does the desktop name a mailto handler?" (tests); an empty
    // function restores the live one, which asks xdg-mime.
    static void setMailHandlerQuery(std::function<bool()> query);

    // ---- creation ----
    static std::shared_ptr<MFMailComposeViewController> create();

    // ---- mail ----
    const std::vector<std::string>& toRecipients() const { return toRecipients_; }
    void setToRecipients(std::vector<std::string> recipients) { toRecipients_ = std::move(recipients); }
    // mailto:<recipients, comma-separated, each percent-encoded>; none when that makes no URL.
    std::optional<URL> mailtoLink() const;

    // ---- delegate ----
    std::shared_ptr<MFMailComposeViewControllerDelegate> mailComposeDelegate() const { return delegate_.lock(); }
    void setMailComposeDelegate(std::weak_ptr<MFMailComposeViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    friend class UIViewController;
    MFMailComposeViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::vector<std::string> toRecipients_;
    std::weak_ptr<MFMailComposeViewControllerDelegate> delegate_;
    std::shared_ptr<UILabel> messageLabel_;
    bool composed_ = false;
};

} // namespace platform
