#include "platform/ui/collections/UICollectionView.hpp"

#include "platform/ui/collections/UICollectionViewDelegateFlowLayout.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/TouchDriver.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

IndexPath item(int i, int section = 0) { return IndexPath::forItem(i, section); }

// A cell that knows which item it shows and counts how it was made and reused.
class NumberCell : public UICollectionViewCell {
public:
    static inline int made = 0;
    static std::shared_ptr<NumberCell> create(const CGRect& frame)
    {
        ++made;
        return make<NumberCell>(frame);
    }
    int item = -1;
    int prepared = 0;
    void prepareForReuse() override
    {
        UICollectionViewCell::prepareForReuse();
        ++prepared;
        item = -1;
    }
};

// A cell with its own press feedback, as a card might have: it overrides the touch
// handlers and calls through.
class PressCell : public NumberCell {
public:
    std::vector<std::string> touches;
    void touchesBegan(const UITouchSet& t, const UIEvent& e) override
    {
        NumberCell::touchesBegan(t, e);
        touches.push_back("began");
    }
    void touchesEnded(const UITouchSet& t, const UIEvent& e) override
    {
        NumberCell::touchesEnded(t, e);
        touches.push_back("ended");
    }
    void touchesCancelled(const UITouchSet& t, const UIEvent& e) override
    {
        NumberCell::touchesCancelled(t, e);
        touches.push_back("cancelled");
    }
};

class LabelView : public UICollectionReusableView {
public:
    int section = -1;
};

// Data source and delegate of the grid under test.
class Source : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    std::vector<int> counts { 168 };
    std::function<std::optional<CGSize>(const IndexPath&)> size;
    std::function<void()> onSize;
    bool selectable = true;
    std::vector<IndexPath> selected, deselected;
    int cellRequests = 0;

    int numberOfSections(UICollectionView&) override { return static_cast<int>(counts.size()); }
    int numberOfItemsInSection(UICollectionView&, int section) override { return counts[static_cast<std::size_t>(section)]; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view, const IndexPath& indexPath) override
    {
        ++cellRequests;
        auto cell = view.dequeueReusableCell("cell", indexPath);
        if (auto number = std::dynamic_pointer_cast<NumberCell>(cell))
            number->item = indexPath.item;
        return cell;
    }
    std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(UICollectionView& view,
        const std::string& kind, const IndexPath& indexPath) override
    {
        auto label = view.dequeueReusableSupplementaryView(kind, "label", indexPath);
        std::static_pointer_cast<LabelView>(label)->section = indexPath.section;
        return label;
    }
    std::optional<CGSize> sizeForItemAt(UICollectionView&, UICollectionViewLayout&, const IndexPath& indexPath) override
    {
        if (onSize)
            onSize();
        return size ? size(indexPath) : std::nullopt;
    }
    bool shouldSelectItemAt(UICollectionView&, const IndexPath&) override { return selectable; }
    void didSelectItemAt(UICollectionView&, const IndexPath& indexPath) override { selected.push_back(indexPath); }
    void didDeselectItemAt(UICollectionView&, const IndexPath& indexPath) override { deselected.push_back(indexPath); }
};

