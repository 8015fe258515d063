#pragma once

// The screens' constraint builder: constraints for one view are described inside a
// closure that receives a maker, then made and activated together.
//
//   makeConstraints(*button, [&](ConstraintMaker& make) {
//       make.top().equalTo(title->bottomAnchor()).offset(12);
//       make.leading().trailing().equalToSuperview().inset(16);
//       make.height().equalTo(44);
//       heightHandle = make.height().equalTo(44).constraint();   // change it later
//   });
//
// makeConstraints adds; remakeConstraints first removes what the builder made for the view
// before; updateConstraints changes the constant and priority of matching builder-made
// constraints (same attribute, relation and target) and adds the others. The view stops
// translating its frame into constraints. A number as the target of a position means
// "the superview's same attribute plus that number"; of a size, the size itself.

#include "platform/graphics/CGRect.hpp"
#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/ui/constraints/NSLayoutConstraint.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class UIView;
class UILayoutGuide;

// The constraints one description made; valid once the maker's closure has returned.
class ConstraintHandle {
public:
    ConstraintHandle() = default;

    const std::vector<std::shared_ptr<NSLayoutConstraint>>& layoutConstraints() const;
    // Sets the offset of every constraint (as offset() did when it was made).
    void updateOffset(CGFloat amount) const;
    // Sets the inset: inwards for every edge, as inset() did.
    void updateInset(CGFloat amount) const;
    void updatePriority(UILayoutPriority priority) const;
    void activate() const;
    void deactivate() const;
    bool isActive() const;
    explicit operator bool() const { return state_ && !state_->constraints.empty(); }

private:
    friend class ConstraintDescription;
    struct State {
        std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
        std::vector<CGFloat> insetSigns; // +1 for leading edges, −1 for trailing ones, 0 for sizes
    };
    std::shared_ptr<State> state_;
};

class ConstraintDescription {
public:
    // ---- attributes (chain to constrain several at once) ----
    ConstraintDescription& left() { return add(NSLayoutAttribute::left); }
    ConstraintDescription& right() { return add(NSLayoutAttribute::right); }
    ConstraintDescription& top() { return add(NSLayoutAttribute::top); }
    ConstraintDescription& bottom() { return add(NSLayoutAttribute::bottom); }
    ConstraintDescription& leading() { return add(NSLayoutAttribute::leading); }
    ConstraintDescription& trailing() { return add(NSLayoutAttribute::trailing); }
    ConstraintDescription& width() { return add(NSLayoutAttribute::width); }
    ConstraintDescription& height() { return add(NSLayoutAttribute::height); }
    ConstraintDescription& centerX() { return add(NSLayoutAttribute::centerX); }
    ConstraintDescription& centerY() { return add(NSLayoutAttribute::centerY); }

    // ---- relation and target ----
    ConstraintDescription& equalTo(UIView& view);
    ConstraintDescription& equalTo(UILayoutGuide& guide);
    ConstraintDescription& equalTo(const NSLayoutAnchor& anchor) { return relate(NSLayoutRelation::equal, Target::forAnchor(anchor)); }
    ConstraintDescription& equalTo(CGFloat constant) { return relate(NSLayoutRelation::equal, Target::forConstant(constant)); }
    ConstraintDescription& equalTo(CGSize size) { return relate(NSLayoutRelation::equal, Target::forSize(size)); }
    ConstraintDescription& equalToSuperview() { return relate(NSLayoutRelation::equal, Target::forSuperview()); }
    ConstraintDescription& lessThanOrEqualTo(UIView& view);
    ConstraintDescription& lessThanOrEqualTo(const NSLayoutAnchor& anchor) { return relate(NSLayoutRelation::lessThanOrEqual, Target::forAnchor(anchor)); }
    ConstraintDescription& lessThanOrEqualTo(CGFloat constant) { return relate(NSLayoutRelation::lessThanOrEqual, Target::forConstant(constant)); }
    ConstraintDescription& lessThanOrEqualToSuperview() { return relate(NSLayoutRelation::lessThanOrEqual, Target::forSuperview()); }
    ConstraintDescription& greaterThanOrEqualTo(UIView& view);
    ConstraintDescription& greaterThanOrEqualTo(const NSLayoutAnchor& anchor) { return relate(NSLayoutRelation::greaterThanOrEqual, Target::forAnchor(anchor)); }
    ConstraintDescription& greaterThanOrEqualTo(CGFloat constant) { return relate(NSLayoutRelation::greaterThanOrEqual, Target::forConstant(constant)); }
    ConstraintDescription& greaterThanOrEqualToSuperview() { return relate(NSLayoutRelation::greaterThanOrEqual, Target::forSuperview()); }

