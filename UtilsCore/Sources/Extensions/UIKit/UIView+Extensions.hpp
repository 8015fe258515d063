#pragma once

// Adding views: several at once, and one under a set of optional constraints. Main
// thread only.

#include "platform/graphics/UIEdgeInsets.hpp"
#include "platform/ui/constraints/NSLayoutConstraint.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>
#include <optional>
#include <vector>

// addSubview for each view, in order.
void addSubviews(platform::UIView& view, const std::vector<std::shared_ptr<platform::UIView>>& subviews);

// Where attach() puts a view: the new superview and the constraints to make, each one
// only when given. Edges take margins + insets as their constant, inwards (bottom and
// right negated).
struct Attachment {
    platform::UIView* to = nullptr;
    std::optional<platform::NSLayoutAnchor> top {};
    std::optional<platform::NSLayoutAnchor> bottom {};
    std::optional<platform::NSLayoutAnchor> left {};
    std::optional<platform::NSLayoutAnchor> right {};
    std::optional<platform::NSLayoutAnchor> width {};
    std::optional<platform::NSLayoutAnchor> height {};
    std::optional<platform::CGFloat> widthConstant {};
    std::optional<platform::CGFloat> heightConstant {};
    std::optional<platform::NSLayoutAnchor> centerX {};
    std::optional<platform::NSLayoutAnchor> centerY {};
    platform::UIEdgeInsets margins {};
    platform::UIEdgeInsets insets {};
};

// Moves the view into `attachment.to` (out of its old superview first), stops it
// translating its autoresizing mask, and makes and activates, one by one, the
// constraints given, in the order top, left, bottom, right, width, height, width constant,
// height constant, centre x, centre y. Left and right are absolute: they do not flip for
// right-to-left text. Without a superview it does nothing.
void attach(platform::UIView& view, const Attachment& attachment);

// attach() to `superview` with its four edges and the given insets.
void fill(platform::UIView& view, platform::UIView& superview, const platform::UIEdgeInsets& insets = { });
