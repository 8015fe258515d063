#pragma once

// The retained view tree. A view is an identity object (made with create(), held in
// shared_ptr) that owns its subviews and its layer; the superview link is a plain pointer
// that only the parent sets and clears. Geometry lives in the layer: frame, bounds, centre
// and transform read and write it. Layout is lazy: setNeedsLayout() marks a view, and the
// window lays out marked views on the next turn of the main loop (or at once through
// layoutIfNeeded()). Main thread only; the tree operations (adding, inserting, removing
// and reordering subviews) check it and stop the program (checkMainThread) when called
// from another.

#include "platform/foundation/Cancellable.hpp"
#include "platform/graphics/CGAffineTransform.hpp"
#include "platform/graphics/UIColor.hpp"
#include "platform/ui/core/CALayer.hpp"
#include "platform/ui/constraints/LayoutItem.hpp"
#include "platform/ui/constraints/NSLayoutConstraint.hpp"
#include "platform/ui/constraints/UILayoutConstraintAxis.hpp"
#include "platform/ui/constraints/UILayoutPriority.hpp"
#include "platform/ui/core/UIResponder.hpp"
#include "platform/ui/core/UIViewAnimationOptions.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <utility>
#include <vector>

namespace platform {

class CGContext;
class UILayoutGuide;
class UIWindow;
struct UITraitCollection;

enum class UIViewContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

// What a view tells the controller whose root view it is (see UIView::setViewDelegate):
// that it is about to enter or leave a window and has done so (the controller's
// appearance follows), and that it is being laid out.
class UIRootViewObserver {
public:
    virtual ~UIRootViewObserver() = default;
    // Called while the view moves, before and after its window changes (newWindow may be
    // null: the view leaves its window).
    virtual void rootViewWillMoveToWindow(UIWindow* newWindow) = 0;
    virtual void rootViewDidMoveToWindow() = 0;
    // Called around every layoutSubviews of the view.
    virtual void rootViewWillLayoutSubviews() = 0;
    virtual void rootViewDidLayoutSubviews() = 0;
};

class UIView : public UIResponder, public LayoutItem, private CALayerDelegate {
public:
    static constexpr CGFloat noIntrinsicMetric = -1;

    // ---- creation ----
    static std::shared_ptr<UIView> create(const CGRect& frame = CGRect::zero());
    ~UIView() override;

    std::shared_ptr<UIView> sharedFromThis() { return std::static_pointer_cast<UIView>(shared_from_this()); }
    std::weak_ptr<UIView> weakFromThis() { return sharedFromThis(); }

    // ---- hierarchy ----
    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIWindow* window() const;
    void addSubview(std::shared_ptr<UIView> view);
    void insertSubview(std::shared_ptr<UIView> view, std::size_t index);
    void insertSubviewAbove(std::shared_ptr<UIView> view, const UIView* sibling);
    void insertSubviewBelow(std::shared_ptr<UIView> view, const UIView* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    bool isDescendant(const UIView* ancestor) const;
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // ---- geometry ----
    CGRect frame() const { return layer_->frame(); }
    void setFrame(const CGRect& frame);
    CGRect bounds() const { return layer_->bounds(); }
    void setBounds(const CGRect& bounds);
    CGPoint center() const { return layer_->position(); }
    void setCenter(const CGPoint& center);
    CGAffineTransform transform() const { return layer_->affineTransform(); }
    void setTransform(const CGAffineTransform& transform);

    // Conversion between this view's bounds space and another view's of the same window
    // (null: the window's space).
    CGPoint convertPointTo(CGPoint point, const UIView* view) const;
    CGPoint convertPointFrom(CGPoint point, const UIView* view) const;
    CGRect convertRectTo(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFrom(const CGRect& rect, const UIView* view) const;

    // Called after every change of the frame, bounds, centre or transform.
    [[nodiscard]] Cancellable observeGeometry(std::function<void(UIView&)> observer);

    // ---- appearance ----
    CALayer& layer() const { return *layer_; }
    std::shared_ptr<CALayer> layerPointer() const { return layer_; }
    CGFloat alpha() const { return layer_->opacity(); }
    void setAlpha(CGFloat alpha) { layer_->setOpacity(alpha); }
    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool hidden);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color);
    // The tint inherited from the nearest ancestor that sets one (system blue at the top).
    UIColor tintColor() const;
    virtual void setTintColor(std::optional<UIColor> color);
    virtual void tintColorDidChange() { }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);

