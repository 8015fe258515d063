#pragma once

// View controllers: the objects that own a screen's view, answer its preferences, contain
// other controllers and present or are presented.
//
// View. The view is made on first use of view(): loadView() makes it (override to make
// another one; the default is a plain view as large as the key window), then
// viewDidLoad() runs. The controller is its view's next responder and hears of the view's
// moves and layout (viewWillLayoutSubviews/viewDidLayoutSubviews around its
// layoutSubviews).
//
// Appearance. A controller is disappeared, appearing, appeared or disappearing. The
// callbacks viewWillAppear/viewDidAppear/viewWillDisappear/viewDidDisappear come as the
// platform brings its view on and off screen, with the animated flag of the transition:
//   - the window's root controller appears when it is installed;
//   - a presentation brings the presented controller on screen; a full-screen one takes
//     the presenter off screen when it ends (and back on dismissal); "over" styles leave
//     the presenter as it is;
//   - a navigation controller's push and pop move its top controller off and the new one
//     on;
//   - a container forwards its own callbacks to its children whose views are in its view
//     (unless shouldAutomaticallyForwardAppearanceMethods() answers false);
//   - outside those transitions, a controller's view that enters a window inside the
//     view of a controller on screen appears at once (willAppear as the view enters,
//     didAppear once it is in), and one that leaves a window disappears the same way.
//     So does a child embedded into, or removed from, a parent on screen.
//
// Containment. addChild() sends willMoveToParent(parent) to the child by itself;
// removeFromParent() sends didMoveToParent(nullptr) by itself; the other two messages are
// the container's to send. A parent holds its children; a child's parent link is weak.
// Adding or removing a child does not touch its view.
//
// Presentation. present() shows another controller modally; it is hosted by the
// controller that provides the presentation context: for "over current context", the
// nearest controller up the parent chain that defines one; otherwise, and when none
// does, the top of the parent chain (the window's root, or a presented controller). So
// everything presented from inside the root's tree hangs off the root, and the root's
// chain of presented controllers finds it all. presentedViewController() and
// presentingViewController() answer for ancestors too. A refused presentation (the host
// is already presenting, the presenter's view is not in a window, the controller is
// already presented or has a parent) is logged (UIKitLog) and dropped.
// Completions of present and dismiss are queued on the main queue after the transition
// has ended, never run inside the kit's own callbacks; whatever the transition took off
// screen stays alive until its completion has run.
//
// Objects: made through create() (or make<T>() in subclasses), held in shared_ptr, not
// copyable. Main thread only.

#include "platform/ui/core/UIInterfaceOrientationMask.hpp"
#include "platform/ui/controllers/UIModalPresentationStyle.hpp"
#include "platform/ui/core/UIView.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class UIPresentationController;
class UIViewControllerTransitionCoordinator;
class UIViewControllerTransitioningDelegate;
class UIWindow;
class ViewControllerTransition;

// How the status bar draws its content. Recorded (UIWindow::screenPreferences); the
// desktop shows no status bar.
enum class UIStatusBarStyle { defaultStyle, lightContent, darkContent };

// A set of screen edges.
enum class UIRectEdge : unsigned { none = 0, top = 1 << 0, left = 1 << 1, bottom = 1 << 2, right = 1 << 3, all = 0xF };

class UIViewController : public UIResponder, public UIRootViewObserver {
public:
    enum class AppearanceState { disappeared, appearing, appeared, disappearing };

    // ---- creation ----
    static std::shared_ptr<UIViewController> create();
    ~UIViewController() override;

    std::shared_ptr<UIViewController> sharedFromThis() { return std::static_pointer_cast<UIViewController>(shared_from_this()); }
    std::weak_ptr<UIViewController> weakFromThis() { return sharedFromThis(); }

    // ---- view ----
    // The view, loaded first if needed.
    std::shared_ptr<UIView> view();
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    // Makes `view` the controller's view (loadView overrides call it).
    void setView(std::shared_ptr<UIView> view);
    // Extra safe-area insets for the controller's view (kept until the view loads).
    UIEdgeInsets additionalSafeAreaInsets() const { return additionalSafeAreaInsets_; }
    void setAdditionalSafeAreaInsets(const UIEdgeInsets& insets);

    // ---- containment ----
    std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
    // Adds the child at the end (taking it from another parent first), sending it
    // willMoveToParent(this). Adding this controller or one of its ancestors is refused.
    void addChild(std::shared_ptr<UIViewController> child);
    // Leaves the parent, then sends didMoveToParent(nullptr). Without a parent it does
    // nothing.
    void removeFromParent();
    virtual void willMoveToParent(UIViewController* /*parent*/) { }
    virtual void didMoveToParent(UIViewController* /*parent*/) { }

