/*
 * Turns a stored Background into view state and runs a one-time hook at the first appearance. The
 * constructor only stores the value; viewDidLoad() installs the image view and applies it, and
 * setBackground() goes through the same virtual updateBackground(), so an override sees both
 * paths.
 */
#include "Sources/Common/Controller/BaseViewController.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UIView+Extensions.hpp"

using namespace platform;

std::shared_ptr<BaseViewController> BaseViewController::create(Background background)
{
    return make<BaseViewController>(std::move(background));
}

BaseViewController::BaseViewController(Background background)
    : backgroundView_(UIImageView::create())
    , background_(std::move(background))
{
}

void BaseViewController::setBackground(Background background)
{
    // Stored first because updateBackground() may load the view, and viewDidLoad() then applies
    // background_ itself; the second application repeats the same settings.
    background_ = std::move(background);
    updateBackground();
}

void BaseViewController::updateBackground()
{
    auto view = this->view();
    if (const auto* image = std::get_if<Background::Image>(&background_.value())) {
        view->setBackgroundColor(UIColor::clear());
        backgroundView_->setHidden(false);
        backgroundView_->setImage(image->image);
    } else if (const auto* color = std::get_if<Background::Color>(&background_.value())) {
        view->setBackgroundColor(color->color);
        backgroundView_->setHidden(true);
    } else {
        view->setBackgroundColor(UIColor::clear());
        // The hidden view keeps its last image; only the image case replaces it.
        backgroundView_->setHidden(true);
    }
}

void BaseViewController::setStrongTransitioningDelegate(std::shared_ptr<UIViewControllerTransitioningDelegate> delegate)
{
    // The member must own the delegate before the platform gets its weak reference.
    strongTransitioningDelegate_ = std::move(delegate);
    setTransitioningDelegate(strongTransitioningDelegate_);
}

UIInterfaceOrientationMask BaseViewController::supportedInterfaceOrientations() const
{
    return UIInterfaceOrientationMask::portrait | UIInterfaceOrientationMask::portraitUpsideDown;
}

void BaseViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    backgroundView_->setContentMode(UIViewContentMode::scaleAspectFill);
    backgroundView_->setClipsToBounds(true);
    // The background rarely changes, and scaling a full-screen image on every frame would
    // cost more than a whole animated popup: it is kept as a bitmap of the screen's pixels.
    backgroundView_->layer().setShouldRasterize(true);
    fill(*backgroundView_, *view());
    updateBackground();
}

void BaseViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (isFirstAppeared_)
        return;
    // Set before the hook, so code inside it already reads isFirstAppeared() as true.
    // setFirstAppeared(false) makes the next appearance run the hook again.
    isFirstAppeared_ = true;
    viewDidFirstAppear(animated);
}
