#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBar.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarLabelItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarViewItem.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/FixedSizeView.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

std::shared_ptr<NavigationBarViewItem> sizedItem(CGFloat width, CGFloat height)
{
    return NavigationBarViewItem::create(FixedSizeView::create({ width, height }));
}

NavigationBarButtonItem::Content titled(std::string title, UIButton::ButtonType type = UIButton::ButtonType::custom)
{
    NavigationBarButtonItem::Content content;
    content.type = type;
    content.title = std::move(title);
    return content;
}

class Tapped {
public:
    void tapped() { ++taps; }
    int taps = 0;
};

// A phone-wide bar at the top of a window.
class NavigationBarTest : public ::testing::Test {
protected:
    NavigationBarTest() { window->addSubview(bar); }

    CGRect frameOf(const std::shared_ptr<NavigationItem>& item)
    {
        window->layoutIfNeeded();
        return item->view()->frame();
    }

    void tap(CGPoint point)
    {
        window->layoutIfNeeded();
        window->sendTouch(UITouch::Phase::began, point);
        window->sendTouch(UITouch::Phase::ended, point);
    }

    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 390, 844));
    std::shared_ptr<NavigationBar> bar = NavigationBar::create(rect(0, 0, 390, 44));
};

} // namespace

TEST_F(NavigationBarTest, StartsEmptyOnWhiteWithAnInvisibleSeparator)
{
    EXPECT_FALSE(bar->titleItem());
    EXPECT_FALSE(bar->leftItem());
    EXPECT_FALSE(bar->rightItem());
    EXPECT_TRUE(bar->passInsideTouches());
    EXPECT_EQ(bar->backgroundColor(), UIColor::white());
    EXPECT_FALSE(bar->effectsView()->effect());
    EXPECT_FALSE(bar->separatorColor());
    EXPECT_EQ(bar->tintColor(), UIColor::black());
    EXPECT_EQ(bar->contentInsets(), (UIEdgeInsets { 0, 20, 0, 20 }));
    EXPECT_DOUBLE_EQ(bar->minimumItemSpacing(), 10);
    ASSERT_EQ(bar->subviews().size(), 2u);
    EXPECT_EQ(bar->subviews()[0], bar->effectsView());
    EXPECT_EQ(bar->subviews()[1], bar->separator());

    window->layoutIfNeeded();
    EXPECT_EQ(bar->effectsView()->frame(), rect(0, 0, 390, 44));
    EXPECT_EQ(bar->separator()->frame(), rect(0, 43, 390, 1));
}

TEST_F(NavigationBarTest, BackgroundSwitchesBetweenBlurAndColour)
{
    bar->setBackground(NavigationBar::Blur { UIBlurEffect::Style::light });
    EXPECT_EQ(bar->backgroundColor(), UIColor::clear());
    EXPECT_EQ(bar->effectsView()->effect(), UIBlurEffect { UIBlurEffect::Style::light });

    bar->setBackground(NavigationBar::Color { UIColor::red() });
    EXPECT_EQ(bar->backgroundColor(), UIColor::red());
    EXPECT_FALSE(bar->effectsView()->effect());
}

TEST_F(NavigationBarTest, PlacesItemsInsideTheInsets)
{
    struct Case {
        UIEdgeInsets insets;
        CGFloat itemHeight;
        CGFloat expectedCenterY;
        CGFloat expectedHeight;
    };
    const Case cases[] = {
        { { 0, 20, 0, 20 }, 30, 22, 30 },
        // Top inset 20: centred 10 points lower, at most 24 tall.
        { { 20, 20, 0, 20 }, 30, 32, 24 },
        { { 0, 8, 10, 12 }, 20, 17, 20 },
    };
    for (const auto& c : cases) {
        auto title = sizedItem(100, c.itemHeight);
        auto left = sizedItem(30, c.itemHeight);
        auto right = sizedItem(40, c.itemHeight);
        bar->setContentInsets(c.insets);
        bar->setTitleItem(title);
        bar->setLeftItem(left);
        bar->setRightItem(right);

        const CGRect t = frameOf(title), l = frameOf(left), r = frameOf(right);
        EXPECT_DOUBLE_EQ(l.minX(), c.insets.left);
        EXPECT_DOUBLE_EQ(l.width(), 30);
        EXPECT_DOUBLE_EQ(r.maxX(), 390 - c.insets.right);
        EXPECT_DOUBLE_EQ(r.width(), 40);
        EXPECT_DOUBLE_EQ(t.midX(), 195);
        for (const CGRect& frame : { t, l, r }) {
            EXPECT_DOUBLE_EQ(frame.midY(), c.expectedCenterY);
            EXPECT_DOUBLE_EQ(frame.height(), c.expectedHeight);
        }
    }
}

