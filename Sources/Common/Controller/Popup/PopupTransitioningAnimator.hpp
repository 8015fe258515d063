#pragma once

#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

// The popup transition: presenting, the popup fades in while its card (the
// PopupTransitionable's popupView, else its whole view) grows from `scaleIn` to full
// size; dismissing, it fades out while the card goes to `scaleOut`. The presenter's view
// is put back only for styles other than the two "over" ones, which never took it away.
// A context without both controllers ends at once, unfinished. Main thread.
class PopupTransitioningAnimator : public platform::UIViewControllerAnimatedTransitioning {
public:
    struct Context {
        bool presenting = true;
        platform::CGFloat scaleIn = 0.8;
        platform::CGFloat scaleOut = 1.0;
        double duration = 0.175; // seconds
        friend bool operator==(const Context&, const Context&) = default;
    };

    explicit PopupTransitioningAnimator(Context context)
        : context_(context)
    {
    }
    const Context& context() const { return context_; }

    // 0 without a context or when it is not animated.
    double transitionDuration(const platform::UIViewControllerContextTransitioning* context) const override;
    void animateTransition(const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;

private:
    Context context_;
};
