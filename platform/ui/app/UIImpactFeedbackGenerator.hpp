#pragma once

namespace platform {

// A haptic tap of a given strength. The desktop has no haptic engine: the generator
// accepts every request and makes nothing. Main thread.
class UIImpactFeedbackGenerator {
public:
    enum class FeedbackStyle { light = 0, medium = 1, heavy = 2 };

    explicit UIImpactFeedbackGenerator(FeedbackStyle style)
        : style_(style)
    {
    }

    FeedbackStyle style() const { return style_; }
    void prepare() { }
    void impactOccurred() { }

private:
    FeedbackStyle style_;
};

} // namespace platform