// The gallery's grid on a 390 × 844 phone screen: two columns of 167.5-point cards.
struct GridFixture : ::testing::Test {
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 390, 844));
    std::shared_ptr<UICollectionViewFlowLayout> layout = UICollectionViewFlowLayout::create();
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<Source> source = std::make_shared<Source>();
    TouchDriver touches { *window, loop };

    GridFixture()
    {
        NumberCell::made = 0;
        layout->setMinimumLineSpacing(15);
        layout->setMinimumInteritemSpacing(15);
        layout->setSectionInset({ 10, 20, 20, 20 });
        layout->setItemSize({ 167.5, 167.5 });
        collectionView = UICollectionView::create(rect(0, 0, 390, 844), layout);
        collectionView->registerCellClass<NumberCell>("cell");
        collectionView->setDataSource(source);
        collectionView->setDelegate(source);
        window->addSubview(collectionView);
        window->layoutPass();
    }

    std::shared_ptr<NumberCell> cell(int i) const
    {
        return std::dynamic_pointer_cast<NumberCell>(collectionView->cellForItem(item(i)));
    }
    // The items whose frames overlap the visible rectangle, by the layout's own frames.
    std::vector<IndexPath> expectedVisible() const
    {
        std::vector<IndexPath> paths;
        const CGRect visible = collectionView->bounds();
        for (int i = 0; i < source->counts[0]; ++i) {
            const CGRect f = collectionView->layoutAttributesForItem(item(i))->frame;
            if (f.maxY() > visible.minY() && f.minY() < visible.maxY())
                paths.push_back(item(i));
        }
        return paths;
    }
    // The centre of an item's cell in window points.
    CGPoint centerOf(int i) const
    {
        const CGRect f = collectionView->layoutAttributesForItem(item(i))->frame;
        return collectionView->convertPointTo({ f.midX(), f.midY() }, nullptr);
    }
};

} // namespace

// ---- flow layout ----

