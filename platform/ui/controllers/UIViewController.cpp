/*
 * Runs a controller's life: its view is made on demand, children are linked into a tree, and
 * appearance moves through a four-state machine in two steps, begin and end. Those steps can come
 * from a direct call, from a parent forwarding its own, or from the view entering or leaving a
 * window; the shared appearance state drops a begin that would repeat the current direction.
 * Presentations and transitions are looked up by walking from this controller towards the top of
 * the parent chain. Overridable hooks run in the middle of many methods, so state is updated
 * around them in a deliberate order.
 */
#include "platform/ui/controllers/UIViewController.hpp"

#include "platform/runloop/DispatchQueue.hpp"
#include "platform/ui/core/UIKitLog.hpp"
#include "platform/ui/controllers/UIPresentationController.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/controllers/ViewControllerTransition.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace platform {

std::shared_ptr<UIViewController> UIViewController::create() { return make<UIViewController>(); }

UIViewController::UIViewController() = default;

UIViewController::~UIViewController()
{
    // A host that goes away takes its presentation off screen with it.
    if (hostedPresentation_)
        hostedPresentation_->tearDownAfterHostLoss();
}

// ---- view ----

std::shared_ptr<UIView> UIViewController::view()
{
    loadViewIfNeeded();
    return view_;
}

void UIViewController::loadViewIfNeeded()
{
    // The loading flag stops recursion: a loadView override that calls view() before setView()
    // gets null instead of starting a second load.
    if (view_ || isLoadingView_)
        return;
    // loadView and viewDidLoad are overridable and may drop the last outside reference, so this
    // one keeps the controller alive until the method returns.
    auto protector = sharedFromThis();
    isLoadingView_ = true;
    loadView();
    isLoadingView_ = false;
    if (!view_) {
        logUIKitWarning(description() + " did not make a view in loadView; a plain one stands in");
        setView(UIView::create(defaultViewFrame()));
    }
    viewDidLoad();
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    if (view_ == view)
        return;
    // The replaced view must stop reporting to this controller, or its window moves would still
    // drive the appearance here.
    if (view_)
        view_->setViewDelegate({ });
    view_ = std::move(view);
    if (view_) {
        view_->setViewDelegate(weakFromThis());
        // Insets may have been set before there was a view, so each new view receives the stored
        // value.
        view_->setAdditionalSafeAreaInsets(additionalSafeAreaInsets_);
    }
}

void UIViewController::setAdditionalSafeAreaInsets(const UIEdgeInsets& insets)
{
    additionalSafeAreaInsets_ = insets;
    if (view_)
        view_->setAdditionalSafeAreaInsets(insets);
}

void UIViewController::loadView() { setView(UIView::create(defaultViewFrame())); }

CGRect UIViewController::defaultViewFrame()
{
    // The screen is the key window's area on the desktop.
    if (const UIWindow* window = UIWindow::keyWindow())
        return window->bounds();
    // With no key window the view starts at zero size and depends on a later resize.
    return CGRect::zero();
}

// Reads the field rather than view(), so asking for the window does not load the view.
UIWindow* UIViewController::window() const { return view_ ? view_->window() : nullptr; }

// ---- containment ----

void UIViewController::addChild(std::shared_ptr<UIViewController> child)
{
    if (!child)
        return;
    // The walk starts at this controller, so adding it to itself is caught too. A cycle would make
    // the loops over parents run forever and let the strong child links keep the controllers
    // alive.
    for (auto ancestor = sharedFromThis(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child) {
            logUIKitWarning("cannot add " + child->description() + " as a child of itself or of its own descendant");
            return;
        }
    }
    // Adding a present child again changes nothing: it keeps its place in the order and gets no
    // message.
    if (child->parent().get() == this)
        return;
    if (child->parent())
        child->removeFromParent();
    // The message goes out before the link is made, so parent() is still null inside
    // willMoveToParent.
    child->willMoveToParent(this);
    children_.push_back(child);
    child->parent_ = weakFromThis();
}

void UIViewController::removeFromParent()
{
    auto parent = this->parent();
    if (!parent)
        return;
    // The parent's list may hold the last strong reference; without this one, the erase could
    // destroy the controller in mid-method.
    auto protector = sharedFromThis();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), protector), siblings.end());
    parent_.reset();
    // A mark left over from this parent would let the end of a later parent's appearance complete
    // one it had not begun.
    forwardedByParent_ = false;
    parent->childDidLeave(*this);
    didMoveToParent(nullptr);
}

// ---- appearance ----

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    beginAppearance(isAppearing, animated);
}

