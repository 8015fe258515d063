/*
 * Creates constraints, directly or from anchors, and moves them in and out of the solver's reach.
 * Activation puts a constraint in the lists of the items it mentions and, if they share a window,
 * in that window's engine. Later changes of constant or priority only mark the engine and schedule
 * a layout, leaving the solving to the layout pass. Items hold their active constraints strongly,
 * while a constraint holds its items weakly, which avoids an ownership cycle.
 */
#include "platform/ui/constraints/NSLayoutConstraint.hpp"

#include "platform/ui/core/UIWindow.hpp"

#include <algorithm>

namespace platform {

namespace {

UIWindow* windowOf(const std::shared_ptr<LayoutItem>& item)
{
    UIView* owner = item ? item->layoutOwningView() : nullptr;
    return owner ? owner->window() : nullptr;
}

// The one window both items are in, or null.
UIWindow* sharedWindow(const NSLayoutConstraint& constraint)
{
    auto first = constraint.firstItem();
    auto second = constraint.secondItem();
    UIWindow* window = windowOf(first);
    // A missing second item does not matter here, so a constant-only constraint belongs to its
    // first item's window.
    if (!window || (second && windowOf(second) != window))
        return nullptr;
    return window;
}

void removeFrom(std::vector<std::shared_ptr<NSLayoutConstraint>>& list, const NSLayoutConstraint* constraint)
{
    list.erase(std::remove_if(list.begin(), list.end(), [constraint](const auto& c) { return c.get() == constraint; }),
        list.end());
}

} // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::create(std::shared_ptr<LayoutItem> firstItem,
    NSLayoutAttribute firstAttribute, NSLayoutRelation relation, std::shared_ptr<LayoutItem> secondItem,
    NSLayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant)
{
    std::shared_ptr<NSLayoutConstraint> constraint(new NSLayoutConstraint());
    constraint->firstItem_ = firstItem;
    constraint->firstAttribute_ = firstAttribute;
    constraint->relation_ = relation;
    constraint->secondItem_ = secondItem;
    // Without a second item the attribute passed in is dropped, so no constraint starts out with a
    // second attribute that refers to nothing.
    constraint->secondAttribute_ = secondItem ? secondAttribute : NSLayoutAttribute::notAnAttribute;
    constraint->multiplier_ = multiplier;
    constraint->constant_ = constant;
    return constraint;
}

void NSLayoutConstraint::invalidateEngine() const
{
    // An inactive constraint is in no engine, so its new value simply waits until activation.
    if (!active_)
        return;
    if (UIWindow* window = sharedWindow(*this)) {
        window->layoutEngine().setNeedsSolve();
        window->scheduleLayout();
    }
}

void NSLayoutConstraint::setConstant(CGFloat constant)
{
    if (constant == constant_)
        return;
    constant_ = constant;
    invalidateEngine();
}

void NSLayoutConstraint::setPriority(UILayoutPriority priority)
{
    // Clamping comes before the comparison: setting 1200 on a required constraint gives 1000,
    // equals the current value and causes no new solve. A value of 0 becomes 1.
    priority.rawValue = std::clamp(priority.rawValue, 1.0, UILayoutPriority::required().rawValue);
    if (priority == priority_)
        return;
    priority_ = priority;
    invalidateEngine();
}

void NSLayoutConstraint::setActive(bool active)
{
    if (active == active_)
        return;
    auto first = firstItem();
    auto second = secondItem();
    if (active && !first)
        return; // an item that is gone cannot be constrained
    // Deactivation erases the shared pointers in the items' lists, which may be the last ones;
    // this local one keeps the constraint alive until the method returns.
    auto self = shared_from_this();
    active_ = active;
    // A constraint between two attributes of one item, such as its width and height, is added to
    // that item's list twice. Removal erases every match on the first turn and finds nothing on
    // the second.
    for (const auto& item : { first, second }) {
        if (!item)
            continue;
        if (active)
            item->constraints_.push_back(self);
        else
            removeFrom(item->constraints_, this);
    }
    UIWindow* window = sharedWindow(*this);
    if (active && window)
        window->layoutEngine().install(self);
    if (!active) {
        // Each item's window is asked separately, because the items may no longer share one by
        // now. When they do, the same engine gets the call twice.
        for (const auto& item : { first, second }) {
            if (UIWindow* w = windowOf(item))
                w->layoutEngine().uninstall(this);
        }
    }
    if (window)
        window->scheduleLayout();
}

void NSLayoutConstraint::activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints)
{
    for (const auto& constraint : constraints)
        constraint->setActive(true);
}

// Pass a separate list, not an item's affectingConstraints() itself: each deactivation erases from
// that vector and would invalidate this loop.
void NSLayoutConstraint::deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints)
{
    for (const auto& constraint : constraints)
        constraint->setActive(false);
}

// ---- anchors ----

namespace {

// Locks the weak items of the anchors; b is null for a constant-only constraint. If the item of a
// has gone, the constraint is still created, but setActive(true) leaves it inactive.
std::shared_ptr<NSLayoutConstraint> make(const NSLayoutAnchor& a, NSLayoutRelation relation, const NSLayoutAnchor* b,
    CGFloat multiplier, CGFloat constant)
{
    return NSLayoutConstraint::create(a.item.lock(), a.attribute, relation, b ? b->item.lock() : nullptr,
        b ? b->attribute : NSLayoutAttribute::notAnAttribute, multiplier, constant);
}

} // namespace

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other, CGFloat constant) const
{
    return make(*this, NSLayoutRelation::equal, &other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualTo(const NSLayoutAnchor& other, CGFloat constant) const
{
    return make(*this, NSLayoutRelation::lessThanOrEqual, &other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualTo(const NSLayoutAnchor& other, CGFloat constant) const
{
    return make(*this, NSLayoutRelation::greaterThanOrEqual, &other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other, CGFloat multiplier, CGFloat constant) const
{
    // With multiplier 0.5 and constant 10, another width of 200 asks for 110.
    return make(*this, NSLayoutRelation::equal, &other, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToConstant(CGFloat constant) const
{
    return make(*this, NSLayoutRelation::equal, nullptr, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualToConstant(CGFloat constant) const
{
    return make(*this, NSLayoutRelation::lessThanOrEqual, nullptr, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualToConstant(CGFloat constant) const
{
    return make(*this, NSLayoutRelation::greaterThanOrEqual, nullptr, 1, constant);
}

} // namespace platform
