/*
 * Connects the settings list to what lies outside it. The list reports taps and closing through
 * its delegate interface, handle() picks the action for the row, and the action opens an address,
 * presents a controller or asks a question. When an address cannot be opened, the reason travels
 * back to the list as a notice. The scene becomes the list's delegate only when its view loads, so
 * before that the list has nobody to report to.
 */
#include "Sources/Scenes/Settings/SettingsScene.hpp"

#include "Alert/Alert.hpp"
#include "Sources/Generated/LinkSettings.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Consent/PromotedApp.hpp"
#include "Sources/Scenes/Consent/URL+Pages.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/ThirdParty/OutsideServiceKeys.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIApplication+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/system/SFSafariViewController.hpp"

using namespace platform;

std::shared_ptr<SettingsScene> SettingsScene::create() { return make<SettingsScene>(); }

// The list and its navigator exist from construction on, so their accessors can be used before the
// view loads; they are joined and shown in viewDidLoad().
SettingsScene::SettingsScene()
    : ContainerViewController(BaseViewController::create())
    , settingsViewController_(SettingsViewController::create(std::make_shared<SettingsViewModel>()))
    , navigator_(BaseNavigationController::create())
{
}

void SettingsScene::viewDidLoad()
{
    ContainerViewController::viewDidLoad();
    // This waits until the view loads because a shared pointer to the scene is not available
    // inside its constructor. The list keeps the pointer weakly, so scene and list do not own each
    // other.
    settingsViewController_->setDelegate(std::static_pointer_cast<SettingsScene>(sharedFromThis()));
    navigator_->setViewControllers({ settingsViewController_ }, false);
    setRootViewController(navigator_);
}

void SettingsScene::viewDidFirstAppear(bool) { AppWorld::shared().analytics->send(AnalyticsEvent::plain("Settings Opened")); }

void SettingsScene::settingsViewControllerDidSelect(SettingsViewController&, SettingsCell cell) { handle(cell); }

void SettingsScene::settingsViewControllerDidClose(SettingsViewController&)
{
    if (auto delegate = this->delegate())
        delegate->settingsSceneDidClose(*this);
}

void SettingsScene::handle(SettingsCell cell)
{
    // The choice between return and break matters: return ends the call without sound or event,
    // break goes on to both after the switch.
    switch (cell) {
    case SettingsCell::music:
    case SettingsCell::fx:
    case SettingsCell::vibration:
    case SettingsCell::autocheck: return;  // the switch itself acts
    case SettingsCell::rateApp:
        openRedirect(storeReviewPage(OutsideServiceKeys::currentStoreAppID()));
        break;
    case SettingsCell::instagram: openPromotedApp(PromotedApp::instagram(), noticeOnList()); break;
    case SettingsCell::eula: openPage(termsOfUseURL()); break;
    case SettingsCell::privacy: openPage(privacyPolicyURL()); break;
    case SettingsCell::consent: askToOptOut(); break;
    case SettingsCell::support: contactSupport(); break;
    }
    auto& world = AppWorld::shared();
    // This also runs when the action opened nothing, for instance with an absent address or when
    // mail cannot be sent, so the event counts taps and not successful openings.
    world.sounds->play(Sound::tapFeedback());
    world.analytics->send(AnalyticsEvent::plain("Settings Cell Pressed", { { "Cell", std::string(rawValue(cell)) } }));
}

void SettingsScene::openRedirect(const std::optional<URL>& url)
{
    if (!url) {
        softAssertionFailure("invalid settings redirect url");
        return;
    }
    openIfPossible(*url, noticeOnList());
}

URLOpener::FailureHandler SettingsScene::noticeOnList() const
{
    // A link that does not open is explained on the list, not passed over in silence.
    std::weak_ptr<SettingsViewController> list = settingsViewController_;
    // The handler holds the list weakly, so it may outlive the screen without keeping it alive;
    // once the list is gone the reason is dropped.
    return [list](const std::string& reason) {
        if (auto controller = list.lock())
            controller->showNotice(reason);
    };
}

void SettingsScene::openPage(const std::optional<URL>& url)
{
    // An address that is no URL was reported when it was first read; nothing opens.
    if (!url)
        return;
    auto browser = SFSafariViewController::create(*url);
    browser->setPreferredControlTintColor(UIColor::black());
    present(browser, true);
}

void SettingsScene::askToOptOut()
{
    namespace General = Strings::General;
    present(Alert::alert(General::dataSharingConsent(), General::optOutDialogBody(), General::optOut(), General::cancel(),
                [](bool optOut) {
                    // Only a confirmed opt-out writes the status; cancelling leaves the stored one
                    // as it was.
                    if (optOut)
                        AppWorld::shared().consent.setStatus(ConsentStatus::disagreed);
                }),
        true);
}

void SettingsScene::contactSupport()
{
    // This has to be asked before the composer is made, since the platform cannot show one on a
    // device that is not set up to send mail.
    if (!MFMailComposeViewController::canSendMail()) {
        namespace General = Strings::General;
        present(Alert::alert(General::oops(), General::somethingWentWrong(), General::ok()), true);
        return;
    }
    auto composer = MFMailComposeViewController::create();
    composer->setMailComposeDelegate(std::static_pointer_cast<SettingsScene>(sharedFromThis()));
    composer->setToRecipients({ std::string(LinkSettings::supportEmail) });
    present(composer, true);
}

// The composer does not close by itself, so without this call it would stay over the settings.
void SettingsScene::mailComposeControllerDidFinish(MFMailComposeViewController& controller, MFMailComposeResult)
{
    controller.dismiss(true);
}
