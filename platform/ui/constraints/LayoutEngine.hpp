#pragma once

// The constraint engine of one window. It knows the constraints installed in the window
// and, when marked, solves them all from scratch and writes the frames of the views that
// do not translate their frames into constraints. Views that do (the default) are pinned
// at their current frames, so constraints can refer to them. The window runs the engine
// in its layout pass, before the views' own layoutSubviews, and again when that pass
// moved pinned views. Main thread only.

#include "platform/ui/constraints/NSLayoutConstraint.hpp"

#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

class UIWindow;

class LayoutEngine {
public:
    explicit LayoutEngine(UIWindow& window)
        : window_(window)
    {
    }

    void install(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void uninstall(const NSLayoutConstraint* constraint);
    bool isInstalled(const NSLayoutConstraint* constraint) const;
    std::size_t installedCount() const { return installed_.size(); }

    void setNeedsSolve() { needsSolve_ = true; }
    bool needsSolve() const { return needsSolve_ && !installed_.empty(); }
    bool isApplying() const { return applying_; }
    // Solves and applies frames when marked. Returns whether it did.
    bool solveIfNeeded();

private:
    UIWindow& window_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> installed_;
    bool needsSolve_ = false;
    bool applying_ = false;
};

} // namespace platform
