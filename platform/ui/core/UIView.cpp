/*
 * Keeps a tree of views in step with the tree of their layers, and carries changes of window,
 * geometry, tint, safe area and layout through it. Adding and removing run the will callbacks,
 * swap the links, let moveToWindow take the subtree and its constraints to the new window, and
 * then run the did callbacks. Geometry lives in the layer; the setters tell observers and the
 * constraint engine only when a value differs. Layout uses two flags: needsLayout_ asks for a
 * view's own pass, and subtreeNeedsLayout_ marks the path from the top down to it, which
 * layoutSubtreeIfNeeded follows and clears.
 */
#include "platform/ui/core/UIView.hpp"

#include "platform/graphics/CGContext.hpp"
#include "platform/runloop/MainThread.hpp"
#include "platform/ui/constraints/UILayoutGuide.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <functional>

#include <algorithm>

namespace platform {

namespace {

// The platform's default tint: system blue.
constexpr UIColor systemBlue { 0.0, 122.0 / 255, 1.0, 1.0 };

} // namespace

std::shared_ptr<UIView> UIView::create(const CGRect& frame) { return make<UIView>(frame); }

UIView::UIView() = default;

// Runs after construction because makeLayer() is virtual: called from the UIView constructor it
// would not reach a subclass's override.
void UIView::setUp(const std::shared_ptr<UIView>& view, const CGRect& frame)
{
    view->layer_ = view->makeLayer();
    // The delegate link brings drawing back to drawLayer. It also marks the layer as a view's own:
    // animation blocks record changes only of layers that have a delegate.
    view->layer_->setDelegate(view.get());
    view->layer_->setFrame(frame);
}

UIView::~UIView()
{
    // layerPointer() hands out shared ownership, so the layer may outlive the view and must not
    // keep a pointer to it. The layer is null when setUp never ran.
    if (layer_)
        layer_->setDelegate(nullptr);
    // A subview held elsewhere outlives this view: it is in no superview now, and in no
    // window (when this is the window, it is going away). Quietly: no callbacks run from a
    // destructor, and the window's constraints go with its layout engine.
    const auto leaveWindow = [](UIView& view, const auto& leaveSubtree) -> void {
        // Views below one that is in no window are in none either, so the walk can stop here.
        if (!view.windowForHierarchy_)
            return;
        view.windowForHierarchy_ = nullptr;
        for (const auto& subview : view.subviews_)
            leaveSubtree(*subview, leaveSubtree);
    };
    for (auto& subview : subviews_) {
        subview->superview_ = nullptr;
        leaveWindow(*subview, leaveWindow);
    }
}

// ---- hierarchy ----

UIWindow* UIView::window() const { return windowForHierarchy_; }

void UIView::addSubview(std::shared_ptr<UIView> view) { insertSubview(std::move(view), subviews_.size()); }

// Also serves to reorder: for a view that is already a subview here, the superview and window
// callbacks are skipped and its constraints stay active.
void UIView::insertSubview(std::shared_ptr<UIView> view, std::size_t index)
{
    checkMainThread("UIView::insertSubview");
    // The isDescendant test refuses an ancestor of this view, which would close the tree into a
    // loop that owns itself and make every walk up the superviews endless.
    if (!view || view.get() == this || isDescendant(view.get()))
        return;
    const bool sameParent = view->superview_ == this;
    if (!sameParent) {
        view->willMoveToSuperview(this);
        if (view->windowForHierarchy_ != windowForHierarchy_)
            view->willMoveToWindow(windowForHierarchy_);
    }
    if (view->superview_) {
        // Under a new parent, constraints to views outside the moved subtree no longer apply;
        // those wholly inside it move along.
        if (!sameParent)
            deactivateConstraintsLeavingSubtree(*view);
        view->detachFromSuperview();
    }
    // Clamped only after the detach, which may have shortened this same list. With three subviews,
    // moving one to index 3 leaves two, so the index becomes 2.
    index = std::min(index, subviews_.size());
    // Sublayers beyond the subviews' own (hosted layers) stay below them.
    const CALayer* above = index < subviews_.size() ? &subviews_[index]->layer() : nullptr;
    // Placing the layer relative to the next sibling's, not by number, keeps hosted layers out of
    // the count. With one hosted layer and index 0, the new layer goes between the hosted one and
    // the first subview's.
    if (above)
        layer_->insertSublayer(view->layer_, above);
    else
        layer_->addSublayer(view->layer_);
    view->superview_ = this;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    // Detaching leaves windowForHierarchy_ alone, so this is still the window the view came from;
    // moveToWindow overwrites it on the next line.
    const UIWindow* oldWindow = view->windowForHierarchy_;
    view->moveToWindow(windowForHierarchy_);
    if (!sameParent) {
        view->didMoveToSuperview();
        if (oldWindow != windowForHierarchy_)
            view->didMoveToWindow();
    }
    didAddSubview(view.get());
    // A new view starts out marked, so its own mark may climb no further than itself. Marking this
    // view as well is what completes the path to the top.
    view->setNeedsLayout();
    setNeedsLayout();
}

void UIView::insertSubviewAbove(std::shared_ptr<UIView> view, const UIView* sibling)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [sibling](const auto& v) { return v.get() == sibling; });
    insertSubview(std::move(view), it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void UIView::insertSubviewBelow(std::shared_ptr<UIView> view, const UIView* sibling)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [sibling](const auto& v) { return v.get() == sibling; });
    // When the sibling is not a subview here, the view goes to the bottom; insertSubviewAbove puts
    // it on top in that case.
    insertSubview(std::move(view), it == subviews_.end() ? 0 : static_cast<std::size_t>(it - subviews_.begin()));
}