// A begin in the opposite direction may interrupt one under way. From appearing, begin(false)
// calls viewWillDisappear and the next end calls viewDidDisappear, so viewDidAppear is skipped for
// that round.
bool UIViewController::beginAppearance(bool isAppearing, bool animated)
{
    auto protector = sharedFromThis();
    if (isAppearing) {
        if (appearanceState_ == AppearanceState::appearing || appearanceState_ == AppearanceState::appeared)
            return false;
        // Loading comes first, so viewDidLoad has run before the state changes and before
        // prepareForAppearance and viewWillAppear.
        loadViewIfNeeded();
        appearanceState_ = AppearanceState::appearing;
        appearanceAnimated_ = animated;
        prepareForAppearance();
        viewWillAppear(animated);
    } else {
        if (appearanceState_ == AppearanceState::disappearing || appearanceState_ == AppearanceState::disappeared)
            return false;
        appearanceState_ = AppearanceState::disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children are gathered after this controller's own callback, so those it adds or removes
    // there are taken into account.
    if (shouldAutomaticallyForwardAppearanceMethods()) {
        for (const auto& child : childrenForAppearanceForwarding())
            forwardAppearance(*child, isAppearing, animated);
    }
    return true;
}

void UIViewController::forwardAppearance(UIViewController& child, bool isAppearing, bool animated)
{
    // The mark is set only if this call changed the child's state; a child already on its way in
    // that direction is left to whoever began it.
    if (child.beginAppearance(isAppearing, animated))
        child.forwardedByParent_ = true;
}

void UIViewController::endAppearanceTransition()
{
    auto protector = sharedFromThis();
    // Cleared whoever ends the appearance, so the parent's end does not try to complete it a
    // second time.
    forwardedByParent_ = false;
    if (appearanceState_ == AppearanceState::appearing) {
        // The state is final before the callback, so an override reads appeared, not appearing,
        // and may begin a new transition from there.
        appearanceState_ = AppearanceState::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearanceState_ == AppearanceState::disappearing) {
        appearanceState_ = AppearanceState::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    // Callbacks may change the list, hence the copy. The mark decides rather than the view's
    // position, so a child whose view has moved elsewhere since the begin still gets its end,
    // while one removed meanwhile has lost its mark and is skipped.
    for (const auto& child : std::vector<std::shared_ptr<UIViewController>>(children_)) {
        if (child->forwardedByParent_)
            child->endAppearanceTransition();
    }
}

std::vector<std::shared_ptr<UIViewController>> UIViewController::childrenForAppearanceForwarding() const
{
    std::vector<std::shared_ptr<UIViewController>> result;
    if (!view_)
        return result;
    for (const auto& child : children_) {
        // Tests the child's field directly, so a child with no view yet is left out instead of
        // being loaded.
        if (child->view_ && child->view_->isDescendant(view_.get()))
            result.push_back(child);
    }
    return result;
}

void UIViewController::rootViewWillMoveToWindow(UIWindow* newWindow)
{
    // Only moves into and out of windows count; the transitions of the kit bring their
    // controllers on and off screen themselves before they move the views, so those
    // controllers are no longer disappeared (or appeared) here.
    const bool entering = newWindow && !view_->window();
    // The view still reports its old window at this point. A move straight from one window to
    // another is neither entering nor leaving and triggers no callbacks.
    const bool leaving = !newWindow && view_->window();
    if (entering && appearanceState_ == AppearanceState::disappeared) {
        // A controller that drives its children's appearance itself gets nothing here.
        auto owner = controllerAboveView();
        if (!owner || !owner->shouldAutomaticallyForwardAppearanceMethods())
            return;
        // An owner that is disappeared or disappearing starts nothing here; the child can be
        // picked up when the owner's own appearance next begins.
        if (owner->appearanceState_ == AppearanceState::appeared)
            endsAppearanceAfterWindowMove_ = beginAppearance(true, false);
        else if (owner->appearanceState_ == AppearanceState::appearing) // the owner's end completes it
            owner->forwardAppearance(*this, true, owner->appearanceAnimated_);
    } else if (leaving
        && (appearanceState_ == AppearanceState::appeared || appearanceState_ == AppearanceState::appearing)) {
        endsAppearanceAfterWindowMove_ = beginAppearance(false, false);
    }
}

void UIViewController::rootViewDidMoveToWindow()
{
    // The flag is reset before the end runs, so a callback that moves the view again starts from a
    // clear flag.
    if (std::exchange(endsAppearanceAfterWindowMove_, false))
        endAppearanceTransition();
}

void UIViewController::rootViewWillLayoutSubviews()
{
    prepareForLayout();
    viewWillLayoutSubviews();
}

void UIViewController::rootViewDidLayoutSubviews() { viewDidLayoutSubviews(); }

std::shared_ptr<UIViewController> UIViewController::controllerAboveView() const
{
    // Starts above the controller's own view, whose delegate is this controller. Views whose
    // delegate is not a controller are passed over.
    for (UIView* view = view_ ? view_->superview() : nullptr; view; view = view->superview()) {
        if (auto controller = std::dynamic_pointer_cast<UIViewController>(view->viewDelegate()))
            return controller;
    }
    return nullptr;
}

// ---- presentation ----

void UIViewController::present(std::shared_ptr<UIViewController> controller, bool animated, std::function<void()> completion)
{
    UIPresentationController::present(*this, std::move(controller), animated, std::move(completion));
}

void UIViewController::dismiss(bool animated, std::function<void()> completion)
{
    // What is presented from here goes before what presents it. If A hosts B and B hosts C,
    // B.dismiss() ends C's presentation, while C.dismiss() finds none hosted and ends its own.
    if (auto presentation = hostedPresentationInChain())
        UIPresentationController::dismiss(presentation, animated, std::move(completion));
    else if (auto owning = owningPresentationInChain())
        UIPresentationController::dismiss(owning, animated, std::move(completion));
    else if (completion)
        DispatchQueue::main().async(std::move(completion));
}

std::shared_ptr<UIPresentationController> UIViewController::hostedPresentationInChain() const
{
    for (const UIViewController* controller = this; controller;) {
        if (controller->hostedPresentation_)
            return controller->hostedPresentation_;
        auto parent = controller->parent();
        controller = parent.get();
    }
    return nullptr;
}

std::shared_ptr<UIPresentationController> UIViewController::owningPresentationInChain() const
{
    for (const UIViewController* controller = this; controller;) {
        // An expired link counts as none, and the search goes on with the parent.
        if (auto presentation = controller->owningPresentation_.lock())
            return presentation;
        auto parent = controller->parent();
        controller = parent.get();
    }
    return nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const
{
    auto presentation = hostedPresentationInChain();
    return presentation ? presentation->presentedViewController() : nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const
{
    auto presentation = owningPresentationInChain();
    return presentation ? presentation->presentingViewController() : nullptr;
}

std::shared_ptr<UIPresentationController> UIViewController::presentationController() const
{
    return owningPresentation_.lock();
}

std::shared_ptr<UIViewController> UIViewController::topOfParentChain()
{
    auto top = sharedFromThis();
    while (auto parent = top->parent())
        top = parent;
    return top;
}

void UIViewController::setTransitioningDelegate(std::weak_ptr<UIViewControllerTransitioningDelegate> delegate)
{
    transitioningDelegate_ = std::move(delegate);
}

// ---- transitions ----

std::shared_ptr<UIViewControllerTransitionCoordinator> UIViewController::transitionCoordinator() const
{
    for (const UIViewController* controller = this; controller;) {
        // A transition that has ended but is still alive does not stop the walk, so an ancestor's
        // running one can be found.
        if (auto transition = controller->runningTransition_.lock(); transition && transition->isRunning())
            return transition;
        auto parent = controller->parent();
        controller = parent.get();
    }
    return nullptr;
}

// ---- preferences ----

UIInterfaceOrientationMask UIViewController::supportedInterfaceOrientations() const
{
    return UIInterfaceOrientationMask::allButUpsideDown;
}

void UIViewController::setNeedsStatusBarAppearanceUpdate()
{
    // Outside a window there is nobody to tell, and the request is dropped, not remembered.
    if (auto* window = this->window())
        window->updateScreenPreferences();
}

void UIViewController::setNeedsUpdateOfHomeIndicatorAutoHidden()
{
    if (auto* window = this->window())
        window->updateScreenPreferences();
}

// ---- description ----

std::string UIViewController::description() const
{
    // Through a polymorphic reference typeid gives the runtime type, so a subclass is logged under
    // its own name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it must be freed here, after the copy
    // into name. On failure the pointer is null, which free accepts, and the mangled name is used.
    std::free(demangled);
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + name + ": " + address + ">";
}

// ---- events ----

UIResponder* UIViewController::nextResponder() const
{
    // The presenter comes before the superview, so events from a presented controller go to its
    // host and bypass the container view. If the host is gone, the usual route applies.
    if (auto presentation = owningPresentation_.lock()) {
        if (auto presenting = presentation->presentingViewController())
            return presenting.get();
    }
    if (view_ && view_->superview())
        return view_->superview();
    auto parent = this->parent();
    // The raw pointer keeps nothing alive; it is valid only while something else holds the parent.
    return parent.get();
}

} // namespace platform
