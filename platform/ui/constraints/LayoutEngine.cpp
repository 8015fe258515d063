/*
 * Keeps the installed constraints and, when asked, solves them and writes the results to the
 * views. Installing and removing only mark the layout as out of date, so many changes cost one
 * solve. Each solve builds a new solver from the current state: it collects the views and guides
 * involved, fixes what is already known, adds the installed constraints and reads the values back.
 * Positions in the solver share one coordinate space starting at the root, which lets items with
 * different superviews be related directly.
 */
#include "platform/ui/constraints/LayoutEngine.hpp"

#include "platform/layout/Solver.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

using layout::Expression;

// An item has just four variables: left, top, width and height. Other attributes are derived from
// them: with left 20 and width 100, right is 120 and centerX is 70. Leading is taken as left and
// trailing as right.
Expression attributeExpression(const LayoutItem& item, NSLayoutAttribute attribute)
{
    const auto& v = item.layoutVariables();
    switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::leading:
        return v.left;
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::trailing:
        return v.left + v.width;
    case NSLayoutAttribute::top:
        return v.top;
    case NSLayoutAttribute::bottom:
        return v.top + v.height;
    case NSLayoutAttribute::width:
        return v.width;
    case NSLayoutAttribute::height:
        return v.height;
    case NSLayoutAttribute::centerX:
        return v.left + v.width * 0.5;
    case NSLayoutAttribute::centerY:
        return v.top + v.height * 0.5;
    case NSLayoutAttribute::notAnAttribute:
        break;
    }
    return Expression(0);
}

layout::Relation relationFor(NSLayoutRelation relation)
{
    switch (relation) {
    case NSLayoutRelation::lessThanOrEqual:
        return layout::Relation::lessThanOrEqual;
    case NSLayoutRelation::greaterThanOrEqual:
        return layout::Relation::greaterThanOrEqual;
    case NSLayoutRelation::equal:
        break;
    }
    return layout::Relation::equal;
}

} // namespace

void LayoutEngine::install(const std::shared_ptr<NSLayoutConstraint>& constraint)
{
    // A second copy would add the same equation twice and would remain after one uninstall.
    if (!constraint || isInstalled(constraint.get()))
        return;
    installed_.push_back(constraint);
    needsSolve_ = true;
}

void LayoutEngine::uninstall(const NSLayoutConstraint* constraint)
{
    auto it = std::find_if(installed_.begin(), installed_.end(), [constraint](const auto& c) { return c.get() == constraint; });
    if (it == installed_.end())
        return;
    installed_.erase(it);
    needsSolve_ = true;
}

bool LayoutEngine::isInstalled(const NSLayoutConstraint* constraint) const
{
    return std::any_of(installed_.begin(), installed_.end(), [constraint](const auto& c) { return c.get() == constraint; });
}