    // ---- modifiers ----
    // Added to every constraint's constant as it stands.
    ConstraintDescription& offset(CGFloat amount);
    // Moves every edge inwards (trailing and bottom edges get the negated amount).
    ConstraintDescription& inset(CGFloat amount);
    ConstraintDescription& inset(const UIEdgeInsets& insets);
    ConstraintDescription& multipliedBy(CGFloat factor);
    // Division by 0 keeps the multiplier 1 and is reported as a problem (ProblemReport.hpp).
    ConstraintDescription& dividedBy(CGFloat divisor);
    ConstraintDescription& priority(UILayoutPriority priority);

    // The constraints this description makes (filled once the maker's closure returns).
    ConstraintHandle constraint() const { return handle_; }

private:
    friend class ConstraintMaker;

    struct Target {
        enum class Kind { none, item, anchor, constant, size, superview } kind = Kind::none;
        std::weak_ptr<LayoutItem> item;
        NSLayoutAttribute attribute = NSLayoutAttribute::notAnAttribute;
        CGSize size;
        CGFloat constant = 0;

        static Target forItem(LayoutItem& target);
        static Target forAnchor(const NSLayoutAnchor& anchor);
        static Target forConstant(CGFloat value);
        static Target forSize(CGSize value);
        static Target forSuperview();
    };

    explicit ConstraintDescription(UIView& view);
    ConstraintDescription& add(NSLayoutAttribute attribute);
    ConstraintDescription& relate(NSLayoutRelation relation, Target target);
    // Makes the (inactive) constraints; reports what it cannot make.
    std::vector<std::shared_ptr<NSLayoutConstraint>> makeConstraints();

    UIView* view_;
    std::vector<NSLayoutAttribute> attributes_;
    NSLayoutRelation relation_ = NSLayoutRelation::equal;
    Target target_;
    CGFloat offset_ = 0;
    std::optional<UIEdgeInsets> insets_;
    CGFloat multiplier_ = 1;
    UILayoutPriority priority_ = UILayoutPriority::required();
    ConstraintHandle handle_;
};

class ConstraintMaker {
public:
    explicit ConstraintMaker(UIView& view)
        : view_(view)
    {
    }

    // Starts a new description with the attribute.
    ConstraintDescription& left() { return next().left(); }
    ConstraintDescription& right() { return next().right(); }
    ConstraintDescription& top() { return next().top(); }
    ConstraintDescription& bottom() { return next().bottom(); }
    ConstraintDescription& leading() { return next().leading(); }
    ConstraintDescription& trailing() { return next().trailing(); }
    ConstraintDescription& width() { return next().width(); }
    ConstraintDescription& height() { return next().height(); }
    ConstraintDescription& centerX() { return next().centerX(); }
    ConstraintDescription& centerY() { return next().centerY(); }
    ConstraintDescription& edges() { return next().top().left().bottom().right(); }
    ConstraintDescription& horizontalEdges() { return next().left().right(); }
    ConstraintDescription& verticalEdges() { return next().top().bottom(); }
    ConstraintDescription& size() { return next().width().height(); }
    ConstraintDescription& center() { return next().centerX().centerY(); }

    UIView& view() const { return view_; }
    // Makes every description's constraints.
    std::vector<std::shared_ptr<NSLayoutConstraint>> makeAll();

private:
    ConstraintDescription& next();

    UIView& view_;
    std::deque<ConstraintDescription> descriptions_;
};

using ConstraintClosure = std::function<void(ConstraintMaker&)>;
std::vector<std::shared_ptr<NSLayoutConstraint>> makeConstraints(UIView& view, const ConstraintClosure& closure);
std::vector<std::shared_ptr<NSLayoutConstraint>> remakeConstraints(UIView& view, const ConstraintClosure& closure);
void updateConstraints(UIView& view, const ConstraintClosure& closure);
// Deactivates every constraint the builder made for the view.
void removeConstraints(UIView& view);

} // namespace platform