    // ---- layout ----
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view's subtree now if anything in it (or above it) is marked.
    void layoutIfNeeded();
    // Override to place subviews; the default does nothing.
    virtual void layoutSubviews() { }
    virtual CGSize intrinsicContentSize() const { return { noIntrinsicMetric, noIntrinsicMetric }; }
    void invalidateIntrinsicContentSize();
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();
    // The area the window keeps free (status bar, home indicator), in this view's space.
    UIEdgeInsets safeAreaInsets() const;
    virtual void safeAreaInsetsDidChange() { }
    // Extra insets added to the safe area this view inherits (a controller sets them on its
    // root view); the subviews inherit the result.
    UIEdgeInsets additionalSafeAreaInsets() const { return additionalSafeAreaInsets_; }
    void setAdditionalSafeAreaInsets(const UIEdgeInsets& insets);
    // How strongly the view resists growing beyond (hugging) or shrinking below
    // (compression resistance) its intrinsic size along an axis; 250 and 750 by default.
    // Changing one asks the superview for a new layout.
    UILayoutPriority contentHuggingPriority(UILayoutConstraintAxis axis) const;
    void setContentHuggingPriority(UILayoutPriority priority, UILayoutConstraintAxis axis);
    UILayoutPriority contentCompressionResistancePriority(UILayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutConstraintAxis axis);

    // ---- constraints ----
    // True (the default) pins the view at the frame it is given; false lets the
    // constraints that mention it decide its frame.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    // The view's bounds less its safe-area insets.
    UILayoutGuide& safeAreaLayoutGuide();
    // A free guide owned by the view, placed by constraints.
    std::shared_ptr<UILayoutGuide> addLayoutGuide();
    UIView* layoutOwningView() override { return this; }
    std::shared_ptr<LayoutItem> sharedLayoutItem() override;
    // The guides the view owns (the safe-area guide once asked for, and free ones).
    const std::vector<std::shared_ptr<UILayoutGuide>>& layoutGuides() const { return guides_; }

    // ---- drawing ----
    void setNeedsDisplay() { layer_->setNeedsDisplay(); }
    // Override to draw the view's content into its bounds (y down, in points).
    virtual void draw(CGContext& context, const CGRect& rect);

    // ---- events ----
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    // The deepest visible, interactive view under the point (in this view's space).
    virtual std::shared_ptr<UIView> hitTest(CGPoint point, const UIEvent* event);
    // Whether the point (in this view's space) lies in the view; the default is its bounds.
    virtual bool pointInside(CGPoint point, const UIEvent* event) const;
    UIResponder* nextResponder() const override;
    // A controller whose root view this is becomes its next responder; when it is also a
    // UIRootViewObserver, it hears of window moves and layout.
    void setViewDelegate(std::weak_ptr<UIResponder> controller) { viewDelegate_ = std::move(controller); }
    // The recognisers that see the touches of this view and its subviews (the view owns
    // them; a recogniser belongs to one view at a time). Removing one cancels it.
    void addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // ---- animation ----
    // Runs `animations` at once, then animates what it changed in the frame, bounds,
    // centre, transform and alpha of views: each changed property moves from the value it
    // showed to its new value over `duration` seconds after `delay`, along the options'
    // curve, replacing a running animation of that property (whose own completion then
    // gets false). The views' values are the new ones at once; only the drawing follows.
    // `completion` is queued on the main loop when all these animations have ended: with
    // true when all ran to their end, false when any was replaced or removed. With nothing
    // to animate (no change, or a duration of 0) it is queued after the delay, with true.
    // A negative or non-finite duration or delay counts as 0 and is reported as a problem
    // (platform::reportProblem) at the caller's location.
    static void animate(double duration, double delay, UIViewAnimationOptions options,
        const std::function<void()>& animations, std::function<void(bool finished)> completion = nullptr,
        const std::source_location& location = std::source_location::current());
    static void animate(double duration, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = nullptr,
        const std::source_location& location = std::source_location::current());
    // Runs the block without animating it, even inside an animation block.
    static void performWithoutAnimation(const std::function<void()>& actions);
    std::shared_ptr<UIResponder> viewDelegate() const { return viewDelegate_.lock(); }

