/*
 * Presents a controller over another one and takes it away again, together with whatever was
 * presented above it. present() checks the request, links host and presented controller through a
 * new presentation, places a container view and starts a transition that ends in
 * finishPresentation(). dismiss() gathers the chain of presentations from the given one upwards
 * and runs one transition for its top, which ends in finishDismissal(). A dismissal asked for
 * during a running presentation waits in deferred_, and one that overlaps another dismissal is
 * refused. Completions go through the main queue instead of being called from within these steps.
 */
#include "platform/ui/controllers/UIPresentationController.hpp"

#include "platform/runloop/DispatchQueue.hpp"
#include "platform/ui/core/UIKitLog.hpp"
#include "platform/ui/controllers/UITransitionView.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/controllers/ViewControllerTransition.hpp"

#include <algorithm>

namespace platform {

namespace {

// An empty completion is dropped, so callers need not check for one.
void queueCompletion(std::function<void()> completion)
{
    if (completion)
        DispatchQueue::main().async(std::move(completion));
}

// Queues the completion of a transition that took controllers off screen, holding them
// until it has run: the presentation let go of them, and a completion commonly reaches a
// dismissed controller through a weak link (a screen that tells its delegate once it has
// left) that would otherwise find it gone.
void queueCompletion(std::function<void()> completion, std::vector<std::shared_ptr<UIViewController>> leaving)
{
    if (completion)
        DispatchQueue::main().async([completion = std::move(completion), leaving = std::move(leaving)] { completion(); });
}

} // namespace

// The host owns the presentation and the presentation owns the presented controller. The way back
// to the host is weak, as a strong link would form a cycle.
UIPresentationController::UIPresentationController(std::shared_ptr<UIViewController> presented,
    const std::shared_ptr<UIViewController>& presenting, UIModalPresentationStyle style)
    : presented_(std::move(presented))
    , presenting_(presenting)
    , style_(style)
{
}

bool UIPresentationController::isTransitioning() const { return transition_ && transition_->isRunning(); }

// The search starts at the source itself and goes up its parents. If R contains N and N contains
// the source, and only N defines a context, overCurrentContext gives N and the other styles give
// R. Without a defining controller the top of the parent chain is used.
std::shared_ptr<UIViewController> UIPresentationController::contextHost(UIViewController& source, UIModalPresentationStyle style)
{
    if (style == UIModalPresentationStyle::overCurrentContext) {
        for (auto controller = source.sharedFromThis(); controller; controller = controller->parent()) {
            if (controller->definesPresentationContext())
                return controller;
        }
    }
    return source.topOfParentChain();
}

// ---- presenting ----

void UIPresentationController::present(UIViewController& source, std::shared_ptr<UIViewController> controller, bool animated,
    std::function<void()> completion)
{
    auto protector = source.sharedFromThis();
    const std::string attempt = "Attempt to present " + (controller ? controller->description() : std::string("nothing"))
        + " on " + source.description();
    // Each refusal below logs and returns before anything has been changed, and the completion is
    // not run.
    if (!controller) {
        logUIKitWarning(attempt + ".");
        return;
    }
    if (controller.get() == &source) {
        logUIKitWarning("Application tried to present modally the active controller " + source.description() + ".");
        return;
    }
    if (auto parent = controller->parent()) {
        logUIKitWarning("Application tried to present modally " + controller->description()
            + " that has a parent view controller " + parent->description() + ".");
        return;
    }
    if (auto owning = controller->owningPresentation_.lock()) {
        auto by = owning->presentingViewController();
        logUIKitWarning("Application tried to present modally " + controller->description()
            + " that is already being presented by " + (by ? by->description() : std::string("another controller")) + ".");
        return;
    }
    UIWindow* window = source.window();
    if (!window) {
        logUIKitWarning(attempt + " whose view is not in the window hierarchy.");
        return;
    }
    const UIModalPresentationStyle style = controller->modalPresentationStyle();
    auto host = contextHost(source, style);
    // A host carries one presentation at a time. To stack another, the source has to be the
    // controller presented last or one of its descendants.
    if (host->hostedPresentation_) {
        logUIKitWarning(attempt + " (from " + host->description() + ") which is already presenting "
            + host->hostedPresentation_->presented_->description() + ".");
        return;
    }

    auto presentation = std::shared_ptr<UIPresentationController>(new UIPresentationController(controller, host, style));
    // Both links are set before views are loaded and callbacks are sent, so a second present() on
    // the same host made from one of those is refused.
    host->hostedPresentation_ = presentation;
    controller->owningPresentation_ = presentation;

    auto hostView = host->view();
    // A host at the top of its parent chain gets a container over the whole window; one further
    // down gets a container over its own view.
    presentation->makeContainer(*window, *hostView, host == source.topOfParentChain());
    auto presentedView = controller->view();
    presentedView->setFrame(presentation->container_->bounds());
    const bool removesPresenter = presentation->shouldRemovePresentersView();
    if (removesPresenter) {
        // The place of the presenter's view is noted while it is still in its superview, so that
        // restorePresenterView() can return it to the same depth.
        if (auto* superview = hostView->superview()) {
            const auto& siblings = superview->subviews();
            const auto it = std::find(siblings.begin(), siblings.end(), hostView);
            presentation->presenterSlot_ = { superview->weakFromThis(), static_cast<std::size_t>(it - siblings.begin()) };
        }
        host->beginAppearanceTransition(false, animated);
    }
    controller->beginAppearanceTransition(true, animated);

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    // Unlike a navigation controller's delegate, this one is asked even when the presentation is
    // not animated.
    if (auto delegate = controller->transitioningDelegate())
        animator = delegate->animationControllerForPresented(*controller, *host, source);
    if (!animator)
        animator = std::make_shared<PlatformTransitionAnimator>(PlatformTransitionAnimator::Direction::forward);

    // The presentation owns the transition, so the callback refers back to it weakly. If the
    // presentation is gone by the end, the completion is still queued.
    std::weak_ptr<UIPresentationController> weakPresentation = presentation;
    auto transition = ViewControllerTransition::create(
        { presentation->container_, host, controller, removesPresenter ? hostView : nullptr, presentedView, animated, style },
        [weakPresentation, animated, completion = std::move(completion)](bool didComplete) mutable {
            if (auto presentation = weakPresentation.lock()) {
                auto presented = presentation->presented_;
                // The window is looked up before finishPresentation() runs, because a cancelled
                // presentation takes the view out of it.
                presentation->finishPresentation(didComplete, animated, presented->window(), std::move(completion));
            } else {
                queueCompletion(std::move(completion));
            }
        });
    // Recorded before start(), since a transition without animation can end inside that call, and
    // finishPresentation() clears these three references.
    presentation->transition_ = transition;
    host->runningTransition_ = transition;
    controller->runningTransition_ = transition;
    transition->start(std::move(animator));
}

void UIPresentationController::makeContainer(UIWindow& window, UIView& hostView, bool overWindow)
{
    std::weak_ptr<UIView> weakContainer;
    // A host view without a superview has nothing to be placed above, so it gets a window
    // container too.
    if (overWindow || !hostView.superview()) {
        container_ = UITransitionView::create(window.bounds());
        window.addSubview(container_);
        weakContainer = container_;
        // The observer holds the container weakly, so following the window's size does not keep
        // the view alive.
        followFrame_ = window.observeGeometry([weakContainer](UIView& view) {
            if (auto container = weakContainer.lock())
                container->setFrame(view.bounds());
        });
        return;
    }
    // The container is a sibling directly above the host's view. Both share one coordinate space,
    // so it takes over the frame and not the bounds: a host view at y 100 gets a container at y
    // 100.
    container_ = UITransitionView::create(hostView.frame());
    hostView.superview()->insertSubviewAbove(container_, &hostView);
    weakContainer = container_;
    followFrame_ = hostView.observeGeometry([weakContainer](UIView& view) {
        if (auto container = weakContainer.lock())
            container->setFrame(view.frame());
    });
}

void UIPresentationController::finishPresentation(bool didComplete, bool animated, UIWindow* window,
    std::function<void()> completion)
{
    // unlink() can drop the host's reference to this object, which may be the last one.
    auto protector = shared_from_this();
    auto host = presenting_.lock();
    auto presented = presented_;
    // Cleared before the appearance callbacks below, so code that runs in them no longer finds the
    // transition in progress.
    transition_.reset();
    presented->runningTransition_.reset();
    if (host)
        host->runningTransition_.reset();
    const bool removesPresenter = shouldRemovePresentersView() && host;
    if (didComplete) {
        if (removesPresenter) {
            // Off screen first (it is disappearing, so no callbacks come from the move).
            if (auto hostView = host->viewIfLoaded())
                hostView->removeFromSuperview();
            host->endAppearanceTransition();
        }
        presented->endAppearanceTransition();
    } else {
        // The presented controller had begun to appear, so it is turned round to disappearing. A
        // presenter whose view was to be removed comes back on screen within its own pair of
        // appearance calls.
        presented->beginAppearanceTransition(false, animated);
        if (auto view = presented->viewIfLoaded())
            view->removeFromSuperview();
        presented->endAppearanceTransition();
        if (removesPresenter) {
            host->beginAppearanceTransition(true, animated);
            restorePresenterView();
            host->endAppearanceTransition();
        }
        // With the links cut, the host can present again and the controller can be presented
        // again.
        container_->removeFromSuperview();
        followFrame_.cancel();
        unlink();
    }
    if (window)
        window->updateScreenPreferences();
    // Also queued after a cancelled presentation; the completion is not told how it ended.
    queueCompletion(std::move(completion), { presented });
    // Comes last because a waiting dismissal may start a new transition at once and needs the
    // state above to be settled.
    runDeferred();
}

// ---- dismissing ----

void UIPresentationController::dismiss(const std::shared_ptr<UIPresentationController>& presentation, bool animated,
    std::function<void()> completion)
{
    // The presentation and everything presented above it, bottom first.
    std::vector<std::shared_ptr<UIPresentationController>> chain;
    // If A presents B and B presents C, dismissing B's presentation gives the chain B, C: the
    // front is the one asked for, the back the one visible on top. `presentation` must not be
    // null, because chain.back() below needs at least one link.
    for (auto link = presentation; link; link = link->presented_->hostedPresentation_)
        chain.push_back(link);
    // The whole chain is checked before any of it is touched, so a refused call leaves no link
    // half dismissed. Its completion is not run.
    for (const auto& link : chain) {
        if (link->dismissing_) {
            logUIKitWarning("Attempt to dismiss " + link->presented_->description() + " while a dismissal is in progress.");
            return;
        }
    }
    for (const auto& link : chain) {
        if (link->isTransitioning()) {
            // A presentation still under way: dismiss once it has ended.
            std::weak_ptr<UIPresentationController> weak = presentation;
            // The block runs from that link's runDeferred(). By then the target may be gone or
            // unlinked, for example after its presentation was cancelled; nothing is left to
            // dismiss, and only the completion is queued.
            link->deferred_.push_back([weak, animated, completion = std::move(completion)]() mutable {
                auto target = weak.lock();
                if (target && target->presenting_.lock() && target->presented_->owningPresentation_.lock() == target)
                    dismiss(target, animated, std::move(completion));
                else
                    queueCompletion(std::move(completion));
            });
            return;
        }
    }

    auto host = presentation->presenting_.lock();
    const auto& top = chain.back();
    auto topPresented = top->presented_;
    // Set before the first callback, so that another dismiss() called from one of them is refused.
    for (const auto& link : chain)
        link->dismissing_ = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->presented_->beginAppearanceTransition(false, animated);
    // Only the presenter below the whole chain returns to the screen; those in between are leaving
    // too. Its view goes back before the transition starts, so that it can be seen behind the
    // departing one.
    const bool restoresPresenter = presentation->shouldRemovePresentersView() && host;
    std::shared_ptr<UIView> hostView;
    if (restoresPresenter) {
        host->beginAppearanceTransition(true, animated);
        hostView = host->view();
        presentation->restorePresenterView();
    }
    // Only the top controller leaves with an animation; the ones between are hidden now.
    for (const auto& link : chain) {
        if (link != top)
            link->container_->setHidden(true);
    }

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto delegate = topPresented->transitioningDelegate())
        animator = delegate->animationControllerForDismissed(*topPresented);
    if (!animator)
        animator = std::make_shared<PlatformTransitionAnimator>(PlatformTransitionAnimator::Direction::back);

