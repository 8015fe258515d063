/*
 * Shows the items of a data source as cells, keeping views only for what the layout places inside
 * the bounds. Changes to data, layout or insets merely set flags; the next layout pass recounts,
 * recycles, prepares the layout and then matches the visible views to it. Views that leave are
 * hidden and queued by reuse identifier, and the data source gets them back by dequeuing while it
 * builds a cell. Selection and highlight are stored by index path, so they survive a cell's
 * recycling. Touches mark a pending item first and select it on lifting.
 */
#include "platform/ui/collections/UICollectionView.hpp"

#include "platform/foundation/Contract.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The data source or a registration is broken: the program cannot show the item.
[[noreturn]] void programmerError(const std::string& message,
    const std::source_location& location = std::source_location::current())
{
    contractViolation("UICollectionView: " + message, location);
}

// How many rounds of invalidation one layout pass follows before it keeps what it has.
constexpr int layoutRounds = 4;

std::string describe(const IndexPath& indexPath)
{
    return "[" + std::to_string(indexPath.section) + ", " + std::to_string(indexPath.item) + "]";
}

} // namespace

// ---- creation ----

std::shared_ptr<UICollectionView> UICollectionView::create(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
{
    auto view = make<UICollectionView>(frame);
    view->layout_ = layout ? std::move(layout) : UICollectionViewFlowLayout::create();
    // A plain pointer back to this view; the destructor clears it.
    view->layout_->collectionView_ = view.get();
    return view;
}

UICollectionView::~UICollectionView()
{
    // The layout is shared and can outlive this view. The comparison leaves the pointer alone when
    // the layout has since been given to another collection view.
    if (layout_ && layout_->collectionView_ == this)
        layout_->collectionView_ = nullptr;
}

// ---- data ----

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    reloadData();
}

std::shared_ptr<UICollectionViewDelegate> UICollectionView::delegate() const
{
    // The scroll view holds the only reference. The cast gives null when there is no delegate or
    // when it is not a collection view delegate.
    return std::dynamic_pointer_cast<UICollectionViewDelegate>(UIScrollView::delegate());
}

void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate)
{
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
    layoutDidInvalidate();
}

int UICollectionView::numberOfSections()
{
    // Counts are fetched on first need after a reload, so asking before the layout pass already
    // gives the new numbers.
    if (countsInvalid_)
        reloadCounts();
    return static_cast<int>(itemCounts_.size());
}

int UICollectionView::numberOfItems(int section)
{
    if (countsInvalid_)
        reloadCounts();
    if (section < 0 || section >= static_cast<int>(itemCounts_.size()))
        return 0;
    return itemCounts_[static_cast<std::size_t>(section)];
}

void UICollectionView::reloadCounts()
{
    // Cleared before the data source is asked: if it asks this view for a count while answering,
    // it gets the counts collected so far instead of starting another recount without end.
    countsInvalid_ = false;
    itemCounts_.clear();
    auto dataSource = this->dataSource();
    if (!dataSource)
        return;
    const int sections = std::max(0, dataSource->numberOfSections(*this));
    // Negative answers count as zero, so the sizes read from this list are never below zero.
    for (int s = 0; s < sections; ++s)
        itemCounts_.push_back(std::max(0, dataSource->numberOfItemsInSection(*this, s)));
}

// Only marks things as out of date. The old cells stay on screen until the layout pass recycles
// them, while selection and pending touch are dropped at once, without telling the delegate, since
// their index paths may now mean other items.
void UICollectionView::reloadData()
{
    countsInvalid_ = true;
    cellsInvalid_ = true;
    selected_.clear();
    pendingItem_.reset();
    layoutDidInvalidate();
}

// ---- registration and reuse ----

void UICollectionView::registerCell(const std::string& identifier, ViewFactory factory)
{
    // Each registration takes a new number from a counter shared by cells and supplementary views.
    // Visible cells keep the number they were made with, which is how recycling later tells that
    // they belong to a replaced registration.
    cellFactories_[identifier] = { std::move(factory), ++registrations_ };
    // Kept cells of a class registered before are not handed out for the new one.
    for (auto& cell : std::exchange(reusableCells_[identifier], {}))
        cell->removeFromSuperview();
}

void UICollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier, ViewFactory factory)
{
    // Keyed by kind and identifier together, so a header and a footer can use the same identifier
    // with different factories.
    supplementaryFactories_[{ kind, identifier }] = { std::move(factory), ++registrations_ };
    for (auto& view : std::exchange(reusableSupplementary_[{ kind, identifier }], {}))
        view->removeFromSuperview();
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& identifier,
    const IndexPath& indexPath)
{
    // The frame is set before the data source fills the cell, so it can already arrange content by
    // size. An item unknown to the layout gets a zero frame.
    const auto attributes = layout_->layoutAttributesForItem(indexPath);
    const CGRect frame = attributes ? attributes->frame : CGRect::zero();
    std::shared_ptr<UICollectionViewCell> cell;
    if (auto& queue = reusableCells_[identifier]; !queue.empty()) {
        // The cell recycled last is taken first. It is still a hidden subview here; it becomes
        // visible again only when the layout pass shows it.
        cell = std::move(queue.back());
        queue.pop_back();
        cell->prepareForReuse();
        cell->setFrame(frame);
        return cell;
    }
    auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end())
        programmerError("no cell class registered under \"" + identifier + "\" (dequeued for item " + describe(indexPath) + ")");
    // The factory returns a general reusable view, so the cast also rejects one that is valid but
    // not a cell, along with null.
    cell = std::dynamic_pointer_cast<UICollectionViewCell>(factory->second.factory(frame));
    if (!cell)
        programmerError("the class registered under \"" + identifier + "\" does not make cells");
    // These two marks decide later whether the cell may be queued: the identifier names the queue
    // and the number proves that the registration is still the current one.
    cell->reuseIdentifier_ = identifier;
    cell->registration_ = factory->second.number;
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(const std::string& kind,
    const std::string& identifier, const IndexPath& indexPath)
{
    // Follows the same path as for cells, except that the kind is part of each key and any
    // reusable view is accepted.
    const auto attributes = layout_->layoutAttributesForSupplementaryView(kind, indexPath);
    const CGRect frame = attributes ? attributes->frame : CGRect::zero();
    std::shared_ptr<UICollectionReusableView> view;
    if (auto& queue = reusableSupplementary_[{ kind, identifier }]; !queue.empty()) {
        view = std::move(queue.back());
        queue.pop_back();
        view->prepareForReuse();
        view->setFrame(frame);
        return view;
    }
    auto factory = supplementaryFactories_.find({ kind, identifier });
    if (factory == supplementaryFactories_.end())
        programmerError("no " + kind + " class registered under \"" + identifier + "\"");
    view = factory->second.factory(frame);
    if (!view)
        programmerError("the " + kind + " class registered under \"" + identifier + "\" made no view");
    view->reuseIdentifier_ = identifier;
    view->registration_ = factory->second.number;
    return view;
}

