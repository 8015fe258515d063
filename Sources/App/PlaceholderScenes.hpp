#pragma once

// A stand-in for the consent screen until that screen is built: the root scene shows it
// exactly where it will show the real one. It asks with the consent request's texts and,
// when the player continues, does what the consent screen does: stores "agreed", sends
// "Consent Granted", asks for notification access (badge, sound, alert) and then tells its
// delegate. Main thread.

#include "Sources/Common/Controller/BaseViewController.hpp"

#include <memory>

class ConsentSceneDelegate {
public:
    virtual ~ConsentSceneDelegate() = default;
    // Consent was granted; the receiver decides what comes next.
    virtual void consentSceneDidFinish(platform::UIViewController& scene) = 0;
};

class PlaceholderConsentScene final : public BaseViewController {
public:
    static std::shared_ptr<PlaceholderConsentScene> create(std::weak_ptr<ConsentSceneDelegate> delegate);

    // What the consent screen's agree button does.
    void agree();

protected:
    friend class platform::UIViewController;
    explicit PlaceholderConsentScene(std::weak_ptr<ConsentSceneDelegate> delegate);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::weak_ptr<ConsentSceneDelegate> delegate_;
    bool asked_ = false;
};
