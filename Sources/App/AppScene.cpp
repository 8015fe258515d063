#include "Sources/App/AppScene.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

std::shared_ptr<AppScene> AppScene::create(std::shared_ptr<platform::UIViewController> rootViewController)
{
    return make<AppScene>(std::move(rootViewController));
}

AppScene::AppScene(std::shared_ptr<platform::UIViewController> rootViewController)
    : BaseViewController(Background::clear())
    , galleryScene_(GalleryScene::create())
    , child_(std::move(rootViewController))
{
}

void AppScene::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (child_ && !child_->parent())
        embed(*this, child_);

    auto& world = AppWorld::shared();
    world.sounds->play(Sound::ambient());
    world.ads->setSourceViewController(sharedFromThis());
    if (world.consent.getStatus() == ConsentStatus::agreed)
        showGallery();
    disposeBag_ += world.consent.status()
                       .asObservable()
                       .filter([](ConsentStatus status) { return status == ConsentStatus::disagreed; })
                       .subscribe([weak = std::weak_ptr(std::static_pointer_cast<AppScene>(sharedFromThis()))](ConsentStatus) {
                           if (auto scene = weak.lock())
                               scene->showConsent();
                       });
}

void AppScene::showGallery() { show(galleryScene_); }

void AppScene::showConsent()
{
    show(ConsentScene::create(std::static_pointer_cast<AppScene>(sharedFromThis())));
}

void AppScene::consentSceneDidFinish(ConsentScene&) { showGallery(); }

void AppScene::show(std::shared_ptr<platform::UIViewController> child)
{
    if (child == child_)
        return;
    if (child_)
        removeFromParentController(*child_);
    child_ = std::move(child);
    if (isViewLoaded() && !child_->parent())
        embed(*this, child_);
}
