#pragma once

#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>

// A dimmed overlay (black at half opacity) with the looping clock animation, 55 × 55
// points, in its centre; it plays from its creation until it is removed. The owner gives
// it its frame. Main thread.
class LoadingView : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<LoadingView> create(const platform::CGRect& frame = platform::CGRect::zero());

    // --- parts
    const std::shared_ptr<platform::AnimationView>& loadingView() const { return loadingView_; }

protected:
    friend class platform::UIView;
    LoadingView();

private:
    void setup();

    std::shared_ptr<platform::AnimationView> loadingView_;
};
