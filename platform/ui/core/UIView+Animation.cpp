// UIView's animation blocks: the block runs at once with a layer change observer that
// notes, for every view-backed layer property the block changes, the value it showed
// before; afterwards each noted property gets a basic animation from that value to the
// new model value.

#include "platform/foundation/ProblemReport.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/animation/CABasicAnimation.hpp"
#include "platform/ui/core/UIView.hpp"

#include <cmath>

namespace platform {

namespace {

class ChangeRecorder final : public CALayer::ChangeObserver {
public:
    struct Change {
        std::shared_ptr<CALayer> layer;
        std::string keyPath;
        CAAnimationValue from;
    };

    explicit ChangeRecorder(Clock::time_point now)
        : now_(now)
    {
    }

    void layerWillChange(CALayer& layer, const char* keyPath) override
    {
        // Only the layers of views follow the block; a view's extra layers do not.
        if (!layer.delegate())
            return;
        for (const auto& change : changes_) {
            if (change.layer.get() == &layer && change.keyPath == keyPath)
                return; // the first value seen is the one the animation starts from
        }
        if (auto from = CAPropertyAnimation::value(layer.presentation(now_), keyPath))
            changes_.push_back({ layer.shared_from_this(), keyPath, *from });
    }

    const std::vector<Change>& changes() const { return changes_; }

private:
    Clock::time_point now_;
    std::vector<Change> changes_;
};

// Collects the endings of one block's animations into one call of its completion.
struct CompletionGroup {
    int pending = 0;
    bool finished = true;
    std::function<void(bool)> completion;
};

// Installs a change observer for the length of a scope.
class ScopedChangeObserver {
public:
    explicit ScopedChangeObserver(CALayer::ChangeObserver* observer)
        : previous_(CALayer::setChangeObserver(observer))
    {
    }
    ~ScopedChangeObserver() { CALayer::setChangeObserver(previous_); }
    ScopedChangeObserver(const ScopedChangeObserver&) = delete;
    ScopedChangeObserver& operator=(const ScopedChangeObserver&) = delete;

private:
    CALayer::ChangeObserver* previous_;
};

// A negative or non-finite length of time counts as 0, and is reported as the caller's
// mistake; 0 itself is a valid "at once".
double sanitized(double seconds, const char* what, const std::source_location& location)
{
    if (std::isfinite(seconds) && seconds >= 0)
        return seconds;
    reportProblem(std::string("UIView.animate: a negative or non-finite ") + what, "it counts as 0", location);
    return 0;
}

} // namespace

void UIView::animate(double duration, double delay, UIViewAnimationOptions options,
    const std::function<void()>& animations, std::function<void(bool finished)> completion,
    const std::source_location& location)
{
    RunLoop& loop = RunLoop::main();
    const Clock::time_point now = loop.now();
    ChangeRecorder recorder(now);
    if (animations) {
        ScopedChangeObserver scope(&recorder);
        animations();
    }
    duration = sanitized(duration, "duration", location);
    delay = sanitized(delay, "delay", location);

    auto group = std::make_shared<CompletionGroup>();
    group->completion = std::move(completion);
    if (duration > 0) {
        for (const auto& change : recorder.changes()) {
            const auto to = CAPropertyAnimation::value(change.layer->modelPresentation(), change.keyPath);
            if (!to || *to == change.from)
                continue;
            auto animation = CABasicAnimation::create(change.keyPath);
            animation->fromValue = change.from;
            animation->toValue = *to;
            animation->duration = duration;
            animation->beginTime = delay;
            animation->fillMode = CAFillMode::backwards; // show the old value during the delay
            animation->timingFunction = options.timingFunction();
            animation->completion = [group](bool finished) {
                group->finished = group->finished && finished;
                if (--group->pending == 0 && group->completion)
                    group->completion(group->finished);
            };
            ++group->pending;
            change.layer->addAnimation(animation, change.keyPath, now);
        }
    }
    if (group->pending == 0 && group->completion)
        loop.asyncAfter(delay, [completion = std::move(group->completion)] { completion(true); });
}

void UIView::animate(double duration, const std::function<void()>& animations, std::function<void(bool finished)> completion,
    const std::source_location& location)
{
    animate(duration, 0, {}, animations, std::move(completion), location);
}

void UIView::performWithoutAnimation(const std::function<void()>& actions)
{
    ScopedChangeObserver scope(nullptr);
    if (actions)
        actions();
}

} // namespace platform
