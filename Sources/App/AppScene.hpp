#pragma once

// The window's root scene: a container that holds one child at a time and decides at start
// whether the player sees the consent screen or the gallery. The gallery scene is built
// once, with the scene, over every riddle, and the same object is shown each time the
// gallery is shown. When the view loads the ambient music starts; the scene becomes the
// controller the ads are presented from; the gallery is shown when consent is agreed; and
// every time the consent status becomes disagreed (at start, or when the settings withdraw
// it) a new consent scene replaces whatever is shown. Main thread.

#include "Sources/Scenes/Consent/ConsentSceneDelegate.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Scenes/Map/GalleryScene.hpp"
#include "platform/rx/DisposeBag.hpp"

#include <memory>

class AppScene final : public ContainerViewController, public ConsentSceneDelegate {
public:
    // ---- creation ----
    // Builds the gallery scene, then the container with `rootViewController` as its child.
    static std::shared_ptr<AppScene> create(std::shared_ptr<platform::UIViewController> rootViewController);

    // ---- children ----
    void showGallery();
    void showConsent();
    const std::shared_ptr<GalleryScene>& galleryScene() const { return galleryScene_; }

    // ---- ConsentSceneDelegate ----
    void consentSceneDidFinish(ConsentScene& scene) override;

protected:
    friend class platform::UIViewController;
    explicit AppScene(std::shared_ptr<platform::UIViewController> rootViewController);
    void viewDidLoad() override;

private:
    std::shared_ptr<GalleryScene> galleryScene_;
    platform::DisposeBag disposeBag_;
};
