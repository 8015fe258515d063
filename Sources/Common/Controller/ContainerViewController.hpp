#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"

#include <memory>

// A scene: a screen that hosts exactly one child controller, `rootViewController`, whose
// view fills the scene's view, and that answers the status-bar, autorotation and
// orientation questions with the child's answers. The child given at creation is
// embedded when the view loads, unless it already belongs to another parent by then.
// The scene owns its child; main thread only.
class ContainerViewController : public BaseViewController {
public:
    // --- creation
    // Stores the child without embedding it; the background is clear.
    static std::shared_ptr<ContainerViewController> create(std::shared_ptr<platform::UIViewController> rootViewController);

    // --- hierarchy
    const std::shared_ptr<platform::UIViewController>& rootViewController() const { return rootViewController_; }
    // Detaches the current child (its view leaves too), then embeds the new one unless it
    // already has a parent. Loads the view when it has not loaded yet.
    virtual void setRootViewController(std::shared_ptr<platform::UIViewController> controller);

    // --- preferences (the child's answers; the home indicator stays hidden)
    bool prefersStatusBarHidden() const override;
    bool shouldAutorotate() const override;
    platform::UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    friend class platform::UIViewController;
    explicit ContainerViewController(std::shared_ptr<platform::UIViewController> rootViewController);

    // Clear background, then the child embedded, filling the view, unless it has a parent.
    void viewDidLoad() override;

private:
    void embedRootIfFree();

    std::shared_ptr<platform::UIViewController> rootViewController_;
};
