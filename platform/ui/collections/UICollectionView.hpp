#pragma once

// A scroll view that shows a list of items, in sections, as cells placed by a layout
// object (a flow layout makes grids and lists). Only the cells in the visible rectangle
// exist as subviews: as the content scrolls, the cells that leave it are hidden and kept
// for reuse under their reuse identifier, and the data source dequeues them again for the
// items that come into sight (prepareForReuse runs before a cell is handed out again).
// Sections may have a header and a footer view, recycled the same way.
//
// The data source (counts and cells) and the delegate (selection, sizes) are held weakly.
// Counts are read on a reload and kept. Layout is lazy: a reload, an invalidated layout
// or a new size marks the view, and the next layout pass (or layoutIfNeeded) prepares the
// layout, sets the content size and updates the visible cells.
//
// Touches on a cell come up the responder chain from the cell: a touch highlights the
// item, and lifting it inside the cell without having dragged the content selects it
// (one selected item at a time). A touch that stops gliding content selects nothing.
// Main thread only.

#include "platform/ui/collections/UICollectionViewCell.hpp"
#include "platform/ui/collections/UICollectionViewDataSource.hpp"
#include "platform/ui/collections/UICollectionViewDelegate.hpp"
#include "platform/ui/collections/UICollectionViewLayout.hpp"
#include "platform/ui/collections/UIScrollView.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class UICollectionView : public UIScrollView {
public:
    // Where scrollToItem puts the item: along the vertical or the horizontal axis (the
    // other axis keeps its offset), or nowhere in particular (as little scrolling as
    // shows it).
    enum class ScrollPosition { none, top, centeredVertically, bottom, left, centeredHorizontally, right };
    // Makes a reusable view of a registered class with the frame of its first item.
    using ViewFactory = std::function<std::shared_ptr<UICollectionReusableView>(const CGRect& frame)>;

    // ---- creation ----
    // Without a layout, an empty flow layout is used.
    static std::shared_ptr<UICollectionView> create(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);
    ~UICollectionView() override;

    UICollectionViewLayout& collectionViewLayout() const { return *layout_; }

    // ---- data ----
    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Also reloads the data.
    void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
    std::shared_ptr<UICollectionViewDelegate> delegate() const;
    // Also invalidates the layout (item sizes may come from the delegate).
    void setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate);
    // The counts read from the data source at the last reload (read now when a reload is
    // pending); zero without a data source.
    int numberOfSections();
    int numberOfItems(int section);
    // Forgets the counts, the visible cells and the selection; the next layout pass asks
    // the data source again.
    void reloadData();

    // ---- registration and reuse ----
    // The class of the cells dequeued under the identifier (replacing one registered
    // before, whose kept cells are dropped). A class with its own create(frame) returning
    // its own type is made through it.
    template <class Cell>
        requires std::derived_from<Cell, UICollectionViewCell>
    void registerCellClass(const std::string& identifier)
    {
        registerCell(identifier, [](const CGRect& frame) -> std::shared_ptr<UICollectionReusableView> {
            return makeReusable<Cell>(frame);
        });
    }
    template <class View>
        requires std::derived_from<View, UICollectionReusableView>
    void registerSupplementaryViewClass(const std::string& kind, const std::string& identifier)
    {
        registerSupplementaryView(kind, identifier, [](const CGRect& frame) -> std::shared_ptr<UICollectionReusableView> {
            return makeReusable<View>(frame);
        });
    }
    void registerCell(const std::string& identifier, ViewFactory factory);
    void registerSupplementaryView(const std::string& kind, const std::string& identifier, ViewFactory factory);
    // A cell kept for reuse (prepared for reuse) or a new one of the registered class,
    // with the item's frame. Dequeuing an identifier that was never registered is a
    // programmer error and stops the program with a message.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
        const std::string& identifier, const IndexPath& indexPath);

    // ---- visible views ----
    // In index-path order.
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    // The item's cell while it is visible.
    std::shared_ptr<UICollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const UICollectionViewCell& cell) const;
    // The item under the point (content coordinates), visible or not.
    std::optional<IndexPath> indexPathForItem(CGPoint point) const;
    std::shared_ptr<UICollectionReusableView> supplementaryView(const std::string& kind, const IndexPath& indexPath) const;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const;

    // ---- selection ----
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // Clears the item's selection (the delegate is not told).
    void deselectItem(const IndexPath& indexPath, Animated animated);

    // ---- scrolling ----
    // Scrolls so that the item sits at the position, within the range a drag can rest in.
    // Lays out first; does nothing while the view has no size or when the item does not
    // exist.
    void scrollToItem(const IndexPath& indexPath, ScrollPosition position, Animated animated);

    // ---- layout ----
    void layoutSubviews() override;
    void adjustedContentInsetDidChange() override;

    // ---- events ----
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

protected:
    friend class UIView;
    UICollectionView() = default;

private:
    friend class UICollectionViewLayout;
    using SupplementaryKey = std::pair<std::string, IndexPath>;

    template <class View>
    static std::shared_ptr<View> makeReusable(const CGRect& frame)
    {
        if constexpr (requires {
                          { View::create(frame) } -> std::same_as<std::shared_ptr<View>>;
                      })
            return View::create(frame);
        else
            return make<View>(frame);
    }

    // Called by the layout's invalidateLayout().
    void layoutDidInvalidate();
    void reloadCounts();
    void updateVisibleViews();
    void show(UICollectionReusableView& view, const CGRect& frame);
    void recycle(const std::shared_ptr<UICollectionViewCell>& cell);
    void recycle(const SupplementaryKey& key, const std::shared_ptr<UICollectionReusableView>& view);
    void recycleAll();
    std::optional<IndexPath> itemOfTouchedCell(const UITouch& touch) const;
    void clearPendingHighlight();
    void selectItemByTouch(const IndexPath& indexPath);

    std::shared_ptr<UICollectionViewLayout> layout_;
    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    std::vector<int> itemCounts_; // per section
    bool countsInvalid_ = true;
    bool cellsInvalid_ = true; // the visible views are to be asked for again
    bool layoutInvalid_ = true;
    bool inLayout_ = false;
    CGRect layoutBounds_ = CGRect::null(); // the bounds the layout was last asked about

    // A registered class, numbered so that views made from an earlier registration under
    // the same identifier are not reused for the new one.
    struct Registration {
        ViewFactory factory;
        std::uint64_t number = 0;
    };
    std::uint64_t registrations_ = 0;
    std::map<std::string, Registration> cellFactories_;
    std::map<std::pair<std::string, std::string>, Registration> supplementaryFactories_;
    std::map<std::string, std::vector<std::shared_ptr<UICollectionViewCell>>> reusableCells_;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<UICollectionReusableView>>> reusableSupplementary_;
    std::map<IndexPath, std::shared_ptr<UICollectionViewCell>> visibleCells_;
    std::map<SupplementaryKey, std::shared_ptr<UICollectionReusableView>> visibleSupplementary_;

    bool allowsSelection_ = true;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> pendingItem_; // highlighted under the touch in progress
};

} // namespace platform