TEST(FlowLayout, PlacesItemsHeadersAndFootersInLines)
{
    struct Case {
        const char* name;
        UICollectionViewScrollDirection direction;
        CGSize bounds;
        std::vector<int> counts;
        CGSize itemSize;
        std::function<std::optional<CGSize>(const IndexPath&)> size; // per item, when set
        CGFloat lineSpacing, interitemSpacing;
        UIEdgeInsets sectionInset, contentInset;
        CGSize header, footer;
        std::vector<UICollectionViewLayoutAttributes> expected;
        CGSize contentSize;
    };
    using A = UICollectionViewLayoutAttributes;
    const std::string header = UICollectionElementKindSectionHeader, footer = UICollectionElementKindSectionFooter;
    const Case cases[] = {
        // The gallery on a 375-point phone: two 160-point cards 15 apart in 335 points.
        { "grid", UICollectionViewScrollDirection::vertical, { 375, 600 }, { 3 }, { 160, 160 }, nullptr, 15, 15,
            { 10, 20, 20, 20 }, {}, {}, {},
            { A::forCell(item(0), rect(20, 10, 160, 160)), A::forCell(item(1), rect(195, 10, 160, 160)),
                A::forCell(item(2), rect(107.5, 185, 160, 160)) }, // a lone item sits in the middle
            { 375, 365 } },
        // Three fit with at least 10 between; a full line is justified, so is a short one.
        { "justified", UICollectionViewScrollDirection::vertical, { 300, 500 }, { 5 }, { 80, 50 }, nullptr, 10, 10, {}, {}, {},
            {},
            { A::forCell(item(0), rect(0, 0, 80, 50)), A::forCell(item(1), rect(110, 0, 80, 50)),
                A::forCell(item(2), rect(220, 0, 80, 50)), A::forCell(item(3), rect(0, 60, 80, 50)),
                A::forCell(item(4), rect(220, 60, 80, 50)) },
            { 300, 110 } },
        // Sizes from the delegate; items centred in the depth of their line; an item wider
        // than the line gets a line of its own at its start.
        { "per item", UICollectionViewScrollDirection::vertical, { 300, 500 }, { 3 }, { 50, 50 },
            [](const IndexPath& p) -> std::optional<CGSize> {
                if (p.item == 2)
                    return CGSize { 400, 10 };
                return CGSize { 100, p.item == 0 ? 40.0 : 60.0 };
            },
            5, 10, {}, {}, {}, {},
            { A::forCell(item(0), rect(0, 10, 100, 40)), A::forCell(item(1), rect(200, 0, 100, 60)),
                A::forCell(item(2), rect(0, 65, 400, 10)) },
            { 300, 75 } },
        // The content inset narrows the lines; the layout's content starts at its inner edge.
        { "content inset", UICollectionViewScrollDirection::vertical, { 375, 600 }, { 2 }, { 100, 100 }, nullptr, 10, 10,
            { 0, 8, 0, 8 }, { 75, 16, 30, 16 }, {}, {},
            { A::forCell(item(0), rect(8, 0, 100, 100)), A::forCell(item(1), rect(235, 0, 100, 100)) }, { 343, 100 } },
        // Horizontal: columns fill from the top, and follow each other to the right.
        { "horizontal", UICollectionViewScrollDirection::horizontal, { 400, 200 }, { 4 }, { 50, 80 }, nullptr, 20, 10,
            { 5, 10, 5, 10 }, {}, {}, {},
            { A::forCell(item(0), rect(10, 5, 50, 80)), A::forCell(item(1), rect(10, 115, 50, 80)),
                A::forCell(item(2), rect(80, 5, 50, 80)), A::forCell(item(3), rect(80, 115, 50, 80)) },
            { 140, 200 } },
        // Header, section inset, items, section inset, footer; for each section in turn.
        { "sections", UICollectionViewScrollDirection::vertical, { 300, 500 }, { 2, 2 }, { 100, 50 }, nullptr, 10, 10,
            { 10, 0, 10, 0 }, {}, { 0, 30 }, { 0, 20 },
            { A::forSupplementaryView(header, item(0, 0), rect(0, 0, 300, 30)), A::forCell(item(0, 0), rect(0, 40, 100, 50)),
                A::forCell(item(1, 0), rect(200, 40, 100, 50)),
                A::forSupplementaryView(footer, item(0, 0), rect(0, 100, 300, 20)),
                A::forSupplementaryView(header, item(0, 1), rect(0, 120, 300, 30)),
                A::forCell(item(0, 1), rect(0, 160, 100, 50)), A::forCell(item(1, 1), rect(200, 160, 100, 50)),
                A::forSupplementaryView(footer, item(0, 1), rect(0, 220, 300, 20)) },
            { 300, 240 } },
        // Horizontal sections: headers run down the left of their columns.
        { "horizontal sections", UICollectionViewScrollDirection::horizontal, { 400, 100 }, { 1 }, { 50, 50 }, nullptr, 10,
            10, {}, {}, { 30, 0 }, {},
            { A::forSupplementaryView(header, item(0, 0), rect(0, 0, 30, 100)), A::forCell(item(0), rect(30, 25, 50, 50)) },
            { 80, 100 } },
        // Nothing to show: an empty layout; a section without items keeps its insets.
        { "empty", UICollectionViewScrollDirection::vertical, { 300, 500 }, { 0 }, { 50, 50 }, nullptr, 10, 10,
            { 10, 0, 10, 0 }, {}, {}, {}, {}, { 300, 20 } },
        // Degenerate sizes: zero and NaN items, no spacing, do not hang or produce NaN.
        { "degenerate", UICollectionViewScrollDirection::vertical, { 100, 100 }, { 3 }, { 0, 0 },
            [](const IndexPath& p) -> std::optional<CGSize> {
                if (p.item == 1)
                    return CGSize { std::nan(""), -5 };
                return std::nullopt;
            },
            0, 0, {}, {}, {}, {},
            { A::forCell(item(0), rect(0, 0, 0, 0)), A::forCell(item(1), rect(50, 0, 0, 0)),
                A::forCell(item(2), rect(100, 0, 0, 0)) },
            { 100, 0 } },
    };
    VirtualMainLoop loop;
    for (const auto& c : cases) {
        auto layout = UICollectionViewFlowLayout::create();
        layout->setScrollDirection(c.direction);
        layout->setItemSize(c.itemSize);
        layout->setMinimumLineSpacing(c.lineSpacing);
        layout->setMinimumInteritemSpacing(c.interitemSpacing);
        layout->setSectionInset(c.sectionInset);
        layout->setHeaderReferenceSize(c.header);
        layout->setFooterReferenceSize(c.footer);
        auto view = UICollectionView::create(rect(0, 0, c.bounds.width, c.bounds.height), layout);
        view->setContentInset(c.contentInset);
        auto source = std::make_shared<Source>();
        source->counts = c.counts;
        source->size = c.size;
        view->registerCellClass<NumberCell>("cell");
        view->registerSupplementaryViewClass<LabelView>(header, "label");
        view->registerSupplementaryViewClass<LabelView>(footer, "label");
        view->setDataSource(source);
        view->setDelegate(source);
        view->layoutIfNeeded();
        EXPECT_EQ(layout->layoutAttributesForElements(rect(-1000, -1000, 4000, 4000)), c.expected) << c.name;
        EXPECT_EQ(layout->collectionViewContentSize(), c.contentSize) << c.name;
        EXPECT_EQ(view->contentSize(), c.contentSize) << c.name;
    }
}