TEST_F(NavigationBarTest, ALongTitleGivesWayToTheSideItems)
{
    auto title = sizedItem(400, 20);
    auto left = sizedItem(60, 30);
    auto right = sizedItem(30, 30);
    bar->setTitleItem(title);
    bar->setLeftItem(left);
    bar->setRightItem(right);

    const CGRect t = frameOf(title), l = frameOf(left), r = frameOf(right);
    EXPECT_EQ(l, rect(20, 7, 60, 30));
    EXPECT_EQ(r, rect(340, 7, 30, 30));
    EXPECT_GE(t.minX(), l.maxX() + 10 - 1e-9);
    EXPECT_LE(t.maxX(), r.minX() - 10 + 1e-9);
    EXPECT_GT(t.width(), 0);
}

TEST_F(NavigationBarTest, WithoutATitleSideItemsAreNotTiedToEachOther)
{
    // Each side item only keeps the spacing from the bar's far edge, so wide ones may overlap.
    auto left = sizedItem(340, 30);
    auto right = sizedItem(340, 30);
    bar->setLeftItem(left);
    bar->setRightItem(right);
    EXPECT_EQ(frameOf(left), rect(20, 7, 340, 30));
    EXPECT_EQ(frameOf(right), rect(30, 7, 340, 30));
}

TEST_F(NavigationBarTest, ReplacingItemsKeepsOneViewPerSlot)
{
    auto first = sizedItem(30, 30);
    auto second = sizedItem(50, 30);
    bar->setLeftItem(first);
    bar->setLeftItem(first); // the same item again gets fresh constraints, not a second set
    EXPECT_EQ(frameOf(first), rect(20, 7, 30, 30));
    EXPECT_EQ(bar->subviews().size(), 3u);

    bar->setLeftItem(second);
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(frameOf(second), rect(20, 7, 50, 30));

    bar->setLeftItem(nullptr);
    EXPECT_EQ(second->view()->superview(), nullptr);
    EXPECT_EQ(bar->subviews().size(), 2u);
}

TEST_F(NavigationBarTest, TitleTintNeedsATitleItem)
{
    bar->setTitleTintColor(UIColor::red());
    EXPECT_FALSE(bar->titleTintColor());

    auto title = NavigationBarLabelItem::create("Settings", std::nullopt, std::nullopt);
    bar->setTitleItem(title);
    bar->setTitleTintColor(UIColor::red());
    EXPECT_EQ(bar->titleTintColor(), UIColor::red());
    EXPECT_EQ(title->label()->textColor(), UIColor::red());
    EXPECT_EQ(title->view()->superview(), bar.get());
}

TEST_F(NavigationBarTest, BarTintReachesItemsWithoutATintOfTheirOwn)
{
    auto plain = NavigationBarButtonItem::create(titled("Store"));
    auto own = NavigationBarButtonItem::create(titled("Settings"));
    own->setTintColor(UIColor::white());
    auto disabledLabel = NavigationBarLabelItem::create("Hints", std::nullopt, std::nullopt);
    disabledLabel->setState(NavigationItemState::disabled);
    bar->setLeftItem(plain);
    bar->setRightItem(own);
    bar->setTitleItem(disabledLabel);
    EXPECT_EQ(plain->button()->titleColor(UIControl::State::normal), UIColor::black());

    bar->setTintColor(UIColor::red());
    EXPECT_EQ(plain->button()->titleColor(UIControl::State::normal), UIColor::red());
    EXPECT_EQ(plain->button()->tintColor(), UIColor::red());
    EXPECT_EQ(own->button()->titleColor(UIControl::State::normal), UIColor::white());
    EXPECT_EQ(disabledLabel->label()->textColor(), UIColor::darkGray());

    // Tinted as a plain view, the bar still tints its items.
    UIView& view = *bar;
    view.setTintColor(UIColor::blue());
    EXPECT_EQ(plain->button()->titleColor(UIControl::State::normal), UIColor::blue());
}