void UIView::removeFromSuperview()
{
    checkMainThread("UIView::removeFromSuperview");
    if (!superview_)
        return;
    // The parent's list may hold the last reference. Without this one the view would be destroyed
    // inside detachFromSuperview, before the remaining callbacks.
    auto protector = sharedFromThis();
    UIView* parent = superview_;
    deactivateConstraintsLeavingSubtree(*this);
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    // Read before moveToWindow clears the window, so that the will and did callbacks come as a
    // pair or not at all.
    const bool leavesWindow = windowForHierarchy_ != nullptr;
    if (leavesWindow)
        willMoveToWindow(nullptr);
    detachFromSuperview();
    moveToWindow(nullptr);
    didMoveToSuperview();
    if (leavesWindow)
        didMoveToWindow();
    parent->setNeedsLayout();
}

// Cuts the links only: no callbacks, and windowForHierarchy_ keeps its old value until the caller
// runs moveToWindow. Needs a superview, since parent is used unchecked.
void UIView::detachFromSuperview()
{
    UIView* parent = superview_;
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; }),
        siblings.end());
    layer_->removeFromSuperlayer();
    superview_ = nullptr;
}

void UIView::moveToWindow(UIWindow* window)
{
    // A window's own windowForHierarchy_ is not written here, so for a window an equal value does
    // not mean there is nothing to do; it goes on to its observer and subviews.
    if (windowForHierarchy_ == window && dynamic_cast<UIWindow*>(this) == nullptr)
        return;
    // The controller of a root view follows the move (its appearance callbacks).
    auto controller = viewDelegate_.lock();
    auto* observer = dynamic_cast<UIRootViewObserver*>(controller.get());
    if (observer)
        observer->rootViewWillMoveToWindow(window);
    if (dynamic_cast<UIWindow*>(this) == nullptr) {
        // The order matters: constraints leave the old window's engine first, and
        // installConstraints asks each item's view for its window, so the new one must be set
        // before it runs.
        uninstallConstraints(windowForHierarchy_);
        windowForHierarchy_ = window;
        installConstraints(windowForHierarchy_);
        // Out of every window (a screen covered on a navigation stack) a cached drawing is
        // only memory; it is drawn again when the view is shown.
        if (!window)
            layer_->dropRaster();
    }
    // Iterates over a copy because the callbacks may add or remove subviews, which would
    // invalidate iterators into subviews_.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) {
        const bool changes = subview->windowForHierarchy_ != windowForHierarchy_;
        if (changes)
            subview->willMoveToWindow(windowForHierarchy_);
        subview->moveToWindow(windowForHierarchy_);
        if (changes)
            subview->didMoveToWindow();
    }
    if (observer)
        observer->rootViewDidMoveToWindow();
}

