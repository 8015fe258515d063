/*
 * Hosts one child controller and forwards the screen preferences to it. Both viewDidLoad() and
 * setRootViewController() embed through embedRootIfFree(), whose parent test lets them run one
 * after the other without embedding twice.
 */
#include "Sources/Common/Controller/ContainerViewController.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"

using namespace platform;

std::shared_ptr<ContainerViewController> ContainerViewController::create(std::shared_ptr<UIViewController> rootViewController)
{
    return make<ContainerViewController>(std::move(rootViewController));
}

ContainerViewController::ContainerViewController(std::shared_ptr<UIViewController> rootViewController)
    : BaseViewController(Background::clear())
    , rootViewController_(std::move(rootViewController))
{
}

void ContainerViewController::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    // A child that has meanwhile moved to another parent is left there. Passing the current child
    // again detaches it and embeds it anew.
    if (rootViewController_ && rootViewController_->parent().get() == this)
        removeFromParentController(*rootViewController_);
    // Stored before loading, because viewDidLoad() embeds whatever rootViewController_ holds.
    rootViewController_ = std::move(controller);
    // Loading the view embeds the new child already; otherwise embed it here.
    loadViewIfNeeded();
    embedRootIfFree();
}

// Needs a non-null child, as do the two answers below.
bool ContainerViewController::prefersStatusBarHidden() const { return rootViewController_->prefersStatusBarHidden(); }

bool ContainerViewController::shouldAutorotate() const { return rootViewController_->shouldAutorotate(); }

UIInterfaceOrientationMask ContainerViewController::supportedInterfaceOrientations() const
{
    return rootViewController_->supportedInterfaceOrientations();
}

void ContainerViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clear());
    embedRootIfFree();
}

void ContainerViewController::embedRootIfFree()
{
    // A child owned elsewhere stays stored and still answers the preferences, but its view is not
    // shown here.
    if (rootViewController_ && !rootViewController_->parent())
        embed(*this, rootViewController_);
}