bool LayoutEngine::solveIfNeeded()
{
    if (!needsSolve()) {
        needsSolve_ = false;
        return false;
    }
    // Cleared before the work starts, so a change made while solving can mark the layout as out of
    // date again.
    needsSolve_ = false;

    // The views the constraints touch, with every ancestor up to the window: a view's
    // variables are relative to its superview's.
    std::vector<UIView*> views;
    // A tracked view's ancestors are tracked too, so the climb can stop at the first known view.
    // The chain is then added in reverse, which puts superviews ahead of their subviews in
    // `views`.
    std::unordered_set<UIView*> tracked;
    std::vector<UILayoutGuide*> guides;
    std::unordered_set<UILayoutGuide*> seenGuides;
    auto track = [&](UIView* view) {
        std::vector<UIView*> chain;
        for (UIView* v = view; v && !tracked.contains(v); v = v->superview())
            chain.push_back(v);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            tracked.insert(*it);
            views.push_back(*it);
        }
    };
    std::vector<std::shared_ptr<NSLayoutConstraint>> live;
    for (const auto& constraint : installed_) {
        auto first = constraint->firstItem();
        auto second = constraint->secondItem();
        // A constraint whose first item is gone is left out of this solve but stays in the
        // installed list.
        if (!first)
            continue;
        live.push_back(constraint);
        for (const auto& item : { first, second }) {
            if (!item)
                continue;
            track(item->layoutOwningView());
            if (auto* guide = dynamic_cast<UILayoutGuide*>(item.get()); guide && seenGuides.insert(guide).second)
                guides.push_back(guide);
        }
    }

    layout::Solver solver;
    using layout::equal;
    using layout::greaterOrEqual;
    using layout::lessOrEqual;
    for (UIView* view : views) {
        const auto& v = view->layoutVariables();
        // A root is the fixed point of the system: its origin is 0 and its size is taken from its
        // bounds.
        if (view == &window_ || !view->superview()) {
            const CGRect bounds = view->bounds();
            solver.addConstraint(equal(v.left, 0));
            solver.addConstraint(equal(v.top, 0));
            solver.addConstraint(equal(v.width, bounds.width()));
            solver.addConstraint(equal(v.height, bounds.height()));
            continue;
        }
        const auto& s = view->superview()->layoutVariables();
        const CGRect superBounds = view->superview()->bounds();
        // A view that still uses its frame is an input here, not a result. Subtracting the
        // superview's bounds origin removes scrolling: with bounds starting at y 100 and a frame
        // at y 130, the view's top is the superview's top plus 30.
        if (view->translatesAutoresizingMaskIntoConstraints()) {
            const CGRect frame = view->frame();
            solver.addConstraint(equal(v.left, s.left + (frame.minX() - superBounds.minX())));
            solver.addConstraint(equal(v.top, s.top + (frame.minY() - superBounds.minY())));
            solver.addConstraint(equal(v.width, frame.width()));
            solver.addConstraint(equal(v.height, frame.height()));
            continue;
        }
        const CGSize intrinsic = view->intrinsicContentSize();
        const struct {
            CGFloat size;
            const layout::Variable& variable;
            UILayoutConstraintAxis axis;
        } axes[] = { { intrinsic.width, v.width, UILayoutConstraintAxis::horizontal },
            { intrinsic.height, v.height, UILayoutConstraintAxis::vertical } };
        for (const auto& axis : axes) {
            // A negative size means the view has no natural size on this axis, so only other
            // constraints determine it.
            if (axis.size < 0)
                continue;
            // Two inequalities instead of one equation, so growing and shrinking can have
            // different priorities. For a natural width of 80, hugging asks for at most 80 and
            // compression resistance for at least 80.
            solver.addConstraint(lessOrEqual(axis.variable, axis.size, view->contentHuggingPriority(axis.axis).rawValue));
            solver.addConstraint(
                greaterOrEqual(axis.variable, axis.size, view->contentCompressionResistancePriority(axis.axis).rawValue));
        }
    }
    for (UILayoutGuide* guide : guides) {
        // Only the safe area has a rectangle known in advance; other guides are placed by the
        // constraints that mention them. With an owner 800 high and insets of 50 and 30, the guide
        // starts 50 down and is 720 high.
        if (guide->kind() != UILayoutGuide::Kind::safeArea)
            continue;
        const auto& g = guide->layoutVariables();
        const auto& o = guide->owningView()->layoutVariables();
        const UIEdgeInsets insets = guide->owningView()->safeAreaInsets();
        solver.addConstraint(equal(g.left, o.left + insets.left));
        solver.addConstraint(equal(g.top, o.top + insets.top));
        solver.addConstraint(equal(g.width, o.width - (insets.left + insets.right)));
        solver.addConstraint(equal(g.height, o.height - (insets.top + insets.bottom)));
    }
    for (const auto& constraint : live) {
        const Expression lhs = attributeExpression(*constraint->firstItem(), constraint->firstAttribute());
        auto second = constraint->secondItem();
        // The multiplier applies to the attribute before the constant is added: half of a width of
        // 200 plus 8 is 108.
        const Expression rhs = second
            ? attributeExpression(*second, constraint->secondAttribute()) * constraint->multiplier() + constraint->constant()
            : Expression(constraint->constant());
        solver.addConstraint(layout::Constraint(lhs, relationFor(constraint->relation()), rhs, constraint->priority().rawValue));
    }
    solver.updateVariables();

    // Set only while the solved values are written to the views.
    applying_ = true;
    for (UIView* view : views) {
        // Skips the views whose geometry went in as fixed values above.
        if (view == &window_ || !view->superview() || view->translatesAutoresizingMaskIntoConstraints())
            continue;
        const auto& v = view->layoutVariables();
        const auto& s = view->superview()->layoutVariables();
        const CGRect superBounds = view->superview()->bounds();
        const CGFloat width = v.width.value(), height = v.height.value();
        // Back from root coordinates to the superview's own: the difference of the two origins
        // plus the bounds origin, so 30 below a superview whose bounds start at 100 gives 130
        // again.
        const CGPoint origin { v.left.value() - s.left.value() + superBounds.minX(), v.top.value() - s.top.value() + superBounds.minY() };
        CGRect bounds = view->bounds();
        // Only the size changes; the bounds origin is kept, as subview positions are measured from
        // it. Negative results become 0.
        bounds.size = { std::max(width, 0.0), std::max(height, 0.0) };
        view->setBounds(bounds);
        view->setCenter({ origin.x + width / 2, origin.y + height / 2 });
    }
    applying_ = false;
    return true;
}

} // namespace platform
