#include "UtilsCore/Sources/Extensions/UIKit/UICollectionView+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"

#include "platform/ui/core/UIWindow.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

class GalleryRiddleCollectionViewCell : public UICollectionViewCell {
public:
    int configured = -1;
};
class LockedRiddleCell : public GalleryRiddleCollectionViewCell { };
class OtherCell : public UICollectionViewCell { };
struct Outer {
    class InnerHeader : public UICollectionReusableView { };
};
template <class T>
class BoxedCell : public UICollectionViewCell { };

// Shows `count` items of GalleryRiddleCollectionViewCell, configured through dequeue().
class Source : public UICollectionViewDataSource {
public:
    int count = 4;
    int numberOfItemsInSection(UICollectionView&, int) override { return count; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view, const IndexPath& indexPath) override
    {
        return dequeue<GalleryRiddleCollectionViewCell>(view, indexPath,
            [](GalleryRiddleCollectionViewCell& cell, const IndexPath& path) { cell.configured = path.item; });
    }
};

} // namespace

TEST(ReusableTest, TheIdentifierIsTheClassesOwnUnqualifiedName)
{
    EXPECT_EQ(reuseIdentifier<GalleryRiddleCollectionViewCell>(), "GalleryRiddleCollectionViewCell");
    EXPECT_EQ(reuseIdentifier<LockedRiddleCell>(), "LockedRiddleCell"); // not its superclass's
    EXPECT_EQ(reuseIdentifier<UICollectionViewCell>(), "UICollectionViewCell");
    EXPECT_EQ(reuseIdentifier<Outer::InnerHeader>(), "InnerHeader");
    EXPECT_EQ((reuseIdentifier<BoxedCell<std::pair<int, int>>>()), "BoxedCell<std::pair<int, int> >");
}

TEST(CollectionViewExtensions, RegisteringAndDequeuingByClassPairUp)
{
    VirtualMainLoop loop;
    auto view = UICollectionView::create(rect(0, 0, 200, 200), UICollectionViewFlowLayout::create());
    auto source = std::make_shared<Source>();
    registerClass<GalleryRiddleCollectionViewCell>(*view);
    view->setDataSource(source);
    // The reload lays out at once: the cells are there without a layout pass.
    reloadDataImmediately(*view);
    ASSERT_EQ(view->visibleCells().size(), 4u);
    auto first = std::dynamic_pointer_cast<GalleryRiddleCollectionViewCell>(view->visibleCells()[2]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->configured, 2);
    EXPECT_EQ(first->reuseIdentifier(), "GalleryRiddleCollectionViewCell");

    // A cell of another class under that identifier comes back unconfigured.
    view->registerCellClass<OtherCell>(reuseIdentifier<GalleryRiddleCollectionViewCell>());
    reloadDataImmediately(*view);
    ASSERT_EQ(view->visibleCells().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherCell>(view->visibleCells()[0]));

    // Headers and footers register under their own kinds.
    auto layout = UICollectionViewFlowLayout::create();
    layout->setHeaderReferenceSize({ 0, 20 });
    layout->setFooterReferenceSize({ 0, 20 });
    auto sectioned = UICollectionView::create(rect(0, 0, 200, 200), layout);
    registerHeader<Outer::InnerHeader>(*sectioned);
    registerFooter<Outer::InnerHeader>(*sectioned);
    EXPECT_TRUE(sectioned->dequeueReusableSupplementaryView(UICollectionElementKindSectionHeader, "InnerHeader", {}));
    EXPECT_TRUE(sectioned->dequeueReusableSupplementaryView(UICollectionElementKindSectionFooter, "InnerHeader", {}));
}

