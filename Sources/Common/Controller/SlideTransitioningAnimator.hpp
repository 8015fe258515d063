#pragma once

#include "platform/ui/controllers/UIViewControllerTransitioning.hpp"

// The slide of the gallery's navigation stack: a push slides the new screen in from the
// right while the old one leaves to the left; a pop slides the revealed screen in from
// the left while the top one leaves to the right. Afterwards both views have identity
// transforms. A context without both controllers ends at once, unfinished. Main thread.
class SlideTransitioningAnimator : public platform::UIViewControllerAnimatedTransitioning {
public:
    enum class Direction {
        push, // presenting
        pop,
    };

    SlideTransitioningAnimator(Direction direction, double duration)
        : direction_(direction)
        , duration_(duration)
    {
    }
    bool isPresenting() const { return direction_ == Direction::push; }
    double duration() const { return duration_; }

    // 0 without a context or when it is not animated.
    double transitionDuration(const platform::UIViewControllerContextTransitioning* context) const override;
    void animateTransition(const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;

private:
    Direction direction_;
    double duration_;
};
