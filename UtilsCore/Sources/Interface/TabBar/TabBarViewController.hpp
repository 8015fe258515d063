#pragma once

// A container that shows one child controller at a time above (or behind) a tab bar
// view and switches children when the user taps the bar. Selecting an index or an
// identifier that matches no tab is reported, not fatal.

#include "UtilsCore/Sources/Interface/TabBar/TabBarItem.hpp"
#include "UtilsCore/Sources/Interface/TabBar/TabBarViewControllerDelegate.hpp"
#include "UtilsCore/Sources/Interface/TabBar/TabBarViewable.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TabBarViewController : public platform::UIViewController, public TabBarViewDelegate {
public:
    // Where the children's area ends: above the bar (less an offset) or at the bottom of
    // the screen, behind the bar.
    class ChildLayout {
    public:
        static ChildLayout barPinned(platform::CGFloat contentOffset) { return ChildLayout(false, contentOffset); }
        static ChildLayout fullHeight() { return ChildLayout(true, 0); }
        bool isFullHeight() const { return fullHeight_; }
        platform::CGFloat contentOffset() const { return contentOffset_; }
        friend bool operator==(const ChildLayout& a, const ChildLayout& b)
        {
            return a.fullHeight_ == b.fullHeight_ && (a.fullHeight_ || a.contentOffset_ == b.contentOffset_);
        }

    private:
        ChildLayout(bool fullHeight, platform::CGFloat offset)
            : fullHeight_(fullHeight)
            , contentOffset_(offset)
        {
        }
        bool fullHeight_;
        platform::CGFloat contentOffset_;
    };

    // Where the bar ends: at the bottom edge of the view or of the safe area.
    enum class InsetReference { none, safeArea };

    static std::shared_ptr<TabBarViewController> create(ChildLayout layout, InsetReference insetReference,
        std::shared_ptr<TabBarViewable> tabBarView, std::vector<TabBarItem> tabs);

    const std::vector<TabBarItem>& tabs() const { return tabs_; }
    // Re-feeds the bar and shows the child at the current index again.
    void setTabs(std::vector<TabBarItem> tabs);
    std::shared_ptr<TabBarViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    int selectedIndex() const { return selectedIndex_; }
    std::optional<TabBarItem> selectedTab() const;
    const std::shared_ptr<platform::UIView>& containerView() const { return containerView_; }
    const std::shared_ptr<TabBarViewable>& tabBarView() const { return tabBarView_; }
    const ChildLayout& layout() const { return layout_; }
    InsetReference insetReference() const { return insetReference_; }
    const std::shared_ptr<platform::UIViewController>& showedController() const { return showedController_; }

    void select(int index, bool animated);
    void select(const std::string& id, bool animated);
    std::optional<TabBarItem> tab(const std::string& id) const;

    void tabBarViewDidSelectItemAt(TabBarViewable& tabBarView, int index) override;

    // The shown child answers the status-bar and home-indicator questions.
    bool prefersStatusBarHidden() const override;
    bool prefersHomeIndicatorAutoHidden() const override;

protected:
    friend class platform::UIViewController;
    TabBarViewController(ChildLayout layout, InsetReference insetReference, std::shared_ptr<TabBarViewable> tabBarView,
        std::vector<TabBarItem> tabs);

    void viewDidLoad() override;

private:
    void reloadTabs();
    std::optional<int> indexOf(const std::string& id) const;
    void show(const std::shared_ptr<platform::UIViewController>& controller);

    std::vector<TabBarItem> tabs_;
    std::weak_ptr<TabBarViewControllerDelegate> delegate_;
    int selectedIndex_ = 0;
    std::shared_ptr<platform::UIView> containerView_ = platform::UIView::create();
    std::shared_ptr<TabBarViewable> tabBarView_;
    ChildLayout layout_;
    InsetReference insetReference_;
    std::shared_ptr<platform::UIViewController> showedController_;
};
