/*
 * Lays out a navigation bar and a content view and keeps the bar in step with the safe area. Both
 * views exist from construction, so they can be filled before the screen loads. viewDidLoad adds
 * and pins them; after that, layout passes go through updateBar, which corrects the inset and
 * height that differ.
 */
#include "Sources/Common/Controller/Bar/BarViewController.hpp"

#include "platform/ui/app/UIScreen.hpp"

using namespace platform;

std::shared_ptr<BarViewController> BarViewController::create(ContentPlacement placement)
{
    return make<BarViewController>(placement);
}

std::shared_ptr<NavigationBar> BarViewController::makeNavigationBar()
{
    auto bar = NavigationBar::create(UIScreen::main().bounds());
    bar->setContentInsets({ 0, 20, 0, 20 });
    bar->setBackground(NavigationBar::Color { UIColor::clear() });
    bar->setTintColor(UIColor::black());
    return bar;
}

BarViewController::BarViewController(ContentPlacement placement)
    : navigationBar_(makeNavigationBar())
    , contentView_(UIView::create())
    , placement_(placement)
{
}

void BarViewController::setBarHeight(CGFloat height)
{
    barHeight_ = height;
    // Asking with viewIfLoaded avoids loading the view just for this. Before loading, the stored
    // height is enough, since viewDidLoad reads it.
    if (auto view = viewIfLoaded())
        view->setNeedsLayout();
}

void BarViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto view = this->view();
    view->setClipsToBounds(true);
    view->addSubview(contentView_);
    // Added after the content view so that the bar lies in front of it when the content is
    // fullscreen.
    view->addSubview(navigationBar_);
    remakeConstraints(*contentView_, [&](ConstraintMaker& make) {
        if (isContentViewFullscreen()) {
            make.edges().equalToSuperview();
        } else {
            // Tied to the bar's bottom edge, so a change of the bar's height moves the content
            // too.
            make.top().equalTo(navigationBar_->bottomAnchor());
            make.left().right().bottom().equalToSuperview();
        }
    });
    remakeConstraints(*navigationBar_, [&](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        // The handle is kept for updateBar. With a height of 70 and a top inset of 44 the constant
        // is 114.
        barHeightConstraint_ = make.height().equalTo(barHeight_ + view->safeAreaInsets().top).constraint();
    });
    updateBar();
}

void BarViewController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    updateBar();
}

void BarViewController::updateBar()
{
    // Only real changes are written: each write lays the bar out again, and this runs
    // inside every layout pass.
    const CGFloat topInset = view()->safeAreaInsets().top;
    UIEdgeInsets insets = navigationBar_->contentInsets();
    if (insets.top != topInset) {
        insets.top = topInset;
        navigationBar_->setContentInsets(insets);
    }
    const CGFloat height = barHeight_ + topInset;
    const auto& constraints = barHeightConstraint_.layoutConstraints();
    // Once the constant equals the sum, further passes write nothing and layout settles.
    if (!constraints.empty() && constraints.front()->constant() != height)
        barHeightConstraint_.updateOffset(height);
}