TEST_F(NavigationBarTest, HitTestingLetsEmptyPartsThrough)
{
    auto button = NavigationBarButtonItem::create(titled("Store"));
    bar->setLeftItem(button);
    window->layoutIfNeeded();
    const CGRect b = button->view()->frame();
    ASSERT_GT(b.width(), 0);

    struct Case {
        bool passInsideTouches;
        CGPoint point;
        bool inside;
    };
    const Case cases[] = {
        { true, { 300, 20 }, false }, // inside the bar, away from every item
        { true, { b.midX(), b.midY() }, true },
        { true, { b.maxX() + 15, b.midY() }, true }, // in the button's enlarged touch area
        { true, { b.midX(), -5 }, false }, // outside the bar, though in that touch area
        { false, { 300, 20 }, true },
        { false, { 300, 50 }, false },
    };
    for (const auto& c : cases) {
        bar->setPassInsideTouches(c.passInsideTouches);
        EXPECT_EQ(bar->pointInside(c.point, nullptr), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(NavigationBarTest, ButtonItemReactsOnlyWhileItHasATarget)
{
    auto target = std::make_shared<Tapped>();
    auto untargeted = NavigationBarButtonItem::create(titled("Store"), target, nullptr);
    bar->setLeftItem(untargeted);
    window->layoutIfNeeded();
    const CGPoint center { untargeted->view()->frame().midX(), untargeted->view()->frame().midY() };
    EXPECT_FALSE(untargeted->button()->isUserInteractionEnabled());
    tap(center);
    EXPECT_EQ(target->taps, 0);

    untargeted->addTarget(target, &Tapped::tapped, UIControl::Event::touchUpInside);
    EXPECT_TRUE(untargeted->button()->isUserInteractionEnabled());
    tap(center);
    EXPECT_EQ(target->taps, 1);

    untargeted->removeTarget(target, &Tapped::tapped, UIControl::Event::touchUpInside);
    EXPECT_FALSE(untargeted->button()->isUserInteractionEnabled());
    tap(center);
    EXPECT_EQ(target->taps, 1);
}

TEST_F(NavigationBarTest, ButtonItemDoesNotKeepItsTargetAlive)
{
    auto target = std::make_shared<Tapped>();
    std::weak_ptr<Tapped> watch = target;
    auto item = NavigationBarButtonItem::create(titled("Store"), target, &Tapped::tapped);
    bar->setRightItem(item);
    window->layoutIfNeeded();
    const CGPoint center { item->view()->frame().midX(), item->view()->frame().midY() };
    tap(center);
    EXPECT_EQ(target->taps, 1);

    target.reset();
    EXPECT_TRUE(watch.expired());
    tap(center); // the target is gone: the tap does nothing
    EXPECT_TRUE(item->button()->allTargets().empty());

    // Removing a target from an item whose only target is gone turns interaction off.
    auto other = std::make_shared<Tapped>();
    item->removeTarget(other, &Tapped::tapped, UIControl::Event::touchUpInside);
    EXPECT_FALSE(item->button()->isUserInteractionEnabled());
}

TEST(NavigationBarItems, ButtonItemStateAndContent)
{
    VirtualMainLoop loop;
    auto item = NavigationBarButtonItem::create(titled("Store", UIButton::ButtonType::system));
    EXPECT_EQ(item->button()->buttonType(), UIButton::ButtonType::system);
    EXPECT_EQ(item->button()->tapAreaInsets(), (UIEdgeInsets { -20, -20, -20, -20 }));
    EXPECT_GT(item->button()->frame().width(), 0); // sized to fit its title
    EXPECT_EQ(item->title(), "Store");
    EXPECT_EQ(item->state(), NavigationItemState::enabled);

    item->setState(NavigationItemState::disabled);
    EXPECT_FALSE(item->button()->isEnabled());
    EXPECT_EQ(item->button()->currentTitleColor(), UIColor::darkGray());
    item->setState(NavigationItemState::enabled);
    EXPECT_TRUE(item->button()->isEnabled());
}

TEST(NavigationBarItems, LabelItemShowsItsStateInTheTextColour)
{
    VirtualMainLoop loop;
    auto tinted = NavigationBarLabelItem::create("Hints", UIColor::red(), std::nullopt);
    EXPECT_EQ(tinted->label()->textColor(), UIColor::red());
    EXPECT_EQ(tinted->label()->baselineAdjustment(), UIBaselineAdjustment::alignCenters);
    EXPECT_TRUE(tinted->label()->adjustsFontSizeToFitWidth());
    tinted->setState(NavigationItemState::disabled);
    EXPECT_EQ(tinted->label()->textColor(), UIColor::darkGray());
    tinted->applyTintColor(UIColor::white()); // ignored while disabled
    EXPECT_EQ(tinted->label()->textColor(), UIColor::darkGray());
    tinted->setDisabledColor(UIColor::black());
    EXPECT_EQ(tinted->label()->textColor(), UIColor::black());
    tinted->setState(NavigationItemState::enabled);
    EXPECT_EQ(tinted->label()->textColor(), UIColor::red());

    auto label = UILabel::create();
    const UIColor defaultColor = label->textColor();
    label->setTextColor(UIColor::white());
    auto wrapped = NavigationBarLabelItem::create(label);
    EXPECT_EQ(wrapped->tintColor(), UIColor::white());
    wrapped->setTintColor(std::nullopt);
    wrapped->setState(NavigationItemState::disabled);
    wrapped->setState(NavigationItemState::enabled);
    EXPECT_EQ(label->textColor(), defaultColor);
}

TEST(NavigationBarItems, ViewItemReportsEveryStateWrite)
{
    VirtualMainLoop loop;
    std::vector<NavigationItemState> seen;
    auto item = NavigationBarViewItem::create(UIView::create(), [&](NavigationBarViewItem& self, NavigationItemState state) {
        EXPECT_EQ(self.state(), state);
        seen.push_back(state);
    });
    EXPECT_TRUE(seen.empty());
    item->setState(NavigationItemState::enabled);
    item->setState(NavigationItemState::disabled);
    EXPECT_EQ(seen, (std::vector { NavigationItemState::enabled, NavigationItemState::disabled }));

    item->setTintColor(UIColor::red());
    EXPECT_EQ(item->view()->tintColor(), UIColor::red());
}
