/*
 * Routes the player between the consent screen and the gallery by swapping the container's single
 * child. Loading the view reads the current consent once for the agreed case and subscribes for
 * the disagreed one; afterwards the consent scene reports back through consentSceneDidFinish(),
 * which returns to the gallery.
 */
#include "Sources/App/AppScene.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"

std::shared_ptr<AppScene> AppScene::create(std::shared_ptr<platform::UIViewController> rootViewController)
{
    return make<AppScene>(std::move(rootViewController));
}

AppScene::AppScene(std::shared_ptr<platform::UIViewController> rootViewController)
    : ContainerViewController(std::move(rootViewController))
    , galleryScene_(GalleryScene::create())
{
}

void AppScene::viewDidLoad()
{
    ContainerViewController::viewDidLoad();

    auto& world = AppWorld::shared();
    world.sounds->play(Sound::ambient());
    world.ads->setSourceViewController(sharedFromThis());
    if (world.consent.getStatus() == ConsentStatus::agreed)
        showGallery();
    // The bag belongs to the scene and holds this subscription, so the callback keeps only a weak
    // pointer; a strong one would make the scene keep itself alive.
    disposeBag_ += world.consent.status()
                       .asObservable()
                       .filter([](ConsentStatus status) { return status == ConsentStatus::disagreed; })
                       .subscribe([weak = std::weak_ptr(std::static_pointer_cast<AppScene>(sharedFromThis()))](ConsentStatus) {
                           if (auto scene = weak.lock())
                               scene->showConsent();
                       });
}

void AppScene::showGallery() { setRootViewController(galleryScene_); }

void AppScene::showConsent()
{
    setRootViewController(ConsentScene::create(std::static_pointer_cast<AppScene>(sharedFromThis())));
}

void AppScene::consentSceneDidFinish(ConsentScene&) { showGallery(); }
