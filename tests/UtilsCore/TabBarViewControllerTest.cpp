#include "UtilsCore/Sources/Interface/TabBar/IconTabBarItemView.hpp"
#include "UtilsCore/Sources/Interface/TabBar/TabBarViewController.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/RecordingViewController.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// A bar view that records what the controller tells it and taps on request.
class TestTabBarView : public TabBarViewable {
public:
    static std::shared_ptr<TestTabBarView> create() { return make<TestTabBarView>(CGRect::zero()); }

    std::shared_ptr<TabBarViewDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarViewDelegate> delegate) override { delegate_ = std::move(delegate); }
    const std::vector<std::shared_ptr<TabBarItemViewable>>& items() const override { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItemViewable>> items) override
    {
        items_ = std::move(items);
        ++itemFeeds;
    }
    CGFloat barHeight() const override { return 50; }
    void selectItemAt(int index, bool animated) override { selections.emplace_back(index, animated); }

    void tap(int index)
    {
        if (auto d = delegate())
            d->tabBarViewDidSelectItemAt(*this, index);
    }

    std::vector<std::pair<int, bool>> selections;
    int itemFeeds = 0;

private:
    std::weak_ptr<TabBarViewDelegate> delegate_;
    std::vector<std::shared_ptr<TabBarItemViewable>> items_;
};

class RecordingTabDelegate : public TabBarViewControllerDelegate {
public:
    void tabBarViewControllerDidSelect(TabBarViewController& controller, const TabBarItem& tab) override
    {
        calls.push_back("select " + tab.id + " while at " + std::to_string(controller.selectedIndex()));
    }
    void tabBarViewControllerDidReselect(TabBarViewController&, const TabBarItem& tab) override
    {
        calls.push_back("reselect " + tab.id);
    }
    std::vector<std::string> calls;
};

TabBarItem makeTab(const std::string& id)
{
    return { id, UIViewController::create(), IconTabBarItemView::create(id, std::nullopt, nullptr) };
}

// A screen that asks for light status-bar content and the bottom edge's gestures.
class EdgyController : public UIViewController {
public:
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::lightContent; }
    UIRectEdge preferredScreenEdgesDeferringSystemGestures() const override { return UIRectEdge::bottom; }
};

// A phone-sized window with a 34-point bottom safe area.
class TabBarTest : public ::testing::Test {
protected:
    TabBarTest()
    {
        window->setWindowSafeAreaInsets({ 44, 0, 34, 0 });
        window->makeKeyAndVisible();
    }

    std::shared_ptr<TabBarViewController> show(TabBarViewController::ChildLayout layout,
        TabBarViewController::InsetReference reference, std::vector<TabBarItem> tabs)
    {
        auto controller = TabBarViewController::create(layout, reference, bar, std::move(tabs));
        window->setRootViewController(controller);
        window->layoutIfNeeded();
        return controller;
    }

    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 390, 844));
    std::shared_ptr<TestTabBarView> bar = TestTabBarView::create();
};

} // namespace

TEST_F(TabBarTest, LaysOutTheContainerAndTheBar)
{
    using Layout = TabBarViewController::ChildLayout;
    using Reference = TabBarViewController::InsetReference;
    struct Case {
        Layout layout;
        Reference reference;
        CGRect container;
        CGRect bar;
    };
    const Case cases[] = {
        { Layout::barPinned(0), Reference::safeArea, rect(0, 0, 390, 760), rect(0, 760, 390, 50) },
        { Layout::barPinned(10), Reference::safeArea, rect(0, 0, 390, 750), rect(0, 760, 390, 50) },
        { Layout::fullHeight(), Reference::safeArea, rect(0, 0, 390, 844), rect(0, 760, 390, 50) },
        // Without the safe area the bar also covers the strip below it.
        { Layout::barPinned(0), Reference::none, rect(0, 0, 390, 760), rect(0, 760, 390, 84) },
    };
    for (const auto& c : cases) {
        bar = TestTabBarView::create();
        auto controller = show(c.layout, c.reference, { makeTab("a"), makeTab("b") });
        EXPECT_EQ(controller->containerView()->frame(), c.container);
        EXPECT_EQ(bar->frame(), c.bar);
        const auto& shown = controller->showedController();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->view()->frame(), (CGRect { { 0, 0 }, c.container.size }));
        // Behind a bar that lies over it, the child's safe area ends above the bar.
        const bool over = c.layout == Layout::fullHeight();
        EXPECT_EQ(shown->additionalSafeAreaInsets().bottom, over ? 50 : 0);
        if (over) {
            EXPECT_EQ(shown->view()->safeAreaInsets().bottom, 844 - 760);
        }
    }
}