TEST(FlowLayoutExtensions, MeasurementsAgainstTheCollectionView)
{
    VirtualMainLoop loop;
    auto layout = UICollectionViewFlowLayout::create();
    layout->setSectionInset({ 0, 8, 0, 8 });
    // Without a collection view everything is zero.
    EXPECT_EQ(availableSize(*layout), (CGSize { 0, 0 }));
    EXPECT_EQ(collectionViewSize(*layout), (CGSize { 0, 0 }));
    EXPECT_EQ(totalInsets(*layout), (UIEdgeInsets { 0, 8, 0, 8 }));
    EXPECT_TRUE(isVertical(*layout));

    auto window = UIWindow::create(rect(0, 0, 375, 600));
    window->setWindowSafeAreaInsets({ 44, 0, 34, 0 });
    auto view = UICollectionView::create(rect(0, 0, 375, 600), layout);
    view->setContentInset({ 10, 16, 10, 16 });
    window->addSubview(view);
    window->layoutPass();
    EXPECT_EQ(availableSize(*layout), (CGSize { 375 - 0 - 32 - 16, 600 - 78 - 20 - 0 }));
    EXPECT_EQ(availableSize(*layout, *view), (CGSize { 327, 502 }));
    EXPECT_EQ(collectionViewSize(*layout), (CGSize { 375, 600 }));
    EXPECT_EQ(totalInsets(*layout), (UIEdgeInsets { 10, 24, 10, 24 }));
    // No data: the content is as wide as the lines and empty; the difference may be negative.
    EXPECT_EQ(scrollableSize(*layout), (CGSize { 343 - 375, 0 - 600 }));
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    EXPECT_FALSE(isVertical(*layout));
}

TEST(FlowLayoutExtensions, ItemsPerLine)
{
    VirtualMainLoop loop;
    ScopedErrorTracker tracker;
    struct Case {
        const char* name;
        UICollectionViewScrollDirection direction;
        CGSize bounds;
        CGFloat spacing;
        CGSize item;
        int expected;
    };
    const Case cases[] = {
        // Available 335 (375 less 20 each side): 345 / 110 = 3.14.
        { "three", UICollectionViewScrollDirection::vertical, { 375, 600 }, 10, { 100, 999 }, 3 },
        { "two", UICollectionViewScrollDirection::vertical, { 375, 600 }, 10, { 107.5, 1 }, 2 }, // 345 / 117.5 = 2.94
        { "nothing available", UICollectionViewScrollDirection::vertical, { 40, 600 }, 10, { 30, 30 }, 0 },
        // Horizontal: the line runs down, so heights count (335 available again).
        { "horizontal", UICollectionViewScrollDirection::horizontal, { 600, 375 }, 10, { 999, 100 }, 3 },
    };
    for (const auto& c : cases) {
        auto layout = UICollectionViewFlowLayout::create();
        layout->setScrollDirection(c.direction);
        layout->setSectionInset({ 20, 20, 20, 20 });
        layout->setMinimumInteritemSpacing(c.spacing);
        auto view = UICollectionView::create(rect(0, 0, c.bounds.width, c.bounds.height), layout);
        EXPECT_EQ(itemsPerLine(*layout, c.item), c.expected) << c.name;
    }
    EXPECT_EQ(tracker->count(), 0u);

    // A zero item side with zero spacing would divide by zero: reported, and 0.
    auto layout = UICollectionViewFlowLayout::create();
    layout->setMinimumInteritemSpacing(0);
    auto view = UICollectionView::create(rect(0, 0, 375, 600), layout);
    EXPECT_EQ(itemsPerLine(*layout, { 0, 50 }), 0);
    // So would one without a collection view; a count beyond any integer is reported too.
    auto detached = UICollectionViewFlowLayout::create();
    detached->setMinimumInteritemSpacing(0);
    EXPECT_EQ(itemsPerLine(*detached, { 0, 0 }), 0);
    EXPECT_EQ(itemsPerLine(*layout, { 1e-300, 50 }), 0);
    EXPECT_EQ(itemsPerLine(*layout, { std::nan(""), 50 }), 0);
    EXPECT_EQ(tracker->domains(), std::vector<std::string>(4, "[Assertion]: Invalid Items Per Line"));
    EXPECT_EQ(tracker->errors()[0].userInfo().at("message"), "item side plus spacing is zero");
}
