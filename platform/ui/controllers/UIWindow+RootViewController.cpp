/*
 * Swaps a window's root controller and works out whose screen preferences apply. Setting a root
 * hands the old one to installRootView(), which pairs the appearance calls of both controllers
 * around the exchange of their views, then refreshes the preferences. rootViewInstalled_ ties the
 * calls together: it is true once the current root's view has been put in the window, so a root
 * given to a hidden window waits until installRootViewIfNeeded() is called with the window
 * visible.
 */
#include "platform/ui/controllers/UIPresentationController.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/core/UIWindow.hpp"

namespace platform {

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    if (controller == rootViewController_)
        return;
    auto previous = std::exchange(rootViewController_, std::move(controller));
    // A root whose view was never put in the window gets no disappearance calls, so it is dropped
    // here. Clearing the flag also lets installRootView() take the new root.
    if (!std::exchange(rootViewInstalled_, false))
        previous.reset();
    rootViewFill_.cancel();
    installRootView(previous);
}

void UIWindow::installRootViewIfNeeded() { installRootView(nullptr); }

void UIWindow::installRootView(const std::shared_ptr<UIViewController>& previous)
{
    // As on the phone: the old root starts leaving, the new one starts arriving, the views
    // change places, then both transitions end.
    auto root = rootViewInstalled_ || isHidden() ? nullptr : rootViewController_;
    if (previous)
        previous->beginAppearanceTransition(false, false);
    if (root) {
        rootViewInstalled_ = true;
        auto view = root->view();
        view->setFrame(bounds());
        root->beginAppearanceTransition(true, false);
        if (previous) {
            if (auto old = previous->viewIfLoaded(); old && old->superview() == this)
                old->removeFromSuperview();
        }
        // Index 0 keeps the root view behind the window's other subviews.
        insertSubview(view, 0);
        // The window owns the observation, so it ends before the window does.
        std::weak_ptr<UIView> weakView = view;
        rootViewFill_ = observeGeometry([weakView](UIView& window) {
            if (auto view = weakView.lock())
                view->setFrame(window.bounds());
        });
    } else if (previous) {
        if (auto old = previous->viewIfLoaded(); old && old->superview() == this)
            old->removeFromSuperview();
    }
    if (previous)
        previous->endAppearanceTransition();
    if (root) {
        root->endAppearanceTransition();
        updateScreenPreferences();
    }
}

void UIWindow::updateScreenPreferences()
{
    auto decider = rootViewController_;
    if (!decider)
        return;
    // Follows the chain of presentations; the last full-screen one decides. If the root presents A
    // full screen and A presents B in another style, A decides.
    for (auto controller = decider; controller;) {
        auto presented = controller->presentedViewController();
        if (!presented)
            break;
        if (auto presentation = presented->presentationController();
            presentation && presentation->presentationStyle() == UIModalPresentationStyle::fullScreen)
            decider = presented;
        controller = presented;
    }
    screenPreferences_ = { decider->prefersStatusBarHidden(), decider->prefersHomeIndicatorAutoHidden(),
        decider->supportedInterfaceOrientations(), decider->shouldAutorotate(), decider->preferredStatusBarStyle(),
        decider->preferredScreenEdgesDeferringSystemGestures() };
}

} // namespace platform