TEST_F(TabBarTest, ShowsTheFirstTabWhenTheViewLoads)
{
    auto tabs = std::vector { makeTab("a"), makeTab("b") };
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, tabs);
    EXPECT_EQ(bar->delegate(), controller);
    EXPECT_EQ(bar->items().size(), 2u);
    EXPECT_EQ(bar->items()[1], tabs[1].itemView);
    EXPECT_EQ(bar->selections, (std::vector<std::pair<int, bool>> { { 0, false } }));
    EXPECT_EQ(controller->showedController(), tabs[0].viewController);
    EXPECT_EQ(tabs[0].viewController->parent(), controller);
    EXPECT_EQ(controller->selectedTab()->id, "a");
    EXPECT_EQ(controller->tab("b")->viewController, tabs[1].viewController);
    EXPECT_FALSE(controller->tab("c"));
}

TEST_F(TabBarTest, SelectsByIndexAndById)
{
    auto tabs = std::vector { makeTab("a"), makeTab("b"), makeTab("c") };
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, tabs);

    controller->select(2, true);
    EXPECT_EQ(controller->selectedIndex(), 2);
    EXPECT_EQ(controller->showedController(), tabs[2].viewController);
    EXPECT_EQ(tabs[0].viewController->parent(), nullptr);
    EXPECT_EQ(tabs[0].viewController->view()->superview(), nullptr);
    EXPECT_EQ(tabs[2].viewController->view()->superview(), controller->containerView().get());

    controller->select("b", false);
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(controller->showedController(), tabs[1].viewController);
    EXPECT_EQ(bar->selections.back(), std::make_pair(1, false));
    EXPECT_EQ(controller->children().size(), 1u);

    // The shown child is taken out and put back, never doubled.
    controller->select(1, false);
    EXPECT_EQ(controller->children().size(), 1u);
    EXPECT_EQ(tabs[1].viewController->view()->superview(), controller->containerView().get());
}

TEST_F(TabBarTest, UnknownIndexOrIdIsReportedAndChangesNothing)
{
    auto tabs = std::vector { makeTab("a"), makeTab("b") };
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, tabs);
    controller->select(1, false);
    const auto selections = bar->selections.size();

    struct Case {
        std::function<void()> select;
        std::string domain;
        std::string message;
    };
    const Case cases[] = {
        { [&] { controller->select(2, false); }, "[Assertion]: Failed To Select Tab At Index", "unknown tab index: 2" },
        { [&] { controller->select(-1, false); }, "[Assertion]: Failed To Select Tab At Index", "unknown tab index: -1" },
        { [&] { controller->select("x", false); }, "[Assertion]: Failed To Select Tab With Id", "unknown tab id: x" },
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        c.select();
        ASSERT_EQ(tracker->count(), 1u) << c.message;
        EXPECT_EQ(tracker->errors()[0].domain(), c.domain);
        EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), c.message);
        EXPECT_EQ(controller->selectedIndex(), 1);
        EXPECT_EQ(controller->showedController(), tabs[1].viewController);
        EXPECT_EQ(bar->selections.size(), selections);
    }

    // A shorter list while a later index is selected keeps the shown child.
    ScopedErrorTracker tracker;
    controller->setTabs({ tabs[0] });
    EXPECT_EQ(tracker->count(), 1u);
    EXPECT_EQ(bar->items().size(), 1u);
    EXPECT_EQ(controller->showedController(), tabs[1].viewController);
    EXPECT_FALSE(controller->selectedTab());
}

TEST_F(TabBarTest, AnEmptyTabListIsReportedWhenTheViewLoads)
{
    ScopedErrorTracker tracker;
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, {});
    EXPECT_EQ(tracker->count(), 1u);
    EXPECT_FALSE(controller->showedController());
}

TEST_F(TabBarTest, AssigningTabsReshowsTheCurrentIndex)
{
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, { makeTab("a"), makeTab("b") });
    controller->select(1, true);
    auto replacement = std::vector { makeTab("c"), makeTab("d") };
    controller->setTabs(replacement);
    EXPECT_EQ(bar->itemFeeds, 2);
    EXPECT_EQ(bar->items()[0], replacement[0].itemView);
    EXPECT_EQ(bar->selections.back(), std::make_pair(1, false));
    EXPECT_EQ(controller->showedController(), replacement[1].viewController);
}

