#pragma once

// One modal presentation: the presented controller, the controller hosting it (the one
// that provides the presentation context, see UIViewController::present), its style, and
// the container view that holds the presented view: on top of the window for the
// full-screen kinds and for presentations hosted by the top of a controller tree, over
// the host's view (following its frame) for a host that defines the context deeper in a
// tree. The host owns it (and through it the presented controller); the presented
// controller links back weakly. Made and ended by UIViewController::present and
// dismiss. Main thread only.

#include "platform/ui/controllers/UIModalPresentationStyle.hpp"
#include "platform/ui/core/UIView.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class UIViewController;
class UIWindow;
class ViewControllerTransition;

class UIPresentationController : public std::enable_shared_from_this<UIPresentationController> {
public:
    UIPresentationController(const UIPresentationController&) = delete;
    UIPresentationController& operator=(const UIPresentationController&) = delete;

    // ---- participants ----
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
    UIModalPresentationStyle presentationStyle() const { return style_; }
    std::shared_ptr<UIView> containerView() const { return container_; }
    // Whether the presenter's view leaves the window while the presentation is shown.
    bool shouldRemovePresentersView() const { return style_ == UIModalPresentationStyle::fullScreen; }
    // Whether its presentation or dismissal transition is under way.
    bool isTransitioning() const;

private:
    friend class UIViewController;

    // Where a view sat in its superview, to put it back.
    struct ViewSlot {
        std::weak_ptr<UIView> superview;
        std::size_t index = 0;
    };

    UIPresentationController(std::shared_ptr<UIViewController> presented, const std::shared_ptr<UIViewController>& presenting,
        UIModalPresentationStyle style);

    static void present(UIViewController& source, std::shared_ptr<UIViewController> controller, bool animated,
        std::function<void()> completion);
    static void dismiss(const std::shared_ptr<UIPresentationController>& presentation, bool animated,
        std::function<void()> completion);
    // The controller that hosts a presentation of the given style made from `source`.
    static std::shared_ptr<UIViewController> contextHost(UIViewController& source, UIModalPresentationStyle style);

    void makeContainer(UIWindow& window, UIView& hostView, bool overWindow);
    // Both end by queueing the caller's completion, then run what waited.
    void finishPresentation(bool didComplete, bool animated, UIWindow* window, std::function<void()> completion);
    static void finishDismissal(const std::vector<std::shared_ptr<UIPresentationController>>& chain, bool didComplete,
        bool animated, std::function<void()> completion);
    void restorePresenterView();
    void unlink();
    // Runs what waited for the transition to end.
    void runDeferred();
    // The host is being destroyed: take the container off screen.
    void tearDownAfterHostLoss();

    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    UIModalPresentationStyle style_;
    std::shared_ptr<UIView> container_;
    Cancellable followFrame_;
    ViewSlot presenterSlot_;
    std::shared_ptr<ViewControllerTransition> transition_;
    bool dismissing_ = false;
    std::vector<std::function<void()>> deferred_;
};

} // namespace platform