TEST_F(GridFixture, OnlyVisibleCellsExistAndScrolledAwayOnesAreReused)
{
    EXPECT_EQ(collectionView->indexPathsForVisibleItems(), expectedVisible());
    EXPECT_EQ(collectionView->indexPathsForVisibleItems().size(), 10u); // five rows of two
    const int firstScreen = NumberCell::made;

    // Scroll through the whole grid and back, a few dozen points a frame.
    const CGFloat end = collectionView->maximumContentOffset().y;
    int frames = 0;
    for (CGFloat y = 0; y <= end; y += 37, ++frames) {
        collectionView->setContentOffset({ 0, y });
        window->layoutPass();
        ASSERT_EQ(collectionView->indexPathsForVisibleItems(), expectedVisible()) << y;
    }
    collectionView->setContentOffset({ 0, 0 });
    window->layoutPass();
    EXPECT_GT(frames, 100);
    EXPECT_EQ(NumberCell::made, 12); // six rows of two at most
    EXPECT_GE(NumberCell::made, firstScreen);

    int prepared = 0;
    for (const auto& view : collectionView->subviews()) {
        auto number = std::dynamic_pointer_cast<NumberCell>(view);
        ASSERT_TRUE(number);
        prepared += number->prepared;
        // Pooled cells are hidden; shown ones sit at their item's frame showing their item.
        if (auto shown = collectionView->indexPathForCell(*number)) {
            EXPECT_FALSE(number->isHidden());
            EXPECT_EQ(number->item, shown->item);
            EXPECT_EQ(number->frame(), collectionView->layoutAttributesForItem(*shown)->frame);
            EXPECT_EQ(number->reuseIdentifier(), "cell");
        } else {
            EXPECT_TRUE(number->isHidden());
        }
    }
    // Every cell after the first few came out of the pool, prepared for reuse.
    EXPECT_EQ(prepared + NumberCell::made, source->cellRequests);
    EXPECT_GT(prepared, 150);
}

TEST_F(GridFixture, ReloadAsksAgainAndForgetsTheSelection)
{
    touches.tap(centerOf(1));
    ASSERT_EQ(collectionView->indexPathsForSelectedItems(), (std::vector<IndexPath> { item(1) }));

    source->counts = { 3 };
    const int requests = source->cellRequests;
    collectionView->reloadData();
    EXPECT_EQ(collectionView->numberOfItems(0), 3);
    collectionView->layoutIfNeeded();
    EXPECT_EQ(source->cellRequests, requests + 3);
    EXPECT_EQ(collectionView->visibleCells().size(), 3u);
    EXPECT_TRUE(collectionView->indexPathsForSelectedItems().empty());
    EXPECT_FALSE(cell(1)->isSelected());
    EXPECT_EQ(collectionView->contentSize().height, 10 + 167.5 * 2 + 15 + 20);

    // Without a data source there is nothing to show.
    source.reset();
    collectionView->reloadData();
    collectionView->layoutIfNeeded();
    EXPECT_TRUE(collectionView->visibleCells().empty());
    EXPECT_EQ(collectionView->numberOfSections(), 0);
}

