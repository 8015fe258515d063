#include "UtilsCore/Sources/Interface/TabBar/TabBarViewController.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UIViewController+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"

#include <algorithm>

using namespace platform;

std::shared_ptr<TabBarViewController> TabBarViewController::create(ChildLayout layout, InsetReference insetReference,
    std::shared_ptr<TabBarViewable> tabBarView, std::vector<TabBarItem> tabs)
{
    return make<TabBarViewController>(layout, insetReference, std::move(tabBarView), std::move(tabs));
}

TabBarViewController::TabBarViewController(ChildLayout layout, InsetReference insetReference,
    std::shared_ptr<TabBarViewable> tabBarView, std::vector<TabBarItem> tabs)
    : tabs_(std::move(tabs))
    , tabBarView_(std::move(tabBarView))
    , layout_(layout)
    , insetReference_(insetReference)
{
}

void TabBarViewController::setTabs(std::vector<TabBarItem> tabs)
{
    tabs_ = std::move(tabs);
    reloadTabs();
}

std::optional<TabBarItem> TabBarViewController::selectedTab() const
{
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(tabs_.size()))
        return std::nullopt;
    return tabs_[static_cast<std::size_t>(selectedIndex_)];
}

void TabBarViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    auto root = view();
    root->addSubview(containerView_);
    root->addSubview(tabBarView_);
    containerView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    tabBarView_->setTranslatesAutoresizingMaskIntoConstraints(false);

    NSLayoutConstraint::activate({
        containerView_->topAnchor().constraintEqualTo(root->topAnchor()),
        containerView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        containerView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
    });
    if (layout_.isFullHeight())
        containerView_->bottomAnchor().constraintEqualTo(root->bottomAnchor())->setActive(true);
    else
        containerView_->bottomAnchor()
            .constraintEqualTo(tabBarView_->topAnchor(), -layout_.contentOffset())
            ->setActive(true);

    tabBarView_->setDelegate(std::static_pointer_cast<TabBarViewController>(sharedFromThis()));

    auto& safeArea = root->safeAreaLayoutGuide();
    NSLayoutConstraint::activate({
        tabBarView_->widthAnchor().constraintEqualTo(root->widthAnchor()),
        tabBarView_->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
        tabBarView_->topAnchor().constraintEqualTo(safeArea.bottomAnchor(), -tabBarView_->barHeight()),
    });
    if (insetReference_ == InsetReference::safeArea)
        tabBarView_->bottomAnchor().constraintEqualTo(safeArea.bottomAnchor())->setActive(true);
    else
        tabBarView_->bottomAnchor().constraintEqualTo(root->bottomAnchor())->setActive(true);

    reloadTabs();
}

void TabBarViewController::reloadTabs()
{
    std::vector<std::shared_ptr<TabBarItemViewable>> items;
    items.reserve(tabs_.size());
    for (const auto& tab : tabs_)
        items.push_back(tab.itemView);
    tabBarView_->setItems(std::move(items));
    select(selectedIndex_, false);
}

void TabBarViewController::select(int index, bool animated)
{
    if (index < 0 || index >= static_cast<int>(tabs_.size())) {
        softAssertionFailure("Failed to select tab at index", "unknown tab index: " + std::to_string(index));
        return;
    }
    selectedIndex_ = index;
    tabBarView_->selectItemAt(index, animated);
    show(tabs_[static_cast<std::size_t>(index)].viewController);
}

std::optional<int> TabBarViewController::indexOf(const std::string& id) const
{
    auto found = std::find_if(tabs_.begin(), tabs_.end(), [&](const TabBarItem& tab) { return tab.id == id; });
    if (found == tabs_.end())
        return std::nullopt;
    return static_cast<int>(found - tabs_.begin());
}

void TabBarViewController::select(const std::string& id, bool animated)
{
    auto index = indexOf(id);
    if (!index) {
        softAssertionFailure("Failed to select tab with id", "unknown tab id: " + id);
        return;
    }
    select(*index, animated);
}

std::optional<TabBarItem> TabBarViewController::tab(const std::string& id) const
{
    auto index = indexOf(id);
    if (!index)
        return std::nullopt;
    return tabs_[static_cast<std::size_t>(*index)];
}

void TabBarViewController::show(const std::shared_ptr<UIViewController>& controller)
{
    // The shown child is taken out and put back even when it is the one asked for.
    if (showedController_)
        removeFromParentController(*showedController_);
    embed(*this, controller, *containerView_);
    showedController_ = controller;
    // Behind a bar that lies over the content, the child keeps its content clear of it.
    if (layout_.isFullHeight()) {
        UIEdgeInsets insets = controller->additionalSafeAreaInsets();
        insets.bottom = tabBarView_->barHeight();
        controller->setAdditionalSafeAreaInsets(insets);
    }
    setNeedsStatusBarAppearanceUpdate();
    setNeedsUpdateOfHomeIndicatorAutoHidden();
}

void TabBarViewController::tabBarViewDidSelectItemAt(TabBarViewable&, int index)
{
    if (index < 0 || index >= static_cast<int>(tabs_.size()))
        return;
    const TabBarItem& tab = tabs_[static_cast<std::size_t>(index)];
    auto delegate = delegate_.lock();
    if (index == selectedIndex_) {
        if (delegate)
            delegate->tabBarViewControllerDidReselect(*this, tab);
        return;
    }
    if (delegate)
        delegate->tabBarViewControllerDidSelect(*this, tab);
    selectedIndex_ = index;
    select(index, true);
}

bool TabBarViewController::prefersStatusBarHidden() const
{
    return showedController_ ? showedController_->prefersStatusBarHidden() : UIViewController::prefersStatusBarHidden();
}

bool TabBarViewController::prefersHomeIndicatorAutoHidden() const
{
    return showedController_ ? showedController_->prefersHomeIndicatorAutoHidden()
                             : UIViewController::prefersHomeIndicatorAutoHidden();
}
