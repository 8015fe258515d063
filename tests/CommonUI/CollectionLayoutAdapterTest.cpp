#include "Sources/Common/View/Collection/Layout/BlockCollectionLayoutCalculator.hpp"
#include "Sources/Common/View/Collection/Layout/CollectionLayoutAdapter.hpp"

#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"
#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A calculator that counts its computations and answers a tenth of the available size.
class CollectionLayoutAdapterTest : public ::testing::Test {
protected:
    std::shared_ptr<CollectionLayoutCalculator> counting()
    {
        return std::make_shared<BlockCollectionLayoutCalculator>([this](const UICollectionViewFlowLayout& layout) {
            ++computations;
            return CGSize { layout.collectionView()->bounds().size.width / 10, 10 };
        });
    }

    VirtualMainLoop loop;
    int computations = 0;
    std::shared_ptr<UICollectionViewFlowLayout> layout = UICollectionViewFlowLayout::create();
    std::shared_ptr<UICollectionView> view = UICollectionView::create(CGRect::fromXYWH(0, 0, 300, 500), layout);
};

} // namespace

TEST_F(CollectionLayoutAdapterTest, ComputesOnAttachingAndOncePerNewSize)
{
    auto adapter = CollectionLayoutAdapter::create(counting());
    adapter->attach(view);
    EXPECT_EQ(computations, 1) << "the bounds are looked at at once";
    EXPECT_EQ(describe(layout->itemSize()), describe(CGSize { 30, 10 }));
    EXPECT_EQ(describe(adapter->invalidatedSize()), describe(CGSize { 300, 500 }));

    // Moving, scrolling and re-setting the same size change nothing.
    view->setFrame(CGRect::fromXYWH(40, 40, 300, 500));
    view->setBounds(CGRect::fromXYWH(0, 120, 300, 500));
    view->setFrame(CGRect::fromXYWH(40, 40, 300, 500));
    adapter->attach(view);
    EXPECT_EQ(computations, 1);

    // A new size: once, however it arrives (the frame and the bounds both report it).
    view->setFrame(CGRect::fromXYWH(0, 0, 400, 500));
    EXPECT_EQ(computations, 2);
    EXPECT_EQ(describe(layout->itemSize()), describe(CGSize { 40, 10 }));
    view->setBounds(CGRect::fromXYWH(0, 0, 400, 500));
    EXPECT_EQ(computations, 2);

    // A new calculator recomputes only for a size not computed yet.
    adapter->setCalculator(counting());
    EXPECT_EQ(computations, 2);
    view->setFrame(CGRect::fromXYWH(0, 0, 200, 500));
    EXPECT_EQ(computations, 3);
}

TEST_F(CollectionLayoutAdapterTest, WaitsForANonEmptySize)
{
    view->setFrame(CGRect::zero());
    auto adapter = CollectionLayoutAdapter::create(counting());
    adapter->attach(view);
    view->setFrame(CGRect::fromXYWH(0, 0, 0, 500));
    EXPECT_EQ(computations, 0);
    view->setFrame(CGRect::fromXYWH(0, 0, 250, 500));
    EXPECT_EQ(computations, 1);
    EXPECT_EQ(describe(layout->itemSize()), describe(CGSize { 25, 10 }));
}

TEST_F(CollectionLayoutAdapterTest, LeavesOtherLayoutsAloneAndStopsWithTheAdapter)
{
    {
        auto adapter = CollectionLayoutAdapter::create(counting());
        adapter->attach(view);
        EXPECT_EQ(computations, 1);
    }
    view->setFrame(CGRect::fromXYWH(0, 0, 100, 100));
    EXPECT_EQ(computations, 1) << "the observations end with the adapter";

    auto adapter = CollectionLayoutAdapter::create(nullptr);
    adapter->attach(view);
    view->setFrame(CGRect::fromXYWH(0, 0, 120, 100));
    EXPECT_EQ(describe(adapter->invalidatedSize()), describe(CGSize { 0, 0 })) << "no calculator: nothing";
}

// A grid laid out while its parent is still being placed sees the part of it outside the
// window as unsafe; once moved into place at the same size, the items are sized again
// for the whole width.
TEST_F(CollectionLayoutAdapterTest, ComputesAgainWhenTheSpaceForItemsChangesAtTheSameSize)
{
    auto window = UIWindow::create(CGRect::fromXYWH(0, 0, 390, 844));
    window->addSubview(view);
    auto adapter = CollectionLayoutAdapter::create(std::make_shared<BlockCollectionLayoutCalculator>(
        [this](const UICollectionViewFlowLayout& layout) {
            ++computations;
            return CGSize { availableSize(layout).width, 10 };
        }));
    view->setFrame(CGRect::fromXYWH(-150, 0, 300, 500));
    adapter->attach(view);
    EXPECT_EQ(layout->itemSize().width, 150) << "the left half lies outside the window";
    view->setFrame(CGRect::fromXYWH(0, 0, 300, 500));
    EXPECT_EQ(computations, 2);
    EXPECT_EQ(layout->itemSize().width, 300);
    view->setFrame(CGRect::fromXYWH(20, 0, 300, 500));
    EXPECT_EQ(computations, 2) << "moving within the window changes nothing";
}