void UIView::bringSubviewToFront(const UIView* view)
{
    checkMainThread("UIView::bringSubviewToFront");
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == subviews_.end())
        return;
    // Takes a reference of its own before the erase, which drops the list's and invalidates the
    // iterator.
    auto moved = *it;
    subviews_.erase(it);
    subviews_.push_back(moved);
    // The layer makes the same move, so the view drawn on top is also the one hitTest tries first.
    layer_->addSublayer(moved->layer_);
}

void UIView::sendSubviewToBack(const UIView* view)
{
    checkMainThread("UIView::sendSubviewToBack");
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == subviews_.end())
        return;
    auto moved = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), moved);
    layer_->insertSublayer(moved->layer_, std::size_t(0));
}

// A view counts as its own descendant. Both the loop check in insertSubview and the constraint
// check in deactivateConstraintsLeavingSubtree treat the root as part of its subtree.
bool UIView::isDescendant(const UIView* ancestor) const
{
    for (const UIView* v = this; v; v = v->superview_) {
        if (v == ancestor)
            return true;
    }
    return false;
}

// ---- geometry ----

void UIView::notifyGeometryChanged()
{
    if (geometryObservers_.empty())
        return;
    // An observer may drop the last other reference to this view: the protector keeps it
    // alive until every observer has been told.
    auto protector = weak_from_this().lock();
    // Copied because an observer may add or cancel observers while the loop runs. One cancelled
    // meanwhile still gets this call.
    auto observers = geometryObservers_;
    for (auto& [id, observer] : observers)
        observer(*this);
}

void UIView::setFrame(const CGRect& frame)
{
    const CGRect oldBounds = bounds();
    const CGRect oldFrame = this->frame();
    layer_->setFrame(frame);
    // A pure move needs no layout, since subviews are placed relative to the bounds. Going from
    // (0, 0, 100, 50) to (10, 0, 100, 50) tells the observers but marks nothing.
    if (bounds().size != oldBounds.size)
        setNeedsLayout();
    if (oldFrame != this->frame() || oldBounds != bounds()) {
        invalidateConstraintLayout();
        notifyGeometryChanged();
    }
}

void UIView::setBounds(const CGRect& bounds)
{
    const CGRect old = this->bounds();
    layer_->setBounds(bounds);
    if (old.size != this->bounds().size)
        setNeedsLayout();
    if (old != this->bounds()) {
        // Subviews' frames are relative to the bounds origin; a scroll moves them.
        if (old.origin != this->bounds().origin) {
            for (auto& subview : subviews_)
                subview->notifyGeometryChanged();
        }
        invalidateConstraintLayout();
        notifyGeometryChanged();
    }
}

void UIView::setCenter(const CGPoint& center)
{
    if (center == this->center())
        return;
    layer_->setPosition(center);
    invalidateConstraintLayout();
    notifyGeometryChanged();
}

void UIView::setTransform(const CGAffineTransform& transform)
{
    if (transform == this->transform())
        return;
    layer_->setAffineTransform(transform);
    notifyGeometryChanged();
}

namespace {

// The layer of the target space: the view's, or the window's when there is no view.
const CALayer* spaceLayer(const UIView* view, const UIView* self)
{
    if (view)
        return &view->layer();
    const UIView* window = self->window();
    // Null for a view outside any window; the layer conversion then gets a null target.
    return window ? &window->layer() : nullptr;
}

} // namespace

CGPoint UIView::convertPointTo(CGPoint point, const UIView* view) const
{
    return layer_->convertPointTo(point, spaceLayer(view, this));
}

CGPoint UIView::convertPointFrom(CGPoint point, const UIView* view) const
{
    return layer_->convertPointFrom(point, spaceLayer(view, this));
}