    // ---- appearance ----
    AppearanceState appearanceState() const { return appearanceState_; }
    // Drive the callbacks by hand (containers that manage their children's appearance).
    // begin(true) from disappeared or disappearing calls viewWillAppear, begin(false)
    // from appeared or appearing calls viewWillDisappear; end completes whichever is
    // under way. Others are ignored. Each forwards to the children in view.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // ---- presentation ----
    void present(std::shared_ptr<UIViewController> controller, bool animated, std::function<void()> completion = { });
    // Dismisses what this controller (or an ancestor) presents, with everything presented
    // above it; when it presents nothing, the presentation it belongs to. Only the top
    // controller's transition is animated. Asked for while one of those presentations is
    // still being presented, it waits for that transition's end; asked for during their
    // dismissal, it is refused (logged). Without anything to dismiss, the completion is
    // still queued.
    void dismiss(bool animated, std::function<void()> completion = { });
    std::shared_ptr<UIViewController> presentedViewController() const;
    std::shared_ptr<UIViewController> presentingViewController() const;
    // The presentation this controller is shown by, if any (not its ancestors').
    std::shared_ptr<UIPresentationController> presentationController() const;
    UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool defines) { definesPresentationContext_ = defines; }
    // Held weakly: the owner of the delegate keeps it alive.
    std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const { return transitioningDelegate_.lock(); }
    void setTransitioningDelegate(std::weak_ptr<UIViewControllerTransitioningDelegate> delegate);

    // ---- transitions ----
    // The transition this controller (or its nearest ancestor that has one) takes part in
    // right now: a presentation, dismissal, push or pop. Null when none runs.
    std::shared_ptr<UIViewControllerTransitionCoordinator> transitionCoordinator() const;

    // ---- preferences ----
    // Asked by the window when it reads the preferences of the controller in charge of
    // the screen (see UIWindow::screenPreferences).
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual bool prefersHomeIndicatorAutoHidden() const { return false; }
    virtual UIInterfaceOrientationMask supportedInterfaceOrientations() const;
    virtual bool shouldAutorotate() const { return true; }
    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::defaultStyle; }
    // The edges whose system gestures wait for the screen's own (none on the desktop,
    // where the answer is only recorded).
    virtual UIRectEdge preferredScreenEdgesDeferringSystemGestures() const { return UIRectEdge::none; }
    // Ask the window to read the preferences again.
    void setNeedsStatusBarAppearanceUpdate();
    void setNeedsUpdateOfHomeIndicatorAutoHidden();
    void setNeedsUpdateOfScreenEdgesDeferringSystemGestures();

    // ---- description ----
    // The controller's type and address, for log lines.
    std::string description() const;

    // ---- events ----
    // The view's superview; for a root view, the presenting controller or the parent.
    UIResponder* nextResponder() const override;

protected:
    UIViewController();
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args)
    {
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
    }

    // ---- hooks ----
    // Makes the view and hands it to setView(). The default makes a plain view.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }

    // ---- for containers of the kit ----
    // The children that get this controller's appearance callbacks: by default those
    // whose views lie in this controller's view.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearanceForwarding() const;
    // Called as the appearance begins, before viewWillAppear: containers put their
    // visible children's views in place.
    virtual void prepareForAppearance() { }
    // Called before layout of the view, before viewWillLayoutSubviews.
    virtual void prepareForLayout() { }
    // Called after a child has left (removeFromParent), before didMoveToParent(nullptr).
    virtual void childDidLeave(UIViewController& /*child*/) { }
    // Begins the child's appearance as if forwarded from this controller, so that this
    // controller's end of appearance ends the child's too.
    void forwardAppearance(UIViewController& child, bool isAppearing, bool animated);
    // Marks this controller as taking part in the given transition (null: none).
    void setRunningTransition(const std::shared_ptr<ViewControllerTransition>& transition) { runningTransition_ = transition; }
    // The window that shows this controller's view, if any.
    UIWindow* window() const;
    // The frame of a view made by loadView: the screen's area (the key window's bounds).
    static CGRect defaultViewFrame();

private:
    friend class UIPresentationController;

    // UIRootViewObserver
    void rootViewWillMoveToWindow(UIWindow* newWindow) override;
    void rootViewDidMoveToWindow() override;
    void rootViewWillLayoutSubviews() override;
    void rootViewDidLayoutSubviews() override;

    // begin...(): returns whether the state changed (and the callbacks ran).
    bool beginAppearance(bool isAppearing, bool animated);
    // The nearest controller up the view tree from the view's superview.
    std::shared_ptr<UIViewController> controllerAboveView() const;
    std::shared_ptr<UIViewController> topOfParentChain();
    std::shared_ptr<UIPresentationController> hostedPresentationInChain() const;
    std::shared_ptr<UIPresentationController> owningPresentationInChain() const;

    std::shared_ptr<UIView> view_;
    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    AppearanceState appearanceState_ = AppearanceState::disappeared;
    bool appearanceAnimated_ = false;
    // Set on a child whose appearance the parent began; the parent's end completes it.
    bool forwardedByParent_ = false;
    bool isLoadingView_ = false;
    // Set while the view's window move drives the appearance (see rootViewWillMoveToWindow).
    bool endsAppearanceAfterWindowMove_ = false;
    UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::fullScreen;
    bool definesPresentationContext_ = false;
    std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate_;
    // The presentation this controller hosts (owns the presented controller) and the one
    // that shows it.
    std::shared_ptr<UIPresentationController> hostedPresentation_;
    std::weak_ptr<UIPresentationController> owningPresentation_;
    std::weak_ptr<ViewControllerTransition> runningTransition_;
    UIEdgeInsets additionalSafeAreaInsets_;
};

} // namespace platform
