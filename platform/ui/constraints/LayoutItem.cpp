/*
 * Builds the anchors by pairing the item's shared pointer with one attribute. The pointer comes
 * from the virtual sharedLayoutItem, so a view or a guide decides what ownership it shares. An
 * anchor then stores it weakly: keeping an anchor does not keep its item alive, and one whose item
 * has gone yields a null item when a constraint is made from it.
 */
#include "platform/ui/constraints/LayoutItem.hpp"

#include "platform/ui/constraints/NSLayoutConstraint.hpp"

namespace platform {

NSLayoutAnchor LayoutItem::leftAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::left }; }
NSLayoutAnchor LayoutItem::rightAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::right }; }
NSLayoutAnchor LayoutItem::leadingAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::leading }; }
NSLayoutAnchor LayoutItem::trailingAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::trailing }; }
NSLayoutAnchor LayoutItem::topAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::top }; }
NSLayoutAnchor LayoutItem::bottomAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::bottom }; }
NSLayoutAnchor LayoutItem::widthAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::width }; }
NSLayoutAnchor LayoutItem::heightAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::height }; }
NSLayoutAnchor LayoutItem::centerXAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::centerX }; }
NSLayoutAnchor LayoutItem::centerYAnchor() { return { sharedLayoutItem(), NSLayoutAttribute::centerY }; }

} // namespace platform
