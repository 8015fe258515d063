#pragma once

// The platform's side of one view-controller transition: the context handed to the
// animator and the coordinator shown to other code, in one object. Made by presentations
// and navigation controllers (not a public type of the kit). The owner keeps it while it
// runs; `finish` does the owner's bookkeeping when the animator completes it. Main thread.

#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

#include <vector>

namespace platform {

class ViewControllerTransition final : public UIViewControllerContextTransitioning,
                                       public UIViewControllerTransitionCoordinator,
                                       public std::enable_shared_from_this<ViewControllerTransition> {
public:
    struct Participants {
        std::shared_ptr<UIView> container;
        std::shared_ptr<UIViewController> from;
        std::shared_ptr<UIViewController> to;
        std::shared_ptr<UIView> fromView; // null: the view stays where it is
        std::shared_ptr<UIView> toView;
        bool animated = false;
        UIModalPresentationStyle style = UIModalPresentationStyle::fullScreen;
    };
    using Finish = std::function<void(bool didComplete)>;

    // ---- creation ----
    static std::shared_ptr<ViewControllerTransition> create(Participants participants, Finish finish);

    // ---- running ----
    // Hands the transition to the animator.
    void start(std::shared_ptr<UIViewControllerAnimatedTransitioning> animator);
    bool isRunning() const { return !completed_; }

    // ---- context and coordinator ----
    std::shared_ptr<UIView> containerView() const override { return participants_.container; }
    std::shared_ptr<UIViewController> viewController(UITransitionContextKey key) const override;
    std::shared_ptr<UIView> view(UITransitionContextKey key) const override;
    bool isAnimated() const override { return participants_.animated; }
    UIModalPresentationStyle presentationStyle() const override { return participants_.style; }
    CGRect finalFrame(const UIViewController& controller) const override;
    bool transitionWasCancelled() const override { return cancelled_; }
    void completeTransition(bool didComplete) override;
    double transitionDuration() const override;
    bool isCancelled() const override { return cancelled_; }
    bool animateAlongsideTransition(Block animation, Block completion) override;

private:
    ViewControllerTransition(Participants participants, Finish finish);

    Participants participants_;
    Finish finish_;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator_;
    std::vector<Block> completions_;
    bool completed_ = false;
    bool cancelled_ = false;
};

// The platform's own animator, used when no delegate supplies one: it puts the arriving
// view in place (filling the container; below the leaving view when going back) and
// completes at once when not animated, else on the next turn of the main loop.
class PlatformTransitionAnimator final : public UIViewControllerAnimatedTransitioning {
public:
    enum class Direction { forward, back };
    explicit PlatformTransitionAnimator(Direction direction)
        : direction_(direction)
    {
    }

    double transitionDuration(const UIViewControllerContextTransitioning* context) const override;
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override;

private:
    Direction direction_;
};

} // namespace platform
