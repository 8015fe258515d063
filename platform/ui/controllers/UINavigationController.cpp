/*
 * Shows the top of a stack of controllers in the navigation controller's own view. Pushes, pops
 * and replacements all build the wanted stack and hand it to show(), which adopts it at once,
 * compares it with the previous one and either swaps the views directly or starts a transition.
 * Both routes end in finish(), which settles the parent links or, after a cancelled transition,
 * puts the previous stack back. transition_ marks a running move: while it is set, new operations
 * collect in waiting_, and view installation and appearance forwarding stand back.
 */
#include "platform/ui/controllers/UINavigationController.hpp"

#include "platform/ui/core/UIKitLog.hpp"
#include "platform/ui/controllers/UITransitionView.hpp"
#include "platform/ui/controllers/ViewControllerTransition.hpp"

#include <algorithm>

namespace platform {

namespace {

bool contains(const std::vector<std::shared_ptr<UIViewController>>& list, const std::shared_ptr<UIViewController>& controller)
{
    return std::find(list.begin(), list.end(), controller) != list.end();
}

} // namespace

std::shared_ptr<UINavigationController> UINavigationController::create(std::vector<std::shared_ptr<UIViewController>> viewControllers)
{
    // The stack is filled after construction because show() calls sharedFromThis(), which needs an
    // owning shared_ptr. No view is loaded yet, so no transition starts here.
    std::shared_ptr<UINavigationController> controller(new UINavigationController());
    controller->setViewControllers(std::move(viewControllers), false);
    return controller;
}

UINavigationController::UINavigationController() = default;

void UINavigationController::loadView() { setView(UITransitionView::create(defaultViewFrame())); }

// ---- stack ----

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated)
{
    // Capturing a plain `this` is enough: a waiting operation sits in a member of this object, and
    // finish() holds a shared reference while it runs the queue.
    whenIdle([this, controllers = std::move(controllers), animated] {
        // Nulls are dropped and a repeated controller keeps its first place, which can change the
        // top: A, B, A becomes A, B and shows B.
        Stack stack;
        for (const auto& controller : controllers) {
            if (controller && !contains(stack, controller))
                stack.push_back(controller);
        }
        // stack_ is still the old stack here. From A, B, C, a change to A, B counts as a pop
        // because B was already listed, while a change to A, D counts as a push. The choice only
        // sets the direction; show() runs no transition when the top stays the same.
        const bool backwards = !stack.empty() && contains(stack_, stack.back());
        show(std::move(stack), backwards ? UINavigationControllerOperation::pop : UINavigationControllerOperation::push,
            animated);
    });
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller, bool animated)
{
    if (!controller)
        return;
    // The checks sit inside the operation so that a push that had to wait is judged against the
    // stack as it is when it runs, not as it was when it was asked for.
    whenIdle([this, controller = std::move(controller), animated] {
        if (contains(stack_, controller)) {
            logUIKitWarning("Pushing the same view controller instance (" + controller->description()
                + ") more than once is not supported.");
            return;
        }
        if (std::dynamic_pointer_cast<UINavigationController>(controller)) {
            logUIKitWarning("Pushing a navigation controller (" + controller->description() + ") is not supported.");
            return;
        }
        // Walks from this controller up through its parents. Pushing one of them would make it a
        // child of its own descendant and close the parent chain into a loop.
        for (auto ancestor = sharedFromThis(); ancestor; ancestor = ancestor->parent()) {
            if (ancestor == controller) {
                logUIKitWarning("Pushing " + controller->description() + ", which contains the stack, is not supported.");
                return;
            }
        }
        // Works on a copy because show() needs stack_ unchanged to tell which controllers are new.
        Stack stack = stack_;
        stack.push_back(controller);
        show(std::move(stack), UINavigationControllerOperation::push, animated);
    });
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated)
{
    // What will be on top after the running transition is not known yet, so the caller gets null
    // and the result of the later pop is dropped.
    if (isTransitioning()) {
        whenIdle([this, animated] { popViewController(animated); });
        return nullptr;
    }
    if (stack_.size() < 2)
        return nullptr;
    // Kept before the pop, which takes it out of stack_.
    auto top = stack_.back();
    popToViewController(stack_[stack_.size() - 2], animated);
    return top;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated)
{
    // As in popViewController(), a postponed pop reports nothing popped.
    if (isTransitioning()) {
        whenIdle([this, controller, animated] { popToViewController(controller, animated); });
        return { };
    }
    const auto it = std::find(stack_.begin(), stack_.end(), controller);
    if (!controller || it == stack_.end()) {
        logUIKitWarning("Tried to pop to a view controller that is not in the stack"
            + (controller ? " (" + controller->description() + ")." : std::string(".")));
        return { };
    }
    // Copied before show() replaces stack_, which invalidates `it`. The same goes for
    // `controller`, which may refer to an element of stack_ itself, so neither may be read after
    // that call. With R, A, B, C and a pop to A, popped is B, C and the new stack is R, A. Popping
    // to the current top gives an empty list and changes nothing.
    Stack popped(it + 1, stack_.end());
    if (!popped.empty())
        show(Stack(stack_.begin(), it + 1), UINavigationControllerOperation::pop, animated);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewController(bool animated)
{
    if (isTransitioning()) {
        whenIdle([this, animated] { popToRootViewController(animated); });
        return { };
    }
    if (stack_.empty())
        return { };
    return popToViewController(stack_.front(), animated);
}

// ---- transitions ----

void UINavigationController::show(Stack stack, UINavigationControllerOperation operation, bool animated)
{
    // The callbacks sent below can release the last outside reference to this controller.
    auto protector = sharedFromThis();
    // Serves both to work out the difference and, through finish(), to restore the stack when the
    // transition is cancelled.
    const Stack previous = stack_;
    auto from = topViewController();
    auto to = stack.empty() ? nullptr : stack.back();
    Stack added;
    Stack removed;
    // Controllers in both stacks land in neither list, so a mere change of order sends them no
    // parent callbacks.
    for (const auto& controller : stack) {
        if (!contains(previous, controller))
            added.push_back(controller);
    }
    for (const auto& controller : previous) {
        if (!contains(stack, controller))
            removed.push_back(controller);
    }
    // The new stack counts from here on, so topViewController() already returns the incoming
    // controller while the transition runs. Removed controllers keep their parent until finish().
    stack_ = std::move(stack);
    for (const auto& controller : added)
        addChild(controller);
    for (const auto& controller : removed)
        controller->willMoveToParent(nullptr);

    // A transition needs a loaded view, a changed top, a new top to show and a navigation
    // controller that has fully appeared. Otherwise the change is completed on the spot, with
    // transition_ still null.
    if (!isViewLoaded() || from == to || appearanceState() != AppearanceState::appeared || !to) {
        if (isViewLoaded() && from != to)
            swapWithoutTransition(from, to);
        finish(previous, added, removed, true);
        return;
    }

    auto container = view();
    auto toView = to->view();
    auto fromView = from ? from->viewIfLoaded() : nullptr;
    // A view that sits somewhere else is not the transition's to move.
    if (fromView && fromView->superview() != container.get())
        fromView = nullptr;
    if (from)
        from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    // Without a previous top there is nothing to move away from, so the delegate is asked only
    // when there is one and the change is animated.
    if (auto delegate = this->delegate(); delegate && animated && from)
        animator = delegate->animationControllerFor(*this, operation, *from, *to);
    if (!animator) {
        animator = std::make_shared<PlatformTransitionAnimator>(operation == UINavigationControllerOperation::pop
                ? PlatformTransitionAnimator::Direction::back
                : PlatformTransitionAnimator::Direction::forward);
    }
    // Held weakly because this controller owns the transition, and the callback would otherwise
    // own the controller in turn.
    std::weak_ptr<UIViewController> weakSelf = weakFromThis();
    auto transition = ViewControllerTransition::create(
        { container, from, to, fromView, toView, animated, UIModalPresentationStyle::fullScreen },
        [weakSelf, previous, added, removed](bool didComplete) {
            if (auto self = std::static_pointer_cast<UINavigationController>(weakSelf.lock()))
                self->finish(previous, added, removed, didComplete);
        });
    // Stored before start(), since a transition without animation ends inside that call. Storing
    // it afterwards would leave transition_ set for good, and every later operation would wait.
    transition_ = transition;
    setRunningTransition(transition);
    transition->start(std::move(animator));
}

void UINavigationController::finish(const Stack& previous, const Stack& added, const Stack& removed, bool didComplete)
{
    auto protector = sharedFromThis();
    // Null when show() made the change without a transition. didComplete is then true, so the
    // branches that use `to` and the transition are not entered.
    auto transition = std::exchange(transition_, nullptr);
    setRunningTransition(nullptr);
    auto from = transition ? transition->viewController(UITransitionContextKey::from) : nullptr;
    auto to = transition ? transition->viewController(UITransitionContextKey::to) : nullptr;
    auto container = viewIfLoaded();
    if (didComplete) {
        if (transition) {
            // Off screen first (it is disappearing, so no callbacks come from the move).
            if (auto fromView = from ? from->viewIfLoaded() : nullptr; fromView && from != to && fromView->superview() == container.get())
                fromView->removeFromSuperview();
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        // The parent check skips a controller that was taken out of this container in the
        // meantime.
        for (const auto& controller : added) {
            if (controller->parent().get() == this)
                controller->didMoveToParent(this);
        }
        for (const auto& controller : removed) {
            if (controller->parent().get() == this)
                controller->removeFromParent();
        }
    } else {
        // Cancelled: back to where the transition started.
        to->beginAppearanceTransition(false, transition->isAnimated());
        if (auto toView = to->viewIfLoaded(); toView && toView->superview() == container.get() && to != from)
            toView->removeFromSuperview();
        to->endAppearanceTransition();
        if (from) {
            from->beginAppearanceTransition(true, transition->isAnimated());
            if (auto fromView = from->view(); fromView->superview() != container.get()) {
                fromView->setFrame(container->bounds());
                container->addSubview(fromView);
            }
            from->endAppearanceTransition();
        }
        // The removed controllers were told in show() that they were leaving;
        // didMoveToParent(this) tells them that they stay. The added ones now leave as children.
        stack_ = previous;
        for (const auto& controller : removed) {
            if (controller->parent().get() == this)
                controller->didMoveToParent(this);
        }
        for (const auto& controller : added) {
            if (controller->parent().get() == this) {
                controller->willMoveToParent(nullptr);
                controller->removeFromParent();
            }
        }
    }
    // The list is moved out first, so an operation that queues another adds to the emptied member
    // and not to the list being walked.
    for (auto& operation : std::exchange(waiting_, { }))
        operation();
}

void UINavigationController::swapWithoutTransition(const std::shared_ptr<UIViewController>& from,
    const std::shared_ptr<UIViewController>& to)
{
    auto container = view();
    if (from) {
        if (auto fromView = from->viewIfLoaded(); fromView && fromView->superview() == container.get())
            fromView->removeFromSuperview();
        // Off screen now, whether or not the view was in a window.
        if (from->appearanceState() != AppearanceState::disappeared) {
            from->beginAppearanceTransition(false, false);
            from->endAppearanceTransition();
        }
    }
    // stack_ already holds the new stack, so installTopView() installs `to`. If this controller is
    // itself in the middle of appearing, the new top has to be told to appear as well.
    if (to) {
        installTopView();
        if (appearanceState() == AppearanceState::appearing)
            forwardAppearance(*to, true, false);
    }
}

// Does nothing while a transition runs, because the two views then belong to its animator. A view
// already in place keeps its frame, so repeated layout passes do not reset it.
void UINavigationController::installTopView()
{
    auto container = viewIfLoaded();
    auto top = topViewController();
    if (!container || !top || transition_)
        return;
    auto topView = top->view();
    if (topView->superview() == container.get())
        return;
    topView->setFrame(container->bounds());
    container->addSubview(topView);
}

bool UINavigationController::isTransitioning() const { return transition_ != nullptr; }

void UINavigationController::whenIdle(std::function<void()> operation)
{
    if (isTransitioning())
        waiting_.push_back(std::move(operation));
    else
        operation();
}

// ---- containment and appearance ----

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearanceForwarding() const
{
    // While a push or pop runs, the transition brings its controllers on and off screen.
    if (transition_)
        return { };
    // Controllers lower in the stack are covered and get no appearance callbacks; the top counts
    // only once its view is really in the container.
    auto top = topViewController();
    auto container = viewIfLoaded();
    if (top && container && top->viewIfLoaded() && top->viewIfLoaded()->superview() == container.get())
        return { top };
    return { };
}

// A stack set before the view was loaded has no view installed yet, so both hooks catch up on
// that.
void UINavigationController::prepareForAppearance() { installTopView(); }

void UINavigationController::prepareForLayout() { installTopView(); }

// Keeps stack_ in step when a child is taken out by another route than a pop. Controllers popped
// through show() are no longer listed by then.
void UINavigationController::childDidLeave(UIViewController& child)
{
    stack_.erase(std::remove_if(stack_.begin(), stack_.end(), [&](const auto& controller) { return controller.get() == &child; }),
        stack_.end());
}

} // namespace platform