namespace {

// Converts the four corners and returns the upright box around them, because a rotated rectangle
// is no longer upright. A 100 by 50 rectangle at the origin, turned so that (x, y) becomes (-y,
// x), gives x from -50 to 0 and y from 0 to 100.
template <class Convert>
CGRect convertCorners(const CGRect& rect, Convert convert)
{
    if (rect.isNull())
        return rect;
    const CGPoint corners[] = { { rect.minX(), rect.minY() }, { rect.maxX(), rect.minY() }, { rect.minX(), rect.maxY() },
        { rect.maxX(), rect.maxY() } };
    // Starts from the null rectangle, which adds nothing to a union. A zero rectangle would pull
    // the origin into every result.
    CGRect result = CGRect::null();
    for (const auto& corner : corners) {
        const CGPoint p = convert(corner);
        result = result.united(CGRect::fromXYWH(p.x, p.y, 0, 0));
    }
    return result;
}

} // namespace

CGRect UIView::convertRectTo(const CGRect& rect, const UIView* view) const
{
    return convertCorners(rect, [&](CGPoint p) { return convertPointTo(p, view); });
}

CGRect UIView::convertRectFrom(const CGRect& rect, const UIView* view) const
{
    return convertCorners(rect, [&](CGPoint p) { return convertPointFrom(p, view); });
}

Cancellable UIView::observeGeometry(std::function<void(UIView&)> observer)
{
    const auto id = nextObserverId_++;
    geometryObservers_.emplace_back(id, std::move(observer));
    // Weak, so that holding the Cancellable does not keep the view alive; cancelling after the
    // view is gone does nothing.
    std::weak_ptr<UIView> weak = weakFromThis();
    return Cancellable([weak, id] {
        if (auto view = weak.lock()) {
            auto& list = view->geometryObservers_;
            list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; }),
                list.end());
        }
    });
}

// ---- appearance ----

void UIView::setHidden(bool hidden)
{
    if (hidden == isHidden())
        return;
    layer_->setHidden(hidden);
    // Told after the layer has changed, so the superview reads the new state from isHidden().
    if (superview_)
        superview_->subviewVisibilityDidChange(*this);
}

void UIView::setBackgroundColor(std::optional<UIColor> color)
{
    backgroundColor_ = color;
    layer_->setBackgroundColor(color ? std::optional<CGColor>(color->cgColor()) : std::nullopt);
}

UIColor UIView::tintColor() const
{
    for (const UIView* v = this; v; v = v->superview_) {
        if (v->tintColor_)
            return *v->tintColor_;
    }
    return systemBlue;
}

void UIView::setTintColor(std::optional<UIColor> color)
{
    tintColor_ = color;
    propagateTintChange();
}

void UIView::propagateTintChange()
{
    tintColorDidChange();
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) {
        // A subview with a tint of its own shields its whole branch: nothing below it inherits the
        // colour that changed.
        if (!subview->tintColor_)
            subview->propagateTintChange();
    }
}

void UIView::setContentMode(UIViewContentMode mode)
{
    contentMode_ = mode;
    setNeedsDisplay();
}

// ---- layout ----

void UIView::setNeedsLayout()
{
    needsLayout_ = true;
    markAncestorsForLayout();
    if (auto* w = window())
        w->scheduleLayout();
}

// Climbs until it meets a view already marked, relying on the rule that the ancestors of a marked
// view in the tree are marked too. Marking ten siblings thus climbs to the top once, and the other
// nine stop at their parent.
void UIView::markAncestorsForLayout()
{
    for (UIView* v = this; v && !v->subtreeNeedsLayout_; v = v->superview_)
        v->subtreeNeedsLayout_ = true;
    subtreeNeedsLayout_ = true;
}

void UIView::layoutIfNeeded()
{
    if (auto* w = window(); w && w->layoutEngine().needsSolve()) {
        // With constraints still to be solved the frames here are not final, so the whole window
        // is laid out instead of this branch.
        w->layoutPass();
        return;
    }
    // The platform lays out from the topmost marked ancestor, so frames above are settled.
    UIView* root = this;
    // Goes on past unmarked views to the top. If the grandparent is marked and the parent is not,
    // layout still starts at the grandparent.
    for (UIView* v = superview_; v; v = v->superview_) {
        if (v->needsLayout_)
            root = v;
    }
    root->layoutSubtreeIfNeeded();
}

