#pragma once

#include "UtilsCore/Sources/Extensions/UIKit/ViewControllerLayoutAnimator.hpp"
#include "platform/ui/core/UIView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

#include <functional>
#include <memory>

// Child-controller embedding and removal, and the top of a chain of presented
// controllers. Main thread only; nothing here keeps state between calls.
//
// Plain embedding sends, in this order: willMoveToParent(parent) to the child, adds the
// child's view to the container (the parent's view unless given), runs the layout step,
// adds the child to the parent (whose addChild sends willMoveToParent(parent) again),
// then didMoveToParent(parent). Plain removal sends willMoveToParent(nullptr), removes
// the child from its parent (which sends didMoveToParent(nullptr)), takes its view out of
// its superview, then sends didMoveToParent(nullptr) again.

// The layout step of an embedding: (parent, child).
using EmbedLayout = std::function<void(platform::UIViewController& parent, platform::UIViewController& child)>;

// Follows presentedViewController from the controller to the end of the chain; the
// controller itself when it presents nothing.
std::shared_ptr<platform::UIViewController> topPresentedViewController(platform::UIViewController& controller);

// Embeds the child into the parent's view (or the container) with the layout step.
void embed(platform::UIViewController& parent, const std::shared_ptr<platform::UIViewController>& child,
    const EmbedLayout& layout);
void embed(platform::UIViewController& parent, const std::shared_ptr<platform::UIViewController>& child,
    platform::UIView& container, const EmbedLayout& layout);
// The same with the child's view pinned to the four edges of the parent's view (or the
// container).
void embed(platform::UIViewController& parent, const std::shared_ptr<platform::UIViewController>& child);
void embed(platform::UIViewController& parent, const std::shared_ptr<platform::UIViewController>& child,
    platform::UIView& container);

// The child's view stops translating its frame into constraints; its top, bottom, left and
// right are made equal to the container's (constant 0), activated together.
void pinView(platform::UIViewController& child, platform::UIView& container);

// Takes the child out of its parent (order above). Without a parent the same calls run
// without effect.
void removeFromParentController(platform::UIViewController& child);

// Embedding through an animator: willMoveToParent(parent), the view added to the
// container, addChild, didMoveToParent(parent), then the animator with the context
// (presenting: true). When the animator completes, the caller's completion is queued on
// the main queue (never run inside the animator's call).
void embed(platform::UIViewController& parent, const std::shared_ptr<platform::UIViewController>& child,
    ViewControllerLayoutAnimator& animator, bool animated, std::function<void()> completion = { });
void embed(platform::UIViewController& parent, const std::shared_ptr<platform::UIViewController>& child,
    platform::UIView& container, ViewControllerLayoutAnimator& animator, bool animated,
    std::function<void()> completion = { });

// Removal through an animator. Without a parent the completion runs at once and nothing
// else happens. Otherwise the animator gets the context (presenting: false; the container
// is the view's superview, else the parent's view); when it completes, a block queued on
// the main queue removes the child as the plain removal does and then calls the
// completion.
void removeFromParentController(platform::UIViewController& child, ViewControllerLayoutAnimator& animator, bool animated,
    std::function<void()> completion = { });

// Runs `body` with `delegate` as the controller's transitioning delegate, then puts the
// previous one back.
void withTransitioningDelegate(platform::UIViewController& controller,
    const std::shared_ptr<platform::UIViewControllerTransitioningDelegate>& delegate, const std::function<void()>& body);