    // The roles are reversed compared with present(): the top controller is the one to leave and
    // the host the one to arrive. hostView stays null when the presenter never left the screen.
    // The callback holds the whole chain, which keeps the links alive until the end.
    auto transition = ViewControllerTransition::create(
        { top->container_, topPresented, host, topPresented->view(), hostView, animated, top->style_ },
        [chain, animated, completion = std::move(completion)](bool didComplete) mutable {
            finishDismissal(chain, didComplete, animated, std::move(completion));
        });
    top->transition_ = transition;
    topPresented->runningTransition_ = transition;
    if (host)
        host->runningTransition_ = transition;
    transition->start(std::move(animator));
}

void UIPresentationController::finishDismissal(const std::vector<std::shared_ptr<UIPresentationController>>& chain,
    bool didComplete, bool animated, std::function<void()> completion)
{
    const auto& bottom = chain.front();
    const auto& top = chain.back();
    auto host = bottom->presenting_.lock();
    // Taken from the host, because the dismissed controllers' views are about to leave the window.
    UIWindow* window = host ? host->window() : nullptr;
    top->transition_.reset();
    top->presented_->runningTransition_.reset();
    if (host)
        host->runningTransition_.reset();
    for (const auto& link : chain)
        link->dismissing_ = false;
    const bool restoresPresenter = bottom->shouldRemovePresentersView() && host;
    if (didComplete) {
        // The presenter's view may have been moved into the container by the animator.
        if (restoresPresenter)
            bottom->restorePresenterView();
        // Views go from the top down, and only when all are off screen are the controllers told
        // that they have disappeared.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const auto& link = *it;
            if (auto view = link->presented_->viewIfLoaded())
                view->removeFromSuperview();
            link->container_->removeFromSuperview();
            link->followFrame_.cancel();
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            (*it)->presented_->endAppearanceTransition();
        if (restoresPresenter)
            host->endAppearanceTransition();
        // Cut after the callbacks, so that a controller can still reach its presenter while it is
        // told that it has disappeared.
        for (const auto& link : chain)
            link->unlink();
    } else {
        // Undoes what dismiss() did: the containers hidden in between show again, the controllers
        // return to the appeared state from the bottom up, and a presenter's view that was put
        // back is taken away again.
        for (const auto& link : chain)
            link->container_->setHidden(false);
        for (const auto& link : chain) {
            link->presented_->beginAppearanceTransition(true, animated);
            link->presented_->endAppearanceTransition();
        }
        if (restoresPresenter) {
            host->beginAppearanceTransition(false, animated);
            if (auto hostView = host->viewIfLoaded())
                hostView->removeFromSuperview();
            host->endAppearanceTransition();
        }
    }
    if (window)
        window->updateScreenPreferences();
    // Collected as strong references, because unlink() may have released the last other owner of
    // these controllers.
    std::vector<std::shared_ptr<UIViewController>> leaving;
    for (const auto& link : chain)
        leaving.push_back(link->presented_);
    queueCompletion(std::move(completion), std::move(leaving));
    for (const auto& link : chain)
        link->runDeferred();
}