void UIView::layoutSubtreeIfNeeded()
{
    if (!subtreeNeedsLayout_ && !needsLayout_)
        return;
    auto protector = sharedFromThis();
    // A few rounds: laying out may mark the view again (a size that depends on content).
    for (int round = 0; round < 8 && needsLayout_; ++round) {
        // Cleared before layoutSubviews, so a mark set during it survives and starts another
        // round. A view that marks itself every time stops after eight.
        needsLayout_ = false;
        auto controller = viewDelegate_.lock();
        auto* observer = dynamic_cast<UIRootViewObserver*>(controller.get());
        if (observer)
            observer->rootViewWillLayoutSubviews();
        layoutSubviews();
        if (observer)
            observer->rootViewDidLayoutSubviews();
    }
    // Cleared before the subviews are laid out: if one of them marks this view again, that mark
    // stays for a later pass.
    subtreeNeedsLayout_ = false;
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(subviews_)) {
        // Laying out an earlier subview may have removed this one or moved it elsewhere; the
        // copied list would still name it.
        if (subview->superview_ == this)
            subview->layoutSubtreeIfNeeded();
    }
}

void UIView::invalidateIntrinsicContentSize()
{
    // Only a view placed by constraints has its intrinsic size weighed by the engine; a pinned one
    // keeps the frame it was given.
    if (!translatesAutoresizingMask_) {
        if (auto* w = window())
            w->layoutEngine().setNeedsSolve();
    }
    setNeedsLayout();
    if (superview_)
        superview_->setNeedsLayout();
}

// Returns the present size, so sizeToFit changes nothing until a subclass overrides this.
CGSize UIView::sizeThatFits(CGSize) const { return bounds().size; }

void UIView::sizeToFit()
{
    const CGSize size = sizeThatFits(bounds().size);
    CGRect f = frame();
    f.size = size;
    setFrame(f);
}

UIEdgeInsets UIView::safeAreaInsets() const
{
    const UIWindow* w = window();
    if (!w)
        return {};
    // The safe rectangle in window space: the screen's, narrowed by every view on the way
    // down to this one that adds insets of its own.
    std::vector<const UIView*> chain;
    // The window is left out of the chain because its own additional insets go into the starting
    // rectangle below.
    for (const UIView* v = this; v && v != w; v = v->superview())
        chain.push_back(v);
    CGRect safe = w->bounds().inset(w->windowSafeAreaInsets()).inset(w->additionalSafeAreaInsets_);
    // Runs from the outermost view inwards, as each step builds on the insets left by the one
    // above. With a window inset of 50 at the top, a view filling the window that adds 10 moves
    // the safe top to 60; a child whose top is at 20 then gets 40.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UIView* v = *it;
        if (v->additionalSafeAreaInsets_ == UIEdgeInsets {})
            continue;
        const CGRect frame = v->convertRectTo(v->bounds(), w);
        const UIEdgeInsets inherited { std::max(0.0, safe.minY() - frame.minY()), std::max(0.0, safe.minX() - frame.minX()),
            std::max(0.0, frame.maxY() - safe.maxY()), std::max(0.0, frame.maxX() - safe.maxX()) };
        const UIEdgeInsets& extra = v->additionalSafeAreaInsets_;
        safe = frame.inset({ inherited.top + extra.top, inherited.left + extra.left, inherited.bottom + extra.bottom,
            inherited.right + extra.right });
    }
    // The maxima keep a side at 0 when the view already ends inside the safe rectangle, where the
    // difference would be negative.
    const CGRect mine = convertRectTo(bounds(), w);
    return { std::max(0.0, safe.minY() - mine.minY()), std::max(0.0, safe.minX() - mine.minX()),
        std::max(0.0, mine.maxY() - safe.maxY()), std::max(0.0, mine.maxX() - safe.maxX()) };
}

void UIView::setAdditionalSafeAreaInsets(const UIEdgeInsets& insets)
{
    // Equal insets return early, so setting them again during layout does not ask for yet another
    // layout.
    if (insets == additionalSafeAreaInsets_)
        return;
    additionalSafeAreaInsets_ = insets;
    safeAreaDidChange();
}

