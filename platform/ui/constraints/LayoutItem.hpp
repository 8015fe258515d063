#pragma once

#include "platform/layout/Variable.hpp"

#include <memory>
#include <vector>

namespace platform {

class NSLayoutConstraint;
class UIView;
struct NSLayoutAnchor;

// Something that constraints can relate: a view or a layout guide. Its four unknowns
// (left, top, width, height) are in an unscrolled window space: a subview's left is its
// superview's left plus its frame's x less the superview's bounds origin. The item keeps
// the active constraints that mention it.
class LayoutItem {
public:
    struct Variables {
        layout::Variable left { "left" };
        layout::Variable top { "top" };
        layout::Variable width { "width" };
        layout::Variable height { "height" };
    };

    virtual ~LayoutItem() = default;

    const Variables& layoutVariables() const { return variables_; }
    // The view whose tree the item belongs to (the view itself, or a guide's owner).
    virtual UIView* layoutOwningView() = 0;
    // A shared pointer to this item that keeps its owner alive.
    virtual std::shared_ptr<LayoutItem> sharedLayoutItem() = 0;

    // ---- anchors ----
    NSLayoutAnchor leftAnchor();
    NSLayoutAnchor rightAnchor();
    NSLayoutAnchor leadingAnchor();
    NSLayoutAnchor trailingAnchor();
    NSLayoutAnchor topAnchor();
    NSLayoutAnchor bottomAnchor();
    NSLayoutAnchor widthAnchor();
    NSLayoutAnchor heightAnchor();
    NSLayoutAnchor centerXAnchor();
    NSLayoutAnchor centerYAnchor();

    // The active constraints that mention this item.
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& affectingConstraints() const { return constraints_; }

private:
    friend class NSLayoutConstraint;
    Variables variables_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
};

} // namespace platform