// ---- helpers ----

void UIPresentationController::restorePresenterView()
{
    auto host = presenting_.lock();
    auto superview = presenterSlot_.superview.lock();
    if (!host || !superview)
        return;
    auto view = host->view();
    // finishDismissal() calls this a second time after dismiss() did, so a view already in its
    // place is left alone.
    if (view->superview() == superview.get())
        return;
    // The index is limited to the number of subviews left: a view noted at index 2 goes to index 1
    // if only one sibling remains.
    superview->insertSubview(view, std::min(presenterSlot_.index, superview->subviews().size()));
}

// Each link is cut only if it still points to this presentation, so one that has since taken its
// place is not affected.
void UIPresentationController::unlink()
{
    if (auto host = presenting_.lock(); host && host->hostedPresentation_.get() == this)
        host->hostedPresentation_.reset();
    if (presented_->owningPresentation_.lock().get() == this)
        presented_->owningPresentation_.reset();
}

void UIPresentationController::runDeferred()
{
    // The list is emptied before the blocks run, so a block that defers again adds to a fresh
    // list.
    for (auto& block : std::exchange(deferred_, { }))
        block();
}

// Only stops following the host's geometry and removes the container; no appearance callbacks are
// sent from here. The container may not exist yet, hence the check.
void UIPresentationController::tearDownAfterHostLoss()
{
    followFrame_.cancel();
    if (container_)
        container_->removeFromSuperview();
}

} // namespace platform
