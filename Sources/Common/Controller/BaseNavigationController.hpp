#pragma once

#include "platform/ui/controllers/UINavigationController.hpp"

#include <memory>
#include <vector>

// The navigation stack of the gallery and settings scenes. The system bar stays hidden
// (set again before every appearance), there is no interactive pop, the status-bar,
// autorotation and orientation questions go to the top controller, and the navigation
// delegate is held strongly (the platform holds it weakly). Main thread only.
class BaseNavigationController : public platform::UINavigationController {
public:
    // --- creation
    // The stack given, by default one blank BaseViewController.
    static std::shared_ptr<BaseNavigationController> create();
    static std::shared_ptr<BaseNavigationController> create(std::vector<std::shared_ptr<platform::UIViewController>> viewControllers);

    // --- delegate
    const std::shared_ptr<platform::UINavigationControllerDelegate>& strongDelegate() const { return strongDelegate_; }
    // Keeps the delegate for the controller's lifetime and makes it the delegate too.
    void setStrongDelegate(std::shared_ptr<platform::UINavigationControllerDelegate> delegate);

    // --- preferences
    // The top controller's answers; with an empty stack: hidden, no autorotation, every
    // orientation.
    bool prefersStatusBarHidden() const override;
    bool shouldAutorotate() const override;
    platform::UIInterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool prefersHomeIndicatorAutoHidden() const override { return true; }

protected:
    friend class platform::UIViewController;
    BaseNavigationController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<platform::UINavigationControllerDelegate> strongDelegate_;
};