TEST_F(GridFixture, ATapHighlightsThenSelectsThroughACellThatOverridesTouches)
{
    collectionView->registerCellClass<PressCell>("cell");
    collectionView->reloadData();
    window->layoutPass();
    auto pressed = std::dynamic_pointer_cast<PressCell>(cell(3));
    ASSERT_TRUE(pressed);

    touches.down(centerOf(3));
    EXPECT_TRUE(pressed->isHighlighted());
    EXPECT_FALSE(pressed->isSelected());
    touches.up(centerOf(3), 0.05);
    EXPECT_FALSE(pressed->isHighlighted());
    EXPECT_TRUE(pressed->isSelected());
    EXPECT_EQ(pressed->touches, (std::vector<std::string> { "began", "ended" }));
    EXPECT_EQ(source->selected, (std::vector<IndexPath> { item(3) }));

    // Another tap moves the selection.
    touches.tap(centerOf(4));
    EXPECT_EQ(source->selected, (std::vector<IndexPath> { item(3), item(4) }));
    EXPECT_EQ(source->deselected, (std::vector<IndexPath> { item(3) }));
    EXPECT_FALSE(pressed->isSelected());
    EXPECT_TRUE(cell(4)->isSelected());

    // Lifting outside the cell selects nothing, nor does a refused selection.
    touches.down(centerOf(5));
    touches.up({ 5, 5 }, 0.05);
    source->selectable = false;
    touches.tap(centerOf(6));
    EXPECT_EQ(source->selected.size(), 2u);
    EXPECT_FALSE(cell(5)->isHighlighted());
    source->selectable = true;

    // A drag that starts on a cell scrolls instead: the cell's touch is cancelled and its
    // highlight goes.
    pressed->touches.clear();
    const CGPoint start = centerOf(3), end { start.x, start.y - 100 };
    touches.down(start);
    touches.moveBy(start, end, 5, 0.01);
    EXPECT_FALSE(pressed->isHighlighted());
    touches.up(end, 0.01);
    EXPECT_EQ(pressed->touches, (std::vector<std::string> { "began", "cancelled" }));
    EXPECT_GT(collectionView->contentOffset().y, 50);
    EXPECT_EQ(source->selected.size(), 2u);

    // A tap on gliding content stops it and selects nothing.
    ASSERT_TRUE(collectionView->isDecelerating());
    loop.advance(0.1);
    touches.tap(centerOf(6));
    EXPECT_FALSE(collectionView->isDecelerating());
    EXPECT_EQ(source->selected.size(), 2u);
    touches.tap(centerOf(6));
    EXPECT_EQ(source->selected.back(), item(6));
}

TEST_F(GridFixture, ScrollingToAnItemCentresItVertically)
{
    using Position = UICollectionView::ScrollPosition;
    collectionView->scrollToItem(item(100), Position::centeredVertically, UICollectionView::Animated::no);
    const CGRect frame = collectionView->layoutAttributesForItem(item(100))->frame;
    EXPECT_DOUBLE_EQ(frame.midY() - collectionView->contentOffset().y, 844.0 / 2);
    window->layoutPass();
    EXPECT_TRUE(cell(100));

    // Near the ends the offset stays within the range.
    collectionView->scrollToItem(item(1), Position::centeredVertically, UICollectionView::Animated::no);
    EXPECT_EQ(collectionView->contentOffset().y, 0);
    collectionView->scrollToItem(item(167), Position::centeredVertically, UICollectionView::Animated::no);
    EXPECT_EQ(collectionView->contentOffset(), collectionView->maximumContentOffset());

    // With insets, the centre of the area between them.
    window->setWindowSafeAreaInsets({ 44, 0, 34, 0 });
    collectionView->setContentInset({ 70, 0, 0, 0 });
    collectionView->scrollToItem(item(100), Position::centeredVertically, UICollectionView::Animated::no);
    EXPECT_DOUBLE_EQ(frame.midY() - collectionView->contentOffset().y, 114 + (844.0 - 114 - 34) / 2);

    // Unknown items are ignored.
    const CGPoint offset = collectionView->contentOffset();
    collectionView->scrollToItem(item(168), Position::centeredVertically, UICollectionView::Animated::no);
    collectionView->scrollToItem(item(0, 1), Position::top, UICollectionView::Animated::no);
    EXPECT_EQ(collectionView->contentOffset(), offset);
}

