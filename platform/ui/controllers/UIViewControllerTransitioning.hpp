#pragma once

// The protocols of custom view-controller transitions. A transition (a presentation, a
// dismissal, a push or a pop) is carried out by an animator: the platform builds a
// context naming the container view and the controllers and views leaving ("from") and
// arriving ("to"), hands it to the animator's animateTransition(), and finishes its own
// bookkeeping (appearance callbacks, views leaving the hierarchy, containment, links)
// when the animator calls completeTransition(). The animator is responsible for adding
// the arriving view to the container. A transitioning delegate (for presentations) or a
// navigation delegate (for pushes and pops) supplies the animators; without one the
// platform uses its own. Everything runs on the main thread.

#include "platform/graphics/CGRect.hpp"
#include "platform/ui/controllers/UIModalPresentationStyle.hpp"

#include <functional>
#include <memory>

namespace platform {

class UIView;
class UIViewController;

// Names the two sides of a transition.
enum class UITransitionContextKey {
    from, // the controller (or view) on screen when the transition starts
    to,   // the controller (or view) on screen when it ends
};

// What an animator is given. Shared: an animator may keep it until its animation ends.
class UIViewControllerContextTransitioning {
public:
    virtual ~UIViewControllerContextTransitioning() = default;

    // The view in which the transition takes place.
    virtual std::shared_ptr<UIView> containerView() const = 0;
    virtual std::shared_ptr<UIViewController> viewController(UITransitionContextKey key) const = 0;
    // The views the animator should move: none for a side whose view stays where it is
    // (the presenter of an "over" presentation).
    virtual std::shared_ptr<UIView> view(UITransitionContextKey key) const = 0;
    virtual bool isAnimated() const = 0;
    virtual UIModalPresentationStyle presentationStyle() const = 0;
    // The frame, in the container's space, of the controller's view when the transition
    // ends (the container's bounds for the arriving side, zero for the leaving one).
    virtual CGRect finalFrame(const UIViewController& controller) const = 0;
    virtual bool transitionWasCancelled() const = 0;
    // Ends the transition: true when it ran to its end, false when it is cancelled (the
    // screen goes back to where it was). Only the first call counts.
    virtual void completeTransition(bool didComplete) = 0;
};

// Carries out one transition.
class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;

    // Seconds the animation takes; the context may be absent.
    virtual double transitionDuration(const UIViewControllerContextTransitioning* context) const = 0;
    // Starts the animation; must call completeTransition() on the context once, now or
    // later.
    virtual void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) = 0;
    // Called after the platform has finished the transition.
    virtual void animationEnded(bool /*transitionCompleted*/) { }
};

// Supplies the animators of a controller's presentation and dismissal. The controller
// holds it weakly; no animator (null) means the platform's own.
class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;

    // `presenting` is the controller that hosts the presentation (see
    // UIViewController::present), `source` the one present() was called on.
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIViewController& /*presented*/, UIViewController& /*presenting*/, UIViewController& /*source*/)
    {
        return nullptr;
    }
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIViewController& /*dismissed*/)
    {
        return nullptr;
    }
};

// What the blocks given to a transition coordinator are told.
class UIViewControllerTransitionCoordinatorContext {
public:
    virtual ~UIViewControllerTransitionCoordinatorContext() = default;

    virtual std::shared_ptr<UIView> containerView() const = 0;
    virtual std::shared_ptr<UIViewController> viewController(UITransitionContextKey key) const = 0;
    virtual std::shared_ptr<UIView> view(UITransitionContextKey key) const = 0;
    virtual bool isAnimated() const = 0;
    virtual UIModalPresentationStyle presentationStyle() const = 0;
    virtual double transitionDuration() const = 0;
    virtual bool isCancelled() const = 0;
};

// A transition in progress, as UIViewController::transitionCoordinator() shows it to
// code that wants to act along with it or after it.
class UIViewControllerTransitionCoordinator : public UIViewControllerTransitionCoordinatorContext {
public:
    using Block = std::function<void(const UIViewControllerTransitionCoordinatorContext& context)>;

    // Runs `animation` along with the transition (at once, since the transition is
    // already running) and `completion` once the platform has finished it, after the
    // appearance callbacks. Either may be empty. Returns false when the transition has
    // already ended (nothing is run).
    virtual bool animateAlongsideTransition(Block animation, Block completion) = 0;
};

} // namespace platform
