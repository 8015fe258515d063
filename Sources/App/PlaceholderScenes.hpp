#pragma once

// Stand-ins for the gallery and the consent screen until those screens are built: the
// root scene shows them exactly where it will show the real ones. The gallery stand-in
// names the first level; the consent stand-in asks with the consent request's texts and,
// when the player continues, does what the consent screen does: stores "agreed", sends
// "Consent Granted", asks for notification access (badge, sound, alert) and then tells its
// delegate. Main thread.

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"

#include <memory>
#include <vector>

class ConsentSceneDelegate {
public:
    virtual ~ConsentSceneDelegate() = default;
    // Consent was granted; the receiver decides what comes next.
    virtual void consentSceneDidFinish(platform::UIViewController& scene) = 0;
};

class PlaceholderGalleryScene final : public BaseViewController {
public:
    static std::shared_ptr<PlaceholderGalleryScene> create(std::shared_ptr<const std::vector<Riddle>> riddles);
    const std::shared_ptr<const std::vector<Riddle>>& riddles() const { return riddles_; }

protected:
    friend class platform::UIViewController;
    explicit PlaceholderGalleryScene(std::shared_ptr<const std::vector<Riddle>> riddles);
    void viewDidLoad() override;

private:
    std::shared_ptr<const std::vector<Riddle>> riddles_;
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
