#pragma once

namespace platform {

// The light tick of a changed selection. The desktop has no haptic engine: the generator
// accepts every request and makes nothing. Main thread.
class UISelectionFeedbackGenerator {
public:
    void prepare() { }
    void selectionChanged() { }
};

} // namespace platform
