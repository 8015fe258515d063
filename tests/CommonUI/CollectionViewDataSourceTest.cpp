/*
 * Checks that a data source shows its models in a collection view, configures the cells through a
 * closure, and copes with reused and foreign cells. The fixture registers the cell class and
 * connects view and source. Assigning models then reloads the view, which asks the source for
 * cells and so runs the closure. The closure records the row, names the cell and subscribes it to
 * the note's updates.
 */
#include "Sources/Common/View/Collection/CollectionViewDataSource.hpp"
#include "Sources/Common/View/Collection/ReactiveCollectionViewCell.hpp"

#include "platform/rx/PublishRelay.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A model whose cell follows a stream of notes.
struct Note {
    std::string name;
    PublishRelay<int> updates;
};

class NoteCell : public ReactiveCollectionViewCell {
public:
    static std::shared_ptr<NoteCell> create(const CGRect& frame) { return make<NoteCell>(frame); }
    std::string name;
    // Each entry is the note's name followed by the value, such as "a1", which tells the
    // subscriptions of different notes apart.
    std::vector<std::string> heard;

protected:
    friend class platform::UIView;
    NoteCell() = default;
};

class OtherCell : public UICollectionViewCell { };

class CollectionViewDataSourceTest : public ::testing::Test {
protected:
    CollectionViewDataSourceTest()
    {
        // Registered before the source is connected, so that a reload finds a class to make its
        // cells from.
        registerClass<NoteCell>(*view);
        view->setDataSource(source);
        source->setCollectionView(view);
    }

    std::vector<std::shared_ptr<NoteCell>> cells() const
    {
        std::vector<std::shared_ptr<NoteCell>> cells;
        // The cast gives null for a cell of another class, so the result keeps one entry per
        // visible cell.
        for (const auto& cell : view->visibleCells())
            cells.push_back(std::dynamic_pointer_cast<NoteCell>(cell));
        return cells;
    }

    VirtualMainLoop loop;
    // Declared before the source, whose closure writes to it through this, so it is destroyed
    // after the source member.
    std::vector<int> configuredRows;
    std::shared_ptr<UICollectionView> view = UICollectionView::create(CGRect::fromXYWH(0, 0, 200, 200),
        UICollectionViewFlowLayout::create());
    std::shared_ptr<CollectionViewDataSource<std::shared_ptr<Note>, NoteCell>> source
        = CollectionViewDataSource<std::shared_ptr<Note>, NoteCell>::create({ },
            [this](const std::shared_ptr<Note>& note, NoteCell& cell, int row) {
                configuredRows.push_back(row);
                cell.name = note->name;
                // The subscription is put in the cell's own bag, which ties it to this use of the
                // cell. The handler holds the cell by reference, so it must not outlive it.
                cell.disposeBag() += note->updates.asObservable().subscribe(
                    [&cell, name = note->name](const int& value) { cell.heard.push_back(name + std::to_string(value)); });
            });
};

} // namespace

TEST_F(CollectionViewDataSourceTest, AssigningModelsReloadsAtOnce)
{
    EXPECT_TRUE(view->visibleCells().empty());
    source->setModels({ std::make_shared<Note>(Note { "a", { } }), std::make_shared<Note>(Note { "b", { } }) });
    ASSERT_EQ(cells().size(), 2u) << "no layout pass needed";
    EXPECT_EQ(cells()[1]->name, "b");
    EXPECT_EQ(configuredRows, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(view->numberOfItems(0), 2);
}

TEST_F(CollectionViewDataSourceTest, AReusedCellDropsItsOldSubscriptions)
{
    auto first = std::make_shared<Note>(Note { "a", { } });
    source->setModels({ first });
    auto cell = cells().at(0);
    first->updates.accept(1);
    EXPECT_EQ(cell->heard, (std::vector<std::string> { "a1" }));

    auto second = std::make_shared<Note>(Note { "b", { } });
    source->setModels({ second });
    // The rest of the test means something only if the cell really was reused; a new cell would
    // have no old subscription to drop.
    ASSERT_EQ(cells().at(0), cell) << "the same cell, handed out again";
    first->updates.accept(2);
    second->updates.accept(3);
    // The 2 sent by the first note is missing because its subscription ended on reuse. Otherwise
    // the list would read a1, a2, b3.
    EXPECT_EQ(cell->heard, (std::vector<std::string> { "a1", "b3" }));
}

TEST_F(CollectionViewDataSourceTest, LeavesACellOfAnotherClassUnconfigured)
{
    // Takes over the identifier that the fixture registered for NoteCell, so the view now hands
    // the source a cell of the wrong class.
    view->registerCellClass<OtherCell>(reuseIdentifier<NoteCell>());
    source->setModels({ std::make_shared<Note>(Note { "a", { } }) });
    ASSERT_EQ(view->visibleCells().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherCell>(view->visibleCells()[0]));
    // The closure needs a NoteCell, so it is not run for this cell, though the cell is still
    // shown.
    EXPECT_TRUE(configuredRows.empty());
}