void UIView::safeAreaDidChange()
{
    // A std::function, not a plain lambda, because it has to call itself by name.
    std::function<void(UIView&)> notify = [&](UIView& view) {
        view.safeAreaInsetsDidChange();
        view.setNeedsLayout();
        for (const auto& subview : view.subviews())
            notify(*subview);
    };
    notify(*this);
    // Safe-area guides are pinned from these insets when the constraints are solved.
    if (auto* w = window()) {
        w->layoutEngine().setNeedsSolve();
        w->scheduleLayout();
    }
}

// ---- constraints ----

namespace {

// Every view of the subtree, the root first.
void forEachInSubtree(UIView& root, const std::function<void(UIView&)>& visit)
{
    visit(root);
    for (const auto& subview : root.subviews())
        forEachInSubtree(*subview, visit);
}

// The constraints of a view and of its guides.
std::vector<std::shared_ptr<NSLayoutConstraint>> constraintsOf(UIView& view)
{
    auto result = view.affectingConstraints();
    for (const auto& guide : view.layoutGuides())
        result.insert(result.end(), guide->affectingConstraints().begin(), guide->affectingConstraints().end());
    return result;
}

} // namespace

void deactivateConstraintsLeavingSubtree(UIView& root)
{
    // Collected first and deactivated in one call, so the walk over the constraint lists is
    // finished before any of them can change.
    std::vector<std::shared_ptr<NSLayoutConstraint>> leaving;
    forEachInSubtree(root, [&](UIView& view) {
        for (const auto& constraint : constraintsOf(view)) {
            for (const auto& item : { constraint->firstItem(), constraint->secondItem() }) {
                UIView* owner = item ? item->layoutOwningView() : nullptr;
                // One item outside is enough. A label tied to the superview being left loses that
                // constraint, while one tied to a sibling inside the subtree keeps it.
                if (owner && !owner->isDescendant(&root)) {
                    leaving.push_back(constraint);
                    break;
                }
            }
        }
    });
    NSLayoutConstraint::deactivate(leaving);
}

void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool translates)
{
    if (translates == translatesAutoresizingMask_)
        return;
    translatesAutoresizingMask_ = translates;
    if (auto* w = window()) {
        w->layoutEngine().setNeedsSolve();
        w->scheduleLayout();
    }
}

void UIView::invalidateConstraintLayout()
{
    auto* w = window();
    // While the engine applies its results it sets frames itself; asking for a solve then would
    // make each solve cause the next. A view that is not pinned gets its frame from the engine, so
    // its frame is no input to it.
    if (!w || !translatesAutoresizingMask_ || w->layoutEngine().isApplying() || w->layoutEngine().installedCount() == 0)
        return;
    // A view that no constraint reaches (a pencil following the finger, say) moves nothing
    // else: solving every constraint of the window again would only give the same frames.
    if (!isMentionedByConstraints())
        return;
    w->layoutEngine().setNeedsSolve();
    w->scheduleLayout();
}

bool UIView::isMentionedByConstraints() const
{
    if (!affectingConstraints().empty())
        return true;
    for (const auto& guide : guides_) {
        if (!guide->affectingConstraints().empty())
            return true;
    }
    // Descendants count because they move with this view: a constraint on a grandchild may tie it
    // to something outside. The search ends at the first one found.
    return std::any_of(subviews_.begin(), subviews_.end(), [](const auto& subview) { return subview->isMentionedByConstraints(); });
}

void UIView::uninstallConstraints(UIWindow* window)
{
    if (!window)
        return;
    for (const auto& constraint : constraintsOf(*this))
        window->layoutEngine().uninstall(constraint.get());
}

void UIView::installConstraints(UIWindow* window)
{
    if (!window)
        return;
    for (const auto& constraint : constraintsOf(*this)) {
        auto first = constraint->firstItem();
        auto second = constraint->secondItem();
        // Both ends must already be in the window. When a parent and child tied together arrive,
        // the parent's turn finds the child still outside and skips the constraint; the child's
        // turn installs it. A missing second item is fine, a missing first one is not.
        const bool firstIn = first && first->layoutOwningView()->window() == window;
        const bool secondIn = !second || second->layoutOwningView()->window() == window;
        if (firstIn && secondIn)
            window->layoutEngine().install(constraint);
    }
}

