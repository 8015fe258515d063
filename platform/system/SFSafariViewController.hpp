#pragma once

// The in-app browser, as the desktop stands in for it: a modal screen that shows the
// address it was made for, an "Open in Browser" button (filled with the preferred control
// tint) that hands the address to the shared URL opener (xdg-open, started without a
// shell), and a "Done" button in the tint. The desktop has no web view to show the page
// in. When the page does not open, a line under the button says why. Its words are the
// platform's (PlatformTexts), in the language of the game's strings.
//
// "Done" dismisses the screen; once the dismissal has finished the delegate hears
// safariViewControllerDidFinish, as on the phone. Made with create(), presented by its
// opener; main thread.

#include "platform/foundation/URL.hpp"
#include "platform/graphics/UIColor.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class SFSafariViewController;
class UIButton;
class UILabel;

class SFSafariViewControllerDelegate {
public:
    virtual ~SFSafariViewControllerDelegate() = default;
    // After "Done", once the browser has left the screen.
    virtual void safariViewControllerDidFinish(SFSafariViewController& controller) = 0;
};

class SFSafariViewController : public UIViewController {
public:
    // ---- creation ----
    static std::shared_ptr<SFSafariViewController> create(URL url);

    // ---- content ----
    const URL& url() const { return url_; }

    // ---- appearance ----
    std::optional<UIColor> preferredControlTintColor() const { return preferredControlTintColor_; }
    void setPreferredControlTintColor(std::optional<UIColor> color);

    // ---- delegate ----
    std::shared_ptr<SFSafariViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SFSafariViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- actions (the buttons' actions; tests call them too) ----
    // Hands the address to the shared URL opener; false when it could not be handed over.
    // Why it did not open, when the opener says so, shows in the failure line.
    bool openInBrowser();
    // Dismisses the browser, then tells the delegate.
    void done();

    // ---- parts ----
    const std::shared_ptr<UILabel>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<UIButton>& openButton() const { return openButton_; }
    const std::shared_ptr<UIButton>& doneButton() const { return doneButton_; }
    // Hidden until a page did not open; up to two lines.
    const std::shared_ptr<UILabel>& failureLabel() const { return failureLabel_; }

protected:
    friend class UIViewController;
    explicit SFSafariViewController(URL url);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void applyTint();
    void showFailure(const std::string& reason);

    URL url_;
    std::optional<UIColor> preferredControlTintColor_;
    std::weak_ptr<SFSafariViewControllerDelegate> delegate_;
    std::shared_ptr<UILabel> addressLabel_;
    std::shared_ptr<UIView> separator_;
    std::shared_ptr<UILabel> messageLabel_;
    std::shared_ptr<UIButton> openButton_;
    std::shared_ptr<UILabel> failureLabel_;
    std::shared_ptr<UIButton> doneButton_;
    bool finishing_ = false;
};

} // namespace platform
