#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBar.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

#include <memory>

// A content screen with the game's navigation bar pinned to the top and a content view
// below it (or under it, filling the whole view). The bar is `barHeight` tall plus the
// top safe-area inset, and its items start below that inset; both follow the safe area
// and `barHeight` on every layout pass. Subclasses put their content into contentView()
// and their items into the bar. Main thread only.
class BarViewController : public BaseViewController {
public:
    // Where the content view lies.
    enum class ContentPlacement {
        belowBar,   // from the bar's bottom edge to the bottom of the view
        fullscreen, // the whole view, under the bar
    };

    // --- creation
    static std::shared_ptr<BarViewController> create(ContentPlacement placement = ContentPlacement::belowBar);
    // The bar of every bar screen: the main screen's bounds as its frame, insets 0, 20, 0,
    // 20, a clear background, black tint, no items.
    static std::shared_ptr<NavigationBar> makeNavigationBar();

    // --- views
    const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }
    const std::shared_ptr<platform::UIView>& contentView() const { return contentView_; }
    bool isContentViewFullscreen() const { return placement_ == ContentPlacement::fullscreen; }

    // --- geometry
    // 70 to begin with; the bar's height less the top safe-area inset. A change shows on
    // the next layout pass.
    platform::CGFloat barHeight() const { return barHeight_; }
    void setBarHeight(platform::CGFloat height);

protected:
    friend class platform::UIViewController;
    explicit BarViewController(ContentPlacement placement = ContentPlacement::belowBar);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // Bar insets and height from the current safe area and barHeight.
    void updateBar();

    std::shared_ptr<NavigationBar> navigationBar_;
    std::shared_ptr<platform::UIView> contentView_;
    platform::CGFloat barHeight_ = 70;
    ContentPlacement placement_;
    platform::ConstraintHandle barHeightConstraint_;
};