    // ---- callbacks ----
    virtual void willMoveToSuperview(UIView* /*newSuperview*/) { }
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(UIWindow* /*newWindow*/) { }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(UIView* /*subview*/) { }
    virtual void willRemoveSubview(UIView* /*subview*/) { }
    // The interface style or the screen scale changed (see UITraitCollection.hpp).
    virtual void traitCollectionDidChange(const UITraitCollection* /*previous*/) { }

protected:
    UIView();
    // Views that need another layer class make it here; called once, from create().
    virtual std::shared_ptr<CALayer> makeLayer() { return CALayer::create(); }
    // Finishes construction once the object is owned by a shared_ptr. Subclass create()
    // functions call it after std::shared_ptr<T>(new T()).
    static void setUp(const std::shared_ptr<UIView>& view, const CGRect& frame);
    template <class T, class... Args>
    static std::shared_ptr<T> make(const CGRect& frame, Args&&... args)
    {
        std::shared_ptr<T> view(new T(std::forward<Args>(args)...));
        setUp(view, frame);
        return view;
    }

    // Called by the window on its layout pass; lays out this view if marked, then its
    // subviews.
    void layoutSubtreeIfNeeded();
    void notifyGeometryChanged();
    // Tells this view and its subtree that their safe area changed.
    void safeAreaDidChange();
    // A subview was hidden or shown (views that arrange their subviews lay out again).
    virtual void subviewVisibilityDidChange(UIView& /*subview*/) { }
    UIWindow* windowForHierarchy_ = nullptr;

private:
    friend class UIWindow;

    void drawLayer(CALayer& layer, CGContext& context) override;
    void detachFromSuperview();
    void moveToWindow(UIWindow* window);
    void propagateTintChange();
    void markAncestorsForLayout();
    // Tells the window's constraint engine that a pinned frame or an intrinsic size changed.
    void invalidateConstraintLayout();
    // Whether an active constraint mentions the view, one of its guides or anything in its
    // subtree: only then can moving the view move another.
    bool isMentionedByConstraints() const;
    void layoutPrioritiesChanged();
    void uninstallConstraints(UIWindow* window);
    void installConstraints(UIWindow* window);

    std::shared_ptr<CALayer> layer_;
    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIResponder> viewDelegate_;
    std::optional<UIColor> backgroundColor_;
    std::optional<UIColor> tintColor_;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = true;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    int tag_ = 0;
    UILayoutPriority hugging_[2] = { UILayoutPriority::defaultLow(), UILayoutPriority::defaultLow() };
    UILayoutPriority compressionResistance_[2] = { UILayoutPriority::defaultHigh(), UILayoutPriority::defaultHigh() };
    std::uint64_t nextObserverId_ = 0;
    std::vector<std::pair<std::uint64_t, std::function<void(UIView&)>>> geometryObservers_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
    bool translatesAutoresizingMask_ = true;
    UIEdgeInsets additionalSafeAreaInsets_;
    std::shared_ptr<UILayoutGuide> safeAreaGuide_;
    std::vector<std::shared_ptr<UILayoutGuide>> guides_;
};

// Deactivates the constraints that tie the subtree to views outside it, as removing the
// subtree from its superview does.
void deactivateConstraintsLeavingSubtree(UIView& root);

} // namespace platform