// ---- visible views ----

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const
{
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    for (const auto& [indexPath, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> UICollectionView::indexPathsForVisibleItems() const
{
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : visibleCells_)
        paths.push_back(indexPath);
    return paths;
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(const IndexPath& indexPath) const
{
    auto it = visibleCells_.find(indexPath);
    // Null means that the item has no visible cell, which says nothing about whether the item
    // exists.
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::optional<IndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const
{
    for (const auto& [indexPath, visible] : visibleCells_) {
        if (visible.get() == &cell)
            return indexPath;
    }
    return std::nullopt;
}

std::optional<IndexPath> UICollectionView::indexPathForItem(CGPoint point) const
{
    // A rectangle without size might meet no element, so the point is widened by half a point on
    // each side: (10, 20) becomes 9.5 to 10.5 across and 19.5 to 20.5 down. The exact test below
    // then drops neighbours that only touch this square.
    for (const auto& attributes : layout_->layoutAttributesForElements(CGRect::fromXYWH(point.x, point.y, 0, 0).insetBy(-0.5, -0.5))) {
        if (attributes.representedElementCategory == UICollectionElementCategory::cell && attributes.frame.contains(point))
            return attributes.indexPath;
    }
    return std::nullopt;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryView(const std::string& kind,
    const IndexPath& indexPath) const
{
    auto it = visibleSupplementary_.find({ kind, indexPath });
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItem(const IndexPath& indexPath) const
{
    return layout_->layoutAttributesForItem(indexPath);
}

// ---- selection ----

void UICollectionView::setAllowsSelection(bool allows)
{
    allowsSelection_ = allows;
    if (allows)
        return;
    // Loops over a copy because each deselection erases from the set. The delegate hears nothing
    // of these.
    for (const auto& indexPath : std::set<IndexPath>(selected_))
        deselectItem(indexPath, Animated::no);
}

std::vector<IndexPath> UICollectionView::indexPathsForSelectedItems() const { return { selected_.begin(), selected_.end() }; }

void UICollectionView::deselectItem(const IndexPath& indexPath, Animated)
{
    // An item that was not selected leaves its cell untouched.
    if (selected_.erase(indexPath) == 0)
        return;
    if (auto cell = cellForItem(indexPath))
        cell->setSelected(false);
}

void UICollectionView::selectItemByTouch(const IndexPath& indexPath)
{
    // Keeps this view alive through the delegate calls, which may release its last outside owner.
    auto protector = sharedFromThis();
    auto delegate = this->delegate();
    if (delegate && !delegate->shouldSelectItemAt(*this, indexPath))
        return;
    // A touch leaves one item selected: the others go first, each reported to the delegate, and
    // then the new one is added. The copy keeps the loop valid whatever a callback does to the
    // selection. Touching the selected item again deselects nothing but still reports a selection.
    for (const auto& other : std::set<IndexPath>(selected_)) {
        if (other == indexPath)
            continue;
        deselectItem(other, Animated::no);
        if (delegate)
            delegate->didDeselectItemAt(*this, other);
    }
    selected_.insert(indexPath);
    if (auto cell = cellForItem(indexPath))
        cell->setSelected(true);
    if (delegate)
        delegate->didSelectItemAt(*this, indexPath);
}

// ---- scrolling ----

void UICollectionView::scrollToItem(const IndexPath& indexPath, ScrollPosition position, Animated animated)
{
    // Brings the layout and content size up to date first; otherwise the item's frame could come
    // from before a reload.
    layoutIfNeeded();
    const CGRect b = bounds();
    // Written as a negated comparison so that a NaN size also returns.
    if (!(b.width() > 0) || !(b.height() > 0))
        return;
    const auto attributes = layout_->layoutAttributesForItem(indexPath);
    if (!attributes)
        return;
    const CGRect frame = attributes->frame;
    if (position == ScrollPosition::none) {
        scrollRectToVisible(frame, animated);
        return;
    }
    const UIEdgeInsets inset = adjustedContentInset();
    // The offset along one axis that puts the item at the start (0), the middle (0.5) or
    // the end (1) of the visible area between the insets.
    auto place = [](CGFloat min, CGFloat max, CGFloat insetStart, CGFloat visible, CGFloat where) {
        // For an item from 900 to 1000, an inset of 20 and 500 visible: start gives 900 - 20 =
        // 880, the middle 900 - 200 - 20 = 680, and the end 900 - 400 - 20 = 480. At 480 the
        // visible part runs from 500 to 1000, so the item ends exactly at its edge.
        return min + (max - min - visible) * where - insetStart;
    };
    const CGFloat visibleWidth = b.width() - inset.left - inset.right;
    const CGFloat visibleHeight = b.height() - inset.top - inset.bottom;
    // Starts from the current offset, so the axis that the position does not name keeps its value.
    CGPoint offset = contentOffset();
    switch (position) {
    case ScrollPosition::top:
    case ScrollPosition::centeredVertically:
    case ScrollPosition::bottom:
        offset.y = place(frame.minY(), frame.maxY(), inset.top, visibleHeight,
            position == ScrollPosition::top ? 0 : position == ScrollPosition::bottom ? 1 : 0.5);
        break;
    case ScrollPosition::left:
    case ScrollPosition::centeredHorizontally:
    case ScrollPosition::right:
        offset.x = place(frame.minX(), frame.maxX(), inset.left, visibleWidth,
            position == ScrollPosition::left ? 0 : position == ScrollPosition::right ? 1 : 0.5);
        break;
    case ScrollPosition::none:
        break;
    }
    setContentOffset(clampedOffset(offset), animated);
}

// ---- layout ----

void UICollectionView::layoutDidInvalidate()
{
    layoutInvalid_ = true;
    // During a pass the flag alone is enough, because the loop there reads it after each round.
    // Requesting another pass as well could keep layout running forever.
    if (!inLayout_)
        setNeedsLayout();
}

void UICollectionView::adjustedContentInsetDidChange() { layoutDidInvalidate(); }

void UICollectionView::layoutSubviews()
{
    // The data source and the layout run inside this pass, and either may release the view.
    auto protector = sharedFromThis();
    inLayout_ = true;
    UIScrollView::layoutSubviews();
    // Preparing, setting the content size (which may move the offset) and asking for
    // cells may invalidate the layout again; a few rounds follow that, then the pass
    // keeps what it has rather than asking for another pass.
    for (int round = 0; round < layoutRounds; ++round) {
        // Counts come before the layout is prepared, so that it works with the new number of
        // items.
        if (countsInvalid_)
            reloadCounts();
        if (cellsInvalid_) {
            cellsInvalid_ = false;
            // After a reload even cells that stay in sight are recycled, so the data source is
            // asked for each one again.
            recycleAll();
            layoutInvalid_ = true;
        }
        // Scrolling moves the bounds, so this check runs on each scroll step. The layout decides
        // whether the move matters; if not, its prepared result is kept and just the visible views
        // change.
        if (!layoutInvalid_ && bounds() != layoutBounds_ && layout_->shouldInvalidateLayout(bounds()))
            layoutInvalid_ = true;
        layoutBounds_ = bounds();
        if (layoutInvalid_) {
            // Cleared before preparing, so that an invalidation raised by the next two calls or by
            // the data source is noticed at the end of the round.
            layoutInvalid_ = false;
            layout_->prepare();
            setContentSize(layout_->collectionViewContentSize());
        }
        updateVisibleViews();
        if (!layoutInvalid_ && !cellsInvalid_)
            break;
    }
    // Recorded again because the last round may itself have moved the bounds; the next pass
    // compares against this value.
    layoutBounds_ = bounds();
    layoutInvalid_ = false;
    inLayout_ = false;
}

void UICollectionView::show(UICollectionReusableView& view, const CGRect& frame)
{
    // A recycled view is still a subview, so it only needs its frame and visibility back. New
    // views are added here.
    if (view.superview() != this)
        addSubview(view.sharedFromThis());
    view.setFrame(frame);
    view.setHidden(false);
}

void UICollectionView::updateVisibleViews()
{
    auto dataSource = this->dataSource();
    const CGRect visible = bounds();
    std::vector<UICollectionViewLayoutAttributes> attributes;
    // Without a data source or a visible area the list stays empty, and everything on screen is
    // recycled below.
    if (dataSource && !visible.isEmpty())
        attributes = layout_->layoutAttributesForElements(visible);

    // Keep the views that stay in sight; recycle the others before asking for new ones,
    // so that the new ones can be the ones that just left.
    std::map<IndexPath, std::shared_ptr<UICollectionViewCell>> cells;
    std::map<SupplementaryKey, std::shared_ptr<UICollectionReusableView>> supplementary;
    for (const auto& a : attributes) {
        if (a.representedElementCategory == UICollectionElementCategory::cell) {
            // Moving from items 0-5 to items 2-7 takes cells 2 to 5 out of the old map here. Cells
            // 0 and 1 remain for recycling and can return as 6 and 7.
            if (auto it = visibleCells_.find(a.indexPath); it != visibleCells_.end()) {
                cells[a.indexPath] = std::move(it->second);
                visibleCells_.erase(it);
            }
        } else {
            const SupplementaryKey key { a.representedElementKind, a.indexPath };
            if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) {
                supplementary[key] = std::move(it->second);
                visibleSupplementary_.erase(it);
            }
        }
    }
    // Leaves both visible maps empty until the end of this method. While the data source builds
    // views, looking up a visible cell therefore finds none, even for cells that stay.
    recycleAll();

    for (const auto& a : attributes) {
        if (a.representedElementCategory == UICollectionElementCategory::cell) {
            // The lookup inserts a null entry for an item that was not on screen, and the null
            // test then requests its cell. A kept cell only gets a new frame.
            auto& cell = cells[a.indexPath];
            if (!cell) {
                cell = dataSource->cellForItemAt(*this, a.indexPath);
                if (!cell)
                    programmerError("the data source gave no cell for item " + describe(a.indexPath));
                // A reused cell may still carry the state of its previous item, so both states are
                // set from the index path, after the data source has filled it.
                cell->setSelected(selected_.contains(a.indexPath));
                cell->setHighlighted(pendingItem_ == a.indexPath);
            }
            show(*cell, a.frame);
        } else {
            // Supplementary views have no selection or highlight, so a new one is shown just as
            // the data source returned it.
            auto& view = supplementary[{ a.representedElementKind, a.indexPath }];
            if (!view) {
                view = dataSource->viewForSupplementaryElementOfKind(*this, a.representedElementKind, a.indexPath);
                if (!view)
                    programmerError("the data source gave no " + a.representedElementKind + " for section "
                        + std::to_string(a.indexPath.section));
            }
            show(*view, a.frame);
        }
    }
    visibleCells_ = std::move(cells);
    visibleSupplementary_ = std::move(supplementary);
}

void UICollectionView::recycle(const std::shared_ptr<UICollectionViewCell>& cell)
{
    if (!cell)
        return;
    cell->setHighlighted(false);
    auto registration = cellFactories_.find(cell->reuseIdentifier());
    // A cell made under registration 1 is removed if its identifier has since been registered
    // again as number 3. A cell whose identifier was never registered goes the same way. Queuing
    // either would hand out a view that the current factory did not make.
    if (registration == cellFactories_.end() || registration->second.number != cell->registration_) {
        cell->removeFromSuperview();
        return;
    }
    // Hidden rather than removed, which spares taking it out of the view tree and adding it again
    // on each scroll.
    cell->setHidden(true);
    reusableCells_[cell->reuseIdentifier()].push_back(cell);
}

void UICollectionView::recycle(const SupplementaryKey& key, const std::shared_ptr<UICollectionReusableView>& view)
{
    if (!view)
        return;
    // The kind comes from the key because the view itself stores only its identifier.
    auto registration = supplementaryFactories_.find({ key.first, view->reuseIdentifier() });
    if (registration == supplementaryFactories_.end() || registration->second.number != view->registration_) {
        view->removeFromSuperview();
        return;
    }
    view->setHidden(true);
    reusableSupplementary_[{ key.first, view->reuseIdentifier() }].push_back(view);
}

void UICollectionView::recycleAll()
{
    // The map is emptied before the first cell is touched, so nothing that runs during recycling
    // can change the map being looped over.
    for (auto& [indexPath, cell] : std::exchange(visibleCells_, {}))
        recycle(cell);
    for (auto& [key, view] : std::exchange(visibleSupplementary_, {}))
        recycle(key, view);
}

// ---- events ----

std::optional<IndexPath> UICollectionView::itemOfTouchedCell(const UITouch& touch) const
{
    auto view = touch.view();
    // Climbs from the touched view, perhaps a label deep in a cell, to the direct child of this
    // view and looks that child up among the cells. A header or other subview matches none, and a
    // touch on the background runs out of parents; both give no item.
    for (const UIView* v = view.get(); v; v = v->superview()) {
        if (v->superview() != this)
            continue;
        for (const auto& [indexPath, cell] : visibleCells_) {
            if (cell.get() == v)
                return indexPath;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void UICollectionView::clearPendingHighlight()
{
    // The item is forgotten before its cell changes, so a second call does nothing. The cell may
    // have scrolled away meanwhile, and then only the item is cleared.
    if (auto pending = std::exchange(pendingItem_, std::nullopt)) {
        if (auto cell = cellForItem(*pending))
            cell->setHighlighted(false);
    }
}

void UICollectionView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    UIScrollView::touchesBegan(touches, event);
    // Only the touch that the scroll view follows can select, so further fingers do not change the
    // pending item.
    if (touches.empty() || touches.front() != trackedTouch())
        return;
    clearPendingHighlight();
    // A touch that stops a moving list is meant for scrolling and does not select.
    if (touchStoppedMotion() || !allowsSelection_)
        return;
    const auto indexPath = itemOfTouchedCell(*touches.front());
    if (!indexPath)
        return;
    auto protector = sharedFromThis();
    if (auto delegate = this->delegate(); delegate && !delegate->shouldHighlightItemAt(*this, *indexPath))
        return;
    // Remembered by index path, not by cell, so a cell created for this item during the touch is
    // highlighted too.
    pendingItem_ = indexPath;
    if (auto cell = cellForItem(*indexPath))
        cell->setHighlighted(true);
}

void UICollectionView::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    UIScrollView::touchesMoved(touches, event);
    // Once a drag starts the touch can no longer select: lifting it finds no pending item, even if
    // it ends over the same cell.
    if (isDragging())
        clearPendingHighlight();
}

void UICollectionView::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    // Both values are read before the scroll view handles the end of the touch, since that may
    // reset its tracking and dragging state.
    const bool tracked = !touches.empty() && touches.front() == trackedTouch();
    const bool wasDragging = isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (!tracked)
        return;
    // Copied first, because clearing the highlight also empties the member. The highlight goes
    // even when no selection follows.
    const auto pending = pendingItem_;
    clearPendingHighlight();
    if (!pending || wasDragging)
        return;
    // Looked up again because the cell may have been recycled since the touch began; an item
    // without a visible cell is not selected.
    auto cell = cellForItem(*pending);
    // Selected only when the touch lifts over the cell it came down on.
    if (!cell || !cell->pointInside(touches.front()->location(cell.get()), &event))
        return;
    selectItemByTouch(*pending);
}

void UICollectionView::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    UIScrollView::touchesCancelled(touches, event);
    // Drops the pending item without selecting it, and the selection stays as it was.
    clearPendingHighlight();
}

} // namespace platform
