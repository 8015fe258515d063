#pragma once

namespace platform {

// The haptic pattern of a success, a warning or an error. The desktop has no haptic
// engine: the generator accepts every request and makes nothing. Main thread.
class UINotificationFeedbackGenerator {
public:
    enum class FeedbackType { success = 0, warning = 1, error = 2 };

    void prepare() { }
    void notificationOccurred(FeedbackType) { }
};

} // namespace platform
