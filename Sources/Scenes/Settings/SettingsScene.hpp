#pragma once

// The settings screen as the gallery pushes it: a scene over a navigator of its own whose
// one screen is the settings list. It sends "Settings Opened" at its first appearance and
// runs the links of the list: the store's review page, the maker's social profile, the
// terms of use and the privacy policy in the in-app browser, the opt-out question and the
// support mail. After each link has been started (not answered) it plays the tap feedback
// and sends "Settings Cell Pressed" with the row. Switch rows act through their switch
// alone. A new scene is made for every opening; main thread.

#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Scenes/Settings/SettingsSceneDelegate.hpp"
#include "Sources/Scenes/Settings/SettingsViewController.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLOpener.hpp"
#include "platform/system/MFMailComposeViewController.hpp"

#include <memory>
#include <optional>

class SettingsScene final : public ContainerViewController,
                            public SettingsViewControllerDelegate,
                            public platform::MFMailComposeViewControllerDelegate {
public:
    // --- creation
    // The opener sets the delegate afterwards.
    static std::shared_ptr<SettingsScene> create();

    // --- parts
    std::shared_ptr<SettingsSceneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SettingsSceneDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<SettingsViewController>& settingsViewController() const { return settingsViewController_; }
    const std::shared_ptr<BaseNavigationController>& navigator() const { return navigator_; }

    // --- row actions
    // The action of a tapped row, then (for links) the tap feedback and the event.
    void handle(SettingsCell cell);
    // Opens the address when the application can, and shows on the list why it did not
    // open when it does not; an absent one is reported as "invalid settings redirect url"
    // and opens nothing.
    void openRedirect(const std::optional<platform::URL>& url);
    // The mail composer to the support address when mail can be sent, the oops alert
    // otherwise.
    void contactSupport();

    // --- SettingsViewControllerDelegate
    void settingsViewControllerDidSelect(SettingsViewController& controller, SettingsCell cell) override;
    void settingsViewControllerDidClose(SettingsViewController& controller) override;

    // --- MFMailComposeViewControllerDelegate: the composer is dismissed, whatever the result.
    void mailComposeControllerDidFinish(platform::MFMailComposeViewController& controller,
        platform::MFMailComposeResult result) override;

protected:
    friend class platform::UIViewController;
    SettingsScene();
    // Becomes the list's delegate and shows the navigator, holding the list alone.
    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    void openPage(const std::optional<platform::URL>& url);
    // Shows on the list why a link did not open; every link the list opens itself says it
    // this one way.
    platform::URLOpener::FailureHandler noticeOnList() const;
    void askToOptOut();

    std::weak_ptr<SettingsSceneDelegate> delegate_;
    std::shared_ptr<SettingsViewController> settingsViewController_;
    std::shared_ptr<BaseNavigationController> navigator_;
};
