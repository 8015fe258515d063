#pragma once

#include "Sources/Common/Controller/Background.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

#include <memory>

// The base of every screen. It owns a full-size background image view (the lowest view
// of its view) and applies a Background to it, runs viewDidFirstAppear() once, at the
// first appearance, hides the status bar and the home indicator, supports the two
// portrait orientations only, and holds its custom transitioning delegate strongly (the
// platform holds it weakly). Made through create() or a subclass's make<T>(); main
// thread only.
class BaseViewController : public platform::UIViewController {
public:
    // --- creation
    // A plain screen with the given background (white by default).
    static std::shared_ptr<BaseViewController> create(Background background = defaultBackground());
    static Background defaultBackground() { return Background::color(platform::UIColor::white()); }

    // --- background
    // Full size, aspect-filled, clipped; the first subview of the view once it has loaded.
    const std::shared_ptr<platform::UIImageView>& backgroundView() const { return backgroundView_; }
    const Background& background() const { return background_; }
    // Stores the background and applies it at once (loading the view if needed).
    void setBackground(Background background);
    // Applies the background: an image shows the background view (empty without an
    // image) over a clear view; a colour becomes the view's own background colour and
    // hides the background view; clear leaves the view transparent with the background
    // view hidden. Reads the view, so it loads the view when it has not loaded yet.
    virtual void updateBackground();

    // --- transitions
    std::shared_ptr<platform::UIViewControllerTransitioningDelegate> strongTransitioningDelegate() const
    {
        return strongTransitioningDelegate_;
    }
    // Keeps the delegate for the controller's lifetime and makes it the transitioning
    // delegate too.
    void setStrongTransitioningDelegate(std::shared_ptr<platform::UIViewControllerTransitioningDelegate> delegate);

    // --- appearance
    bool isFirstAppeared() const { return isFirstAppeared_; }
    void setFirstAppeared(bool appeared) { isFirstAppeared_ = appeared; }

    // --- preferences
    bool prefersStatusBarHidden() const override { return true; }
    bool prefersHomeIndicatorAutoHidden() const override { return true; }
    platform::UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    friend class platform::UIViewController;
    // The background is stored, not yet applied: the view loading applies it.
    explicit BaseViewController(Background background = defaultBackground());

    // Subclasses call this first: adds the background view, pinned to the four edges,
    // and applies the background.
    void viewDidLoad() override;
    // Runs viewDidFirstAppear() the first time only.
    void viewDidAppear(bool animated) override;
    // Runs once, at the end of the first appearance, with its animated flag: the place
    // for work that must happen when the screen is first on screen. Empty here.
    virtual void viewDidFirstAppear(bool /*animated*/) { }

private:
    std::shared_ptr<platform::UIImageView> backgroundView_;
    std::shared_ptr<platform::UIViewControllerTransitioningDelegate> strongTransitioningDelegate_;
    Background background_;
    bool isFirstAppeared_ = false;
};