TEST(CollectionView, ScrollingToAnItemAtZeroSizeDoesNothing)
{
    VirtualMainLoop loop;
    auto source = std::make_shared<Source>();
    auto view = UICollectionView::create(CGRect::zero(), UICollectionViewFlowLayout::create());
    view->registerCellClass<NumberCell>("cell");
    view->setDataSource(source);
    view->scrollToItem(item(100), UICollectionView::ScrollPosition::centeredVertically, UICollectionView::Animated::no);
    EXPECT_EQ(view->contentOffset(), (CGPoint { 0, 0 }));
    EXPECT_TRUE(view->visibleCells().empty());

    // Once it has a size, the same request works.
    view->setFrame(rect(0, 0, 200, 300));
    view->scrollToItem(item(100), UICollectionView::ScrollPosition::centeredVertically, UICollectionView::Animated::no);
    EXPECT_GT(view->contentOffset().y, 1000);
}

TEST_F(GridFixture, HeadersAndFootersAreDequeuedAndRecycledLikeCells)
{
    layout->setHeaderReferenceSize({ 0, 40 });
    layout->setFooterReferenceSize({ 0, 30 });
    collectionView->registerSupplementaryViewClass<LabelView>(UICollectionElementKindSectionHeader, "label");
    collectionView->registerSupplementaryViewClass<LabelView>(UICollectionElementKindSectionFooter, "label");
    source->counts = { 6, 6, 6, 6, 6 };
    collectionView->reloadData();
    window->layoutPass();
    auto header = collectionView->supplementaryView(UICollectionElementKindSectionHeader, item(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame(), rect(0, 0, 390, 40));
    EXPECT_EQ(std::static_pointer_cast<LabelView>(header)->section, 0);
    EXPECT_FALSE(collectionView->supplementaryView(UICollectionElementKindSectionFooter, item(0, 0)) == nullptr);

    collectionView->setContentOffset({ 0, collectionView->maximumContentOffset().y });
    window->layoutPass();
    EXPECT_FALSE(collectionView->supplementaryView(UICollectionElementKindSectionHeader, item(0, 0)));
    auto footer = collectionView->supplementaryView(UICollectionElementKindSectionFooter, item(0, 4));
    ASSERT_TRUE(footer);
    EXPECT_EQ(std::static_pointer_cast<LabelView>(footer)->section, 4);
    EXPECT_EQ(footer->frame().maxY(), collectionView->contentSize().height);
}

TEST_F(GridFixture, InvalidatingTheLayoutFromWithinLayoutDoesNotLoop)
{
    // A delegate that invalidates the layout whenever it is asked for a size, a parent that
    // invalidates it on each of its own layouts, and an observer that does on every bounds
    // change: each pass still ends, and the loop goes idle.
    int sizeQueries = 0;
    source->size = [&](const IndexPath&) -> std::optional<CGSize> { return CGSize { 167.5, 167.5 }; };
    source->onSize = [&] {
        ++sizeQueries;
        collectionView->collectionViewLayout().invalidateLayout();
    };
    auto observation = collectionView->observeGeometry([&](UIView&) { layout->invalidateLayout(); });
    collectionView->setContentOffset({ 0, 500 });
    loop.runUntilIdle();
    EXPECT_GT(sizeQueries, 0);
    EXPECT_LE(sizeQueries, 168 * 4);
    EXPECT_FALSE(collectionView->needsLayout());
    EXPECT_EQ(collectionView->indexPathsForVisibleItems(), expectedVisible());

    sizeQueries = 0;
    collectionView->setFrame(rect(0, 0, 390, 600));
    loop.runUntilIdle();
    EXPECT_LE(sizeQueries, 168 * 4);
    EXPECT_EQ(collectionView->indexPathsForVisibleItems(), expectedVisible());
    loop.advance(1);
    EXPECT_FALSE(collectionView->needsLayout());
}

TEST(CollectionViewDeathTest, DequeuingAnUnregisteredIdentifierStopsWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto view = UICollectionView::create(rect(0, 0, 100, 100), UICollectionViewFlowLayout::create());
    EXPECT_DEATH(view->dequeueReusableCell("nothing", item(0)), "no cell class registered under \"nothing\"");
}
