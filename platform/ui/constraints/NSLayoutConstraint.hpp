#pragma once

// A layout constraint between attributes of one or two items:
//   first.attribute  relation  second.attribute × multiplier + constant
// (or the constant alone when there is no second item). Activating registers it with
// both items and, once both are in the same window, with that window's layout engine;
// removing a view from its superview deactivates the constraints that tie its subtree to
// views outside it. Constant and priority may change while active. Main thread only.

#include "platform/graphics/CGFloat.hpp"
#include "platform/ui/constraints/LayoutItem.hpp"
#include "platform/ui/constraints/UILayoutConstraintAxis.hpp"
#include "platform/ui/constraints/UILayoutPriority.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class NSLayoutAttribute { left, right, top, bottom, leading, trailing, width, height, centerX, centerY, notAnAttribute };
enum class NSLayoutRelation { lessThanOrEqual, equal, greaterThanOrEqual };

class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
public:
    // ---- creation ----
    static std::shared_ptr<NSLayoutConstraint> create(std::shared_ptr<LayoutItem> firstItem, NSLayoutAttribute firstAttribute,
        NSLayoutRelation relation, std::shared_ptr<LayoutItem> secondItem, NSLayoutAttribute secondAttribute,
        CGFloat multiplier = 1, CGFloat constant = 0);

    // ---- description ----
    std::shared_ptr<LayoutItem> firstItem() const { return firstItem_.lock(); }
    std::shared_ptr<LayoutItem> secondItem() const { return secondItem_.lock(); }
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    CGFloat multiplier() const { return multiplier_; }
    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);
    UILayoutPriority priority() const { return priority_; }
    void setPriority(UILayoutPriority priority);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // Whether the screens' constraint builder made it (remake replaces only those).
    bool isMadeByBuilder() const { return madeByBuilder_; }
    void setMadeByBuilder(bool made) { madeByBuilder_ = made; }

    // ---- activation ----
    bool isActive() const { return active_; }
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

private:
    NSLayoutConstraint() = default;
    // Tells the engine of the window both items share, if any, that layout must be solved.
    void invalidateEngine() const;

    std::weak_ptr<LayoutItem> firstItem_;
    std::weak_ptr<LayoutItem> secondItem_;
    NSLayoutAttribute firstAttribute_ = NSLayoutAttribute::notAnAttribute;
    NSLayoutAttribute secondAttribute_ = NSLayoutAttribute::notAnAttribute;
    NSLayoutRelation relation_ = NSLayoutRelation::equal;
    CGFloat multiplier_ = 1;
    CGFloat constant_ = 0;
    UILayoutPriority priority_ = UILayoutPriority::required();
    std::string identifier_;
    bool active_ = false;
    bool madeByBuilder_ = false;
};

// One attribute of one item, to build constraints from:
//   view->topAnchor().constraintEqualTo(other->bottomAnchor(), 8)->setActive(true);
struct NSLayoutAnchor {
    std::weak_ptr<LayoutItem> item;
    NSLayoutAttribute attribute = NSLayoutAttribute::notAnAttribute;

    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    // Dimensions only.
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other, CGFloat multiplier, CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToConstant(CGFloat constant) const;
};

} // namespace platform
