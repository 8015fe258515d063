/*
 * Runs a navigation stack with its own navigation bar hidden and leaves status bar, rotation and
 * orientations to the controller on top. An empty stack hides the status bar, does not rotate and
 * allows all orientations.
 */
#include "Sources/Common/Controller/BaseNavigationController.hpp"

#include "Sources/Common/Controller/BaseViewController.hpp"

using namespace platform;

std::shared_ptr<BaseNavigationController> BaseNavigationController::create()
{
    // The stack starts with a plain BaseViewController, so there is a top controller to ask.
    return create({ BaseViewController::create() });
}

std::shared_ptr<BaseNavigationController> BaseNavigationController::create(std::vector<std::shared_ptr<UIViewController>> viewControllers)
{
    auto controller = make<BaseNavigationController>();
    controller->setViewControllers(std::move(viewControllers), false);
    return controller;
}

// The member shares ownership, so the delegate stays alive when the caller lets go of it. It is
// assigned first because the parameter is empty after the move.
void BaseNavigationController::setStrongDelegate(std::shared_ptr<UINavigationControllerDelegate> delegate)
{
    strongDelegate_ = std::move(delegate);
    setDelegate(strongDelegate_);
}

bool BaseNavigationController::prefersStatusBarHidden() const
{
    auto top = topViewController();
    return top ? top->prefersStatusBarHidden() : true;
}

bool BaseNavigationController::shouldAutorotate() const
{
    auto top = topViewController();
    return top ? top->shouldAutorotate() : false;
}

UIInterfaceOrientationMask BaseNavigationController::supportedInterfaceOrientations() const
{
    auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : UIInterfaceOrientationMask::all;
}

void BaseNavigationController::viewDidLoad()
{
    UINavigationController::viewDidLoad();
    // The kit has no interactive pop gesture to turn off.
    setNavigationBarHidden(true, false);
}

void BaseNavigationController::viewWillAppear(bool animated)
{
    // Repeated before the base class handles the appearance, so a bar shown in the meantime is
    // hidden again.
    setNavigationBarHidden(true, false);
    UINavigationController::viewWillAppear(animated);
}