UILayoutGuide& UIView::safeAreaLayoutGuide()
{
    // Made on first request and then reused. It also joins guides_, where constraintsOf and
    // isMentionedByConstraints look for its constraints.
    if (!safeAreaGuide_) {
        safeAreaGuide_ = std::make_shared<UILayoutGuide>(*this, UILayoutGuide::Kind::safeArea);
        guides_.push_back(safeAreaGuide_);
    }
    return *safeAreaGuide_;
}

std::shared_ptr<UILayoutGuide> UIView::addLayoutGuide()
{
    auto guide = std::make_shared<UILayoutGuide>(*this, UILayoutGuide::Kind::free);
    guides_.push_back(guide);
    return guide;
}

namespace {

// The slot in hugging_ and compressionResistance_: 0 for horizontal, 1 for vertical.
std::size_t axisIndex(UILayoutConstraintAxis axis) { return axis == UILayoutConstraintAxis::horizontal ? 0 : 1; }

} // namespace

UILayoutPriority UIView::contentHuggingPriority(UILayoutConstraintAxis axis) const { return hugging_[axisIndex(axis)]; }

void UIView::setContentHuggingPriority(UILayoutPriority priority, UILayoutConstraintAxis axis)
{
    // The exchange stores the new priority and returns the old one, so setting 250 over 250
    // triggers no layout.
    if (std::exchange(hugging_[axisIndex(axis)], priority) != priority)
        layoutPrioritiesChanged();
}

UILayoutPriority UIView::contentCompressionResistancePriority(UILayoutConstraintAxis axis) const
{
    return compressionResistance_[axisIndex(axis)];
}

void UIView::setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutConstraintAxis axis)
{
    if (std::exchange(compressionResistance_[axisIndex(axis)], priority) != priority)
        layoutPrioritiesChanged();
}

// The superview arranges by these (stack views); the constraint engine weighs them.
void UIView::layoutPrioritiesChanged()
{
    if (superview_)
        superview_->setNeedsLayout();
    if (!translatesAutoresizingMask_) {
        if (auto* w = window()) {
            w->layoutEngine().setNeedsSolve();
            w->scheduleLayout();
        }
    }
}

std::shared_ptr<LayoutItem> UIView::sharedLayoutItem()
{
    // Shares ownership with the view while pointing at its LayoutItem base, so whoever holds the
    // item keeps the whole view alive.
    return std::shared_ptr<LayoutItem>(sharedFromThis(), static_cast<LayoutItem*>(this));
}

// ---- drawing ----

void UIView::draw(CGContext&, const CGRect&) { }

// Reached through the layer's delegate link; draw gets the full bounds, not just a changed part.
void UIView::drawLayer(CALayer&, CGContext& context) { draw(context, bounds()); }

// ---- events ----

std::shared_ptr<UIView> UIView::hitTest(CGPoint point, const UIEvent* event)
{
    // Failing any of these rules out the whole subtree. A subview that sticks out below a parent
    // 100 high cannot be hit at y 120, even though it may be visible there, unless pointInside is
    // overridden.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01 || !pointInside(point, event))
        return nullptr;
    // Last to first, because later subviews are drawn on top and should get the touch before those
    // they cover.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& subview = *it;
        const CGPoint local = subview->layer_->pointFromSuperlayer(point);
        if (auto hit = subview->hitTest(local, event))
            return hit;
    }
    return sharedFromThis();
}

bool UIView::pointInside(CGPoint point, const UIEvent*) const
{
    return bounds().contains(point);
}

UIResponder* UIView::nextResponder() const
{
    // A root view passes events to its controller before its superview; without a living
    // controller the chain goes straight up the tree and ends with null at the top.
    if (auto controller = viewDelegate_.lock())
        return controller.get();
    return superview_;
}

} // namespace platform
