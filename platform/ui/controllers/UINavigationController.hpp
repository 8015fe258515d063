#pragma once

// A stack of controllers of which the top one is shown, filling the navigation
// controller's view. The stack is its list of children.
//
// Push and pop while the navigation controller is on screen run a transition: the top
// controller goes off screen and the new one comes on (viewWillDisappear and
// viewWillAppear, then viewDidDisappear and viewDidAppear, with the operation's animated
// flag); an animated one asks the delegate for an animator and uses the kit's own
// otherwise, and shows a transition coordinator until it ends; a plain one ends before
// the call returns. A pushed controller gets willMoveToParent(this) at once and
// didMoveToParent(this) when the transition ends; popped ones get willMoveToParent(null)
// at once and leave as children when it ends. Off screen, the views are swapped at once
// without appearance callbacks. An operation asked for while a transition runs waits for
// its end.
//
// There is no system navigation bar (it reports hidden) and no interactive pop gesture.
// Main thread only.

#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class UINavigationController;

enum class UINavigationControllerOperation { none, push, pop };

// Supplies the animators of a navigation controller's animated pushes and pops. The
// navigation controller holds it weakly.
class UINavigationControllerDelegate {
public:
    virtual ~UINavigationControllerDelegate() = default;

    // Null: the kit's own animator.
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerFor(
        UINavigationController& /*navigationController*/, UINavigationControllerOperation /*operation*/,
        UIViewController& /*from*/, UIViewController& /*to*/)
    {
        return nullptr;
    }
};

class UINavigationController : public UIViewController {
public:
    // ---- creation ----
    static std::shared_ptr<UINavigationController> create(std::vector<std::shared_ptr<UIViewController>> viewControllers = { });

    // ---- stack ----
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<UIViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // Replaces the stack. A new top is pushed, an old one further down is popped to.
    // A controller listed twice is kept once.
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    // A controller already in the stack is refused (logged).
    void pushViewController(std::shared_ptr<UIViewController> controller, bool animated);
    // Pops the top controller and returns it; the root is never popped (null).
    std::shared_ptr<UIViewController> popViewController(bool animated);
    // Pops every controller above `controller` and returns them, bottom first. A
    // controller that is not in the stack is refused (logged, nothing popped).
    std::vector<std::shared_ptr<UIViewController>> popToViewController(const std::shared_ptr<UIViewController>& controller,
        bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);

    // ---- bar ----
    // No bar is ever drawn; the flag is only kept.
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool /*animated*/) { navigationBarHidden_ = hidden; }

    // ---- delegate ----
    std::shared_ptr<UINavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UINavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    UINavigationController();

    void loadView() override;
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearanceForwarding() const override;
    void prepareForAppearance() override;
    void prepareForLayout() override;
    void childDidLeave(UIViewController& child) override;

private:
    using Stack = std::vector<std::shared_ptr<UIViewController>>;

    // Moves from the current stack to `stack`, showing its top.
    void show(Stack stack, UINavigationControllerOperation operation, bool animated);
    void finish(const Stack& previous, const Stack& added, const Stack& removed, bool didComplete);
    void swapWithoutTransition(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to);
    // Puts the top controller's view in the view, filling it, when it is missing.
    void installTopView();
    bool isTransitioning() const;
    // Runs the operation now, or once the running transition has ended.
    void whenIdle(std::function<void()> operation);

    Stack stack_;
    std::weak_ptr<UINavigationControllerDelegate> delegate_;
    std::shared_ptr<ViewControllerTransition> transition_;
    std::vector<std::function<void()>> waiting_;
    bool navigationBarHidden_ = true;
};

} // namespace platform
