/*
 * Turns the alert's answers into the scene's next step: presentConsentAlert() passes each one to
 * handle(), which goes to grantConsent() or to openInBrowser(), and a closed browser leads back to
 * presentConsentAlert(). Alert, browser and notification answer all reach the scene through
 * weakSelf(), so none of them keeps it alive.
 */
#include "Sources/Scenes/Consent/ConsentScene.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/View/AnimationAsset.hpp"
#include "Sources/Scenes/Consent/Alert+Consent.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

using namespace platform;

std::shared_ptr<ConsentScene> ConsentScene::create(std::weak_ptr<ConsentSceneDelegate> delegate)
{
    return make<ConsentScene>(std::move(delegate));
}

ConsentScene::ConsentScene(std::weak_ptr<ConsentSceneDelegate> delegate)
    : delegate_(std::move(delegate))
    , animationView_(makeAnimationView(AnimationAsset::consentPencil, AnimationView::LoopMode::loop))
    , doodlesView_(UIImageView::create(ImageAsset { "gallery_doodles" }.image()))
{
}

// Works only once a shared pointer owns the scene, so it cannot be used in the constructor.
std::weak_ptr<ConsentScene> ConsentScene::weakSelf() { return std::static_pointer_cast<ConsentScene>(sharedFromThis()); }

void ConsentScene::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto root = view();
    doodlesView_->setContentMode(UIViewContentMode::scaleAspectFill);
    // Added before the pencil, so the picture lies behind it.
    root->addSubview(doodlesView_);
    makeConstraints(*doodlesView_, [&](ConstraintMaker& make) { pinEdges(make, *root); });

    animationView_->play();
    animationView_->setContentMode(UIViewContentMode::scaleAspectFit);
    root->addSubview(animationView_);
    makeConstraints(*animationView_, [&](ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.width().height().equalTo(320);
        // In a view 800 points high the middle is at 400, so the square runs from 462.5 to 782.5.
        make.top().equalTo(root->centerYAnchor()).offset(62.5);
    });
}

// The question waits for the first appearance because an alert needs a screen that is already
// showing. Later rounds do not pass through here; they call presentConsentAlert() themselves.
void ConsentScene::viewDidFirstAppear(bool) { presentConsentAlert(); }

void ConsentScene::presentConsentAlert()
{
    present(consentAlert([weak = weakSelf()](const ConsentResult& result) {
        if (auto scene = weak.lock())
            scene->handle(result);
    }),
        true);
}

void ConsentScene::handle(const ConsentResult& result)
{
    // The variant has two cases, so once Agreed is ruled out the std::get for Redirect below
    // cannot throw.
    if (std::holds_alternative<ConsentResult::Agreed>(result.value)) {
        grantConsent();
        return;
    }
    if (const auto& url = std::get<ConsentResult::Redirect>(result.value).url)
        openInBrowser(*url);
    else
        presentConsentAlert();  // nothing to read: the question stays the only way on
}

void ConsentScene::openInBrowser(const URL& url)
{
    auto browser = SFSafariViewController::create(url);
    browser->setPreferredControlTintColor(UIColor::black());
    // Set before presenting: the closing is heard only through the delegate, and without it the
    // question would not return.
    browser->setDelegate(weakSelf());
    present(browser, true);
}

void ConsentScene::safariViewControllerDidFinish(SFSafariViewController&) { presentConsentAlert(); }

void ConsentScene::grantConsent()
{
    animationView_->setHidden(true);
    animationView_->stop();
    auto& world = AppWorld::shared();
    // Stored before the notification request, so the agreement stands even if the scene is gone
    // when the player answers.
    world.consent.setStatus(ConsentStatus::agreed);
    world.analytics->send(AnalyticsEvent::plain("Consent Granted"));
    world.notifications.authorize(UNAuthorizationOptions::badge | UNAuthorizationOptions::sound | UNAuthorizationOptions::alert,
        [weak = weakSelf()](bool) {
            auto scene = weak.lock();
            if (!scene)
                return;
            if (auto delegate = scene->delegate())
                delegate->consentSceneDidFinish(*scene);
        });
}
