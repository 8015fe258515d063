#pragma once

// The first screen of a first launch, and the screen after the player withdraws consent:
// a full-screen picture of doodles with a looping pencil animation, and the consent
// question as an alert, presented at the first appearance and again whenever the player
// comes back from reading the terms or the privacy policy. Continue is the only way on: it
// stores the agreement, sends "Consent Granted", asks for notification access and, once
// that is answered (either way), tells the delegate. The screen has no other exit.
//
// Owned by the root scene while shown; the delegate, the alert actions and the
// authorisation answer hold the scene weakly. Main thread.

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Scenes/Consent/ConsentResult.hpp"
#include "Sources/Scenes/Consent/ConsentSceneDelegate.hpp"
#include "platform/system/SFSafariViewController.hpp"
#include "platform/ui/animation/AnimationView.hpp"

#include <memory>

class ConsentScene final : public BaseViewController, public platform::SFSafariViewControllerDelegate {
public:
    // --- creation
    // Loads the doodles picture now (a missing "gallery_doodles" stops the program).
    static std::shared_ptr<ConsentScene> create(std::weak_ptr<ConsentSceneDelegate> delegate);

    // --- parts
    std::shared_ptr<ConsentSceneDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<platform::AnimationView>& animationView() const { return animationView_; }
    const std::shared_ptr<platform::UIImageView>& doodlesView() const { return doodlesView_; }

    // --- the player's choices
    // A page opens in the in-app browser; continue grants consent. A page whose address is
    // not a valid URL opens nothing and the question comes back at once.
    void handle(const ConsentResult& result);
    // Presents the in-app browser with black controls; its closing brings the question back.
    void openInBrowser(const platform::URL& url);
    // Hides and stops the pencil, stores `agreed`, sends "Consent Granted", then asks for
    // notification access (badge, sound, alert); the answer, whatever it is, reaches the
    // delegate when the scene and the delegate still exist.
    void grantConsent();

    // --- SFSafariViewControllerDelegate
    void safariViewControllerDidFinish(platform::SFSafariViewController& controller) override;

protected:
    friend class platform::UIViewController;
    explicit ConsentScene(std::weak_ptr<ConsentSceneDelegate> delegate);
    // The doodles fill the view; the 320-point pencil square starts 62.5 points below the
    // middle and plays.
    void viewDidLoad() override;
    // Presents the question.
    void viewDidFirstAppear(bool animated) override;

private:
    void presentConsentAlert();
    std::weak_ptr<ConsentScene> weakSelf();

    std::weak_ptr<ConsentSceneDelegate> delegate_;
    std::shared_ptr<platform::AnimationView> animationView_;
    std::shared_ptr<platform::UIImageView> doodlesView_;
};