TEST_F(TabBarTest, TapsOnTheBarTellTheDelegate)
{
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, { makeTab("a"), makeTab("b") });
    auto delegate = std::make_shared<RecordingTabDelegate>();
    controller->setDelegate(delegate);

    bar->tap(0);
    bar->tap(1);
    bar->tap(5); // outside the tabs: ignored
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "reselect a", "select b while at 0" }));
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(bar->selections.back(), std::make_pair(1, true));

    // Selections made in code are not reported.
    controller->select(0, false);
    EXPECT_EQ(delegate->calls.size(), 2u);

    // The delegate is held weakly.
    std::weak_ptr<RecordingTabDelegate> watch = delegate;
    delegate.reset();
    EXPECT_TRUE(watch.expired());
    bar->tap(1);
    EXPECT_EQ(controller->selectedIndex(), 1);
}

TEST_F(TabBarTest, TheShownChildAnswersTheScreenPreferences)
{
    auto journal = std::make_shared<CallJournal>();
    auto quiet = RecordingViewController::create("quiet", journal);
    quiet->statusBarHidden = true;
    quiet->homeIndicatorHidden = true;
    auto tabs = std::vector { makeTab("a"), makeTab("b"), makeTab("c") };
    tabs[1].viewController = quiet;
    tabs[2].viewController = std::make_shared<EdgyController>();
    auto controller = show(TabBarViewController::ChildLayout::barPinned(0),
        TabBarViewController::InsetReference::safeArea, tabs);
    EXPECT_FALSE(controller->prefersStatusBarHidden());
    controller->select("b", false);
    EXPECT_TRUE(controller->prefersStatusBarHidden());
    EXPECT_TRUE(controller->prefersHomeIndicatorAutoHidden());
    EXPECT_EQ(controller->preferredStatusBarStyle(), UIStatusBarStyle::defaultStyle);

    // The two answers that change nothing on the desktop are passed on and recorded.
    controller->select("c", false);
    EXPECT_EQ(controller->preferredStatusBarStyle(), UIStatusBarStyle::lightContent);
    EXPECT_EQ(controller->preferredScreenEdgesDeferringSystemGestures(), UIRectEdge::bottom);
    EXPECT_EQ(window->screenPreferences().statusBarStyle, UIStatusBarStyle::lightContent);
    EXPECT_EQ(window->screenPreferences().screenEdgesDeferringSystemGestures, UIRectEdge::bottom);
}

TEST(IconTabBarItemView, ColoursFollowTheState)
{
    VirtualMainLoop loop;
    auto item = IconTabBarItemView::create("Gallery", std::nullopt, nullptr);
    EXPECT_EQ(item->state(), TabBarItemState::normal);
    EXPECT_EQ(item->title(), "Gallery");
    EXPECT_EQ(item->titleLabel()->textColor(), UIColor::white().withAlphaComponent(0.6));
    EXPECT_EQ(item->iconView()->tintColor(), UIColor::white().withAlphaComponent(0.6));

    item->setState(TabBarItemState::selected);
    EXPECT_EQ(item->titleLabel()->textColor(), UIColor::white());
    item->setColor(UIColor::red());
    EXPECT_EQ(item->titleLabel()->textColor(), UIColor::red());
    EXPECT_EQ(item->iconView()->tintColor(), UIColor::red());
}

TEST(IconTabBarItemView, ReplacesOnlyItsOwnBadge)
{
    VirtualMainLoop loop;
    auto first = UIView::create();
    auto item = IconTabBarItemView::create("Gallery", std::nullopt, first);
    EXPECT_EQ(first->superview(), item.get());

    auto second = UIView::create();
    item->setBadgeView(second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), item.get());

    // A badge moved elsewhere is left where it is.
    auto elsewhere = UIView::create();
    elsewhere->addSubview(second);
    item->setBadgeView(nullptr);
    EXPECT_EQ(second->superview(), elsewhere.get());
    EXPECT_FALSE(item->badgeView());
}

TEST(IconTabBarItemView, ATapCallsTheHandler)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 390, 844));
    auto item = IconTabBarItemView::create("Gallery", std::nullopt, nullptr);
    item->setFrame(rect(0, 780, 100, 50));
    window->addSubview(item);
    int taps = 0;
    item->setTapHandler([&](TabBarItemViewable& tapped) {
        EXPECT_EQ(&tapped, item.get());
        ++taps;
    });
    window->sendTouch(UITouch::Phase::began, { 50, 800 });
    window->sendTouch(UITouch::Phase::ended, { 50, 800 });
    loop.advance(0.5);
    EXPECT_EQ(taps, 1);
}
