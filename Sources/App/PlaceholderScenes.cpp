/*
 * Puts up a screen with the consent title and, the first time it appears, an alert whose button
 * leads to agree(). From there control runs through the notification request and ends at the
 * delegate, so the next screen waits until that request has been answered. Both callbacks hold the
 * scene weakly, and the scene its delegate: if one has gone away in between, the chain ends
 * quietly.
 */
#include "Sources/App/PlaceholderScenes.hpp"

#include "Alert/Alert.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "platform/ui/controls/UILabel.hpp"

using namespace platform;

namespace {

void addCentredLabel(UIViewController& controller, const std::string& text)
{
    auto label = UILabel::create(controller.view()->bounds().insetBy(24, 24));
    label->setText(text);
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::center);
    controller.view()->addSubview(label);
}

} // namespace

std::shared_ptr<PlaceholderConsentScene> PlaceholderConsentScene::create(std::weak_ptr<ConsentSceneDelegate> delegate)
{
    return make<PlaceholderConsentScene>(std::move(delegate));
}

PlaceholderConsentScene::PlaceholderConsentScene(std::weak_ptr<ConsentSceneDelegate> delegate)
    : delegate_(std::move(delegate))
{
}

void PlaceholderConsentScene::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    addCentredLabel(*this, Strings::General::consentTitle());
}

void PlaceholderConsentScene::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (asked_)
        return;
    // The view can appear more than once, for instance after something covering it is dismissed;
    // the flag keeps the request to one per scene.
    asked_ = true;
    auto alert = Alert::alert(Strings::General::consentTitle(),
        Strings::General::consentBody(Strings::General::termsOfUse(), Strings::General::privacyPolicy()),
        Strings::General::continue_(), [weak = std::weak_ptr(std::static_pointer_cast<PlaceholderConsentScene>(sharedFromThis()))](UIAlertAction&) {
            if (auto scene = weak.lock())
                scene->agree();
        });
    present(alert, true);
}

void PlaceholderConsentScene::agree()
{
    auto& world = AppWorld::shared();
    world.consent.setStatus(ConsentStatus::agreed);
    world.analytics->send(AnalyticsEvent::plain("Consent Granted"));
    // The answer is ignored: a player who refuses notifications moves on just like one who allows
    // them.
    world.notifications.authorize(UNAuthorizationOptions::badge | UNAuthorizationOptions::sound | UNAuthorizationOptions::alert,
        [weak = std::weak_ptr(std::static_pointer_cast<PlaceholderConsentScene>(sharedFromThis()))](bool) {
            auto scene = weak.lock();
            if (!scene)
                return;
            if (auto delegate = scene->delegate_.lock())
                delegate->consentSceneDidFinish(*scene);
        });
}
