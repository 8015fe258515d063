/*
 * Checks how UIStackView sizes and places its arranged views, by configuring a stack, letting
 * layout run and comparing exact frames. A table of configurations runs against one fixed
 * three-view fixture, with layout forced directly through layoutIfNeeded. The tests that use a
 * window create a VirtualMainLoop first and call runUntilIdle after their changes, so the frames
 * they read come from layout on the loop's turn. These cover hiding and resizing views, stacks
 * inside stacks, and labels whose height depends on the width the stack gives them.
 */
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "platform/ui/controls/UIStackView.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/FixedSizeView.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using Distribution = UIStackView::Distribution;
using Alignment = UIStackView::Alignment;
using Axis = UILayoutConstraintAxis;

namespace {

// A 200 × 50 horizontal stack of a (30 × 20), b (50 × 10) and c (20 × 30), spacing 10.
struct StackFixture {
    // The sizes differ in both directions, so a mixed-up view or axis shows in the expected
    // frames. The widths add up to 100, which with two gaps of 10 leaves 80 points to share out in
    // a stack 200 wide.
    std::shared_ptr<FixedSizeView> a = FixedSizeView::create({ 30, 20 });
    std::shared_ptr<FixedSizeView> b = FixedSizeView::create({ 50, 10 });
    std::shared_ptr<FixedSizeView> c = FixedSizeView::create({ 20, 30 });
    // Declared after a, b and c because members are initialised in declaration order and this call
    // reads all three.
    std::shared_ptr<UIStackView> stack = UIStackView::create({ a, b, c });

    StackFixture()
    {
        stack->setFrame(rect(0, 0, 200, 50));
        stack->setSpacing(10);
    }
    // Forces the pending layout first, so the frames reflect whatever was configured last. They
    // come back in the order a, b, c, the same order as the expected lists.
    std::vector<CGRect> frames()
    {
        stack->layoutIfNeeded();
        return { a->frame(), b->frame(), c->frame() };
    }
};

} // namespace

// The gaps take 20 of the 200 points, so fillEqually gives 180 / 3 = 60 each and
// fillProportionally gives a 180 * 30 / 100 = 54, b 90 and c 36. Equal spacing widens both gaps to
// (200 - 100) / 2 = 50. Equal centering spaces the centres instead: with 15 and 190 at the ends,
// b's lies at 102.5, so b starts at 77.5.
TEST(StackView, ArrangementTable)
{
    struct Case {
        const char* name;
        // Runs after the fixture's constructor, so it can override the frame and spacing set
        // there; an empty function tests the defaults.
        std::function<void(StackFixture&)> configure;
        std::vector<CGRect> expected; // a, b, c
    };
    // In the first case a takes the 80 free points: 30 + 80 = 110. In a stack 100 wide the views
    // are 20 points short, so a shrinks to 10. A custom gap of 0 after a frees ten more points,
    // which a takes as well: 120.
    const Case cases[] = {
        { "fill gives the free room to the first view that hugs least", [](StackFixture&) {},
            { rect(0, 0, 110, 50), rect(120, 0, 50, 50), rect(180, 0, 20, 50) } },
        { "fill gives it to a view that hugs less",
            [](StackFixture& f) { f.b->setContentHuggingPriority({ 200 }, Axis::horizontal); },
            { rect(0, 0, 30, 50), rect(40, 0, 130, 50), rect(180, 0, 20, 50) } },
        { "fill takes missing room from the first that resists least",
            [](StackFixture& f) { f.stack->setFrame(rect(0, 0, 100, 50)); },
            { rect(0, 0, 10, 50), rect(20, 0, 50, 50), rect(80, 0, 20, 50) } },
        { "fill spares a view that resists more",
            [](StackFixture& f) {
                // With a held at 30 by its required resistance, the 20 missing points come off b,
                // the next in order: 50 - 20 = 30.
                f.stack->setFrame(rect(0, 0, 100, 50));
                f.a->setContentCompressionResistancePriority(UILayoutPriority::required(), Axis::horizontal);
            },
            { rect(0, 0, 30, 50), rect(40, 0, 30, 50), rect(80, 0, 20, 50) } },
        { "fill equally", [](StackFixture& f) { f.stack->setDistribution(Distribution::fillEqually); },
            { rect(0, 0, 60, 50), rect(70, 0, 60, 50), rect(140, 0, 60, 50) } },
        { "fill proportionally", [](StackFixture& f) { f.stack->setDistribution(Distribution::fillProportionally); },
            { rect(0, 0, 54, 50), rect(64, 0, 90, 50), rect(164, 0, 36, 50) } },
        { "equal spacing", [](StackFixture& f) { f.stack->setDistribution(Distribution::equalSpacing); },
            { rect(0, 0, 30, 50), rect(80, 0, 50, 50), rect(180, 0, 20, 50) } },
        { "equal centering", [](StackFixture& f) { f.stack->setDistribution(Distribution::equalCentering); },
            { rect(0, 0, 30, 50), rect(77.5, 0, 50, 50), rect(180, 0, 20, 50) } },
        { "centred across",
            [](StackFixture& f) {
                // Across the axis each view keeps its own height instead of being stretched to 50,
                // so a lies at (50 - 20) / 2 = 15.
                f.stack->setDistribution(Distribution::equalSpacing);
                f.stack->setAlignment(Alignment::center);
            },
            { rect(0, 15, 30, 20), rect(80, 20, 50, 10), rect(180, 10, 20, 30) } },
        { "top and bottom",
            [](StackFixture& f) {
                f.stack->setDistribution(Distribution::equalSpacing);
                f.stack->setAlignment(Alignment::bottom);
            },
            { rect(0, 30, 30, 20), rect(80, 40, 50, 10), rect(180, 20, 20, 30) } },
        { "vertical",
            [](StackFixture& f) {
                // Heights now count along the axis: 200 - 60 leaves 140, or 70 for each gap, so b
                // starts at 20 + 70 = 90 and c at 90 + 10 + 70 = 170.
                f.stack->setAxis(Axis::vertical);
                f.stack->setFrame(rect(0, 0, 50, 200));
                f.stack->setAlignment(Alignment::leading);
                f.stack->setDistribution(Distribution::equalSpacing);
            },
            { rect(0, 0, 30, 20), rect(0, 90, 50, 10), rect(0, 170, 20, 30) } },
        { "custom spacing after a view", [](StackFixture& f) { f.stack->setCustomSpacing(0, f.a.get()); },
            { rect(0, 0, 120, 50), rect(120, 0, 50, 50), rect(180, 0, 20, 50) } },
        { "a hidden view takes no room and no gap",
            [](StackFixture& f) {
                // One gap is left for two visible views, so each gets (200 - 10) / 2 = 95.
                f.b->setHidden(true);
                f.stack->setDistribution(Distribution::fillEqually);
            },
            { rect(0, 0, 95, 50), rect(0, 0, 0, 0), rect(105, 0, 95, 50) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps one configuration from leaking into the next.
        StackFixture f;
        c.configure(f);
        const auto frames = f.frames();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // A hidden view stays in arrangedSubviews, so the indices still line up, but its frame
            // is not compared; the zero rect in the table only fills its place.
            if (!f.stack->arrangedSubviews()[i]->isHidden()) {
                EXPECT_EQ(frames[i], c.expected[i]) << "view " << i;
            }
        }
    }
}

TEST(StackView, ArrangedSubviewsAndIntrinsicSize)
{
    VirtualMainLoop loop;
    StackFixture f;
    // The widths 30 + 50 + 20 and two gaps of 10 make 120; the tallest view, c, sets the height.
    EXPECT_EQ(f.stack->intrinsicContentSize(), (CGSize { 120, 30 }));
    f.stack->setDistribution(Distribution::fillEqually);
    // Equal shares must fit the widest view, b, three times over: 3 * 50 + 2 * 10 = 170.
    EXPECT_EQ(f.stack->intrinsicContentSize(), (CGSize { 170, 30 }));

    // Removing from the arrangement keeps the subview; leaving the superview leaves both.
    f.stack->removeArrangedSubview(f.b.get());
    EXPECT_EQ(f.stack->arrangedSubviews().size(), 2u);
    EXPECT_EQ(f.b->superview(), f.stack.get());
    f.c->removeFromSuperview();
    EXPECT_EQ(f.stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>> { f.a }));
    // Inserting also makes c a subview again, as the superview check below shows.
    f.stack->insertArrangedSubview(f.c, 0);
    EXPECT_EQ(f.stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>> { f.c, f.a }));
    EXPECT_EQ(f.c->superview(), f.stack.get());
    f.stack->setCustomSpacing(4, f.c.get());
    EXPECT_EQ(f.stack->customSpacing(f.c.get()), 4);
    // Storing useDefaultSpacing clears the custom gap, and the getter then returns that marker
    // rather than the stack's spacing of 10.
    f.stack->setCustomSpacing(UIStackView::useDefaultSpacing, f.c.get());
    EXPECT_EQ(f.stack->customSpacing(f.c.get()), UIStackView::useDefaultSpacing);
}

TEST(StackView, ChangesInTheWindowArrangeAgainOnTheNextTurn)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 400, 400));
    StackFixture f;
    window->addSubview(f.stack);
    loop.runUntilIdle();
    EXPECT_EQ(f.c->frame(), rect(180, 0, 20, 50));

    // Hiding a view and growing another are both picked up by the next layout pass.
    f.a->setHidden(true);
    loop.runUntilIdle();
    EXPECT_EQ(f.b->frame(), rect(0, 0, 170, 50));
    // The 20 points c gains come off b, which shrinks to 150, so c starts at 150 + 10 = 160.
    f.c->setSize({ 40, 30 });
    loop.runUntilIdle();
    EXPECT_EQ(f.c->frame(), rect(160, 0, 40, 50));

    // A label's new text is a new intrinsic size.
    auto label = UILabel::create();
    f.stack->addArrangedSubview(label);
    // Equal spacing leaves the label at its own width, so longer text has to show as a wider
    // frame. As the last view it still ends at the stack's right edge, 200.
    f.stack->setDistribution(Distribution::equalSpacing);
    label->setText("Hi");
    loop.runUntilIdle();
    const CGFloat shortWidth = label->frame().width();
    label->setText("Hello there");
    loop.runUntilIdle();
    EXPECT_GT(label->frame().width(), shortWidth);
    EXPECT_DOUBLE_EQ(label->frame().maxX(), 200);
}

TEST(StackView, NestedStacksMakeAGrid)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 400, 400));
    std::vector<std::shared_ptr<UIView>> rows;
    std::vector<std::shared_ptr<UIView>> cells;
    for (int row = 0; row < 10; ++row) {
        std::vector<std::shared_ptr<UIView>> rowCells;
        for (int column = 0; column < 10; ++column)
            rowCells.push_back(UIView::create());
        // The cells are kept row by row, so the one at a given row and column has the index row *
        // 10 + column.
        cells.insert(cells.end(), rowCells.begin(), rowCells.end());
        auto stack = UIStackView::create(rowCells);
        stack->setDistribution(Distribution::fillEqually);
        rows.push_back(stack);
    }
    auto grid = UIStackView::create(rows);
    grid->setAxis(Axis::vertical);
    grid->setDistribution(Distribution::fillEqually);
    // Only the grid is given a frame. It sizes the rows, and each row then sizes its cells, so one
    // run of the loop has to carry the layout down both levels.
    grid->setFrame(rect(20, 40, 300, 200));
    window->addSubview(grid);
    loop.runUntilIdle();
    // Row 3, column 7: a tenth of the grid each way.
    const auto& cell = cells[3 * 10 + 7];
    // With no target view the rect comes out in window coordinates and includes the grid's offset:
    // x is 20 + 210 = 230 and y is 40 + 60 = 100.
    EXPECT_EQ(cell->convertRectTo(cell->bounds(), nullptr), rect(20 + 7 * 30, 40 + 3 * 20, 30, 20));
}

TEST(StackView, AConstrainedStackTakesTheHeightOfTheTextThatWrapsInIt)
{
    // A card's title over a message of three lines at most: the message wraps only once
    // the stack has given it its width, after the constraints have sized the stack.
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 400, 400));
    auto title = UILabel::create();
    title->setText("Out of hints");
    auto message = UILabel::create();
    message->setNumberOfLines(3);
    message->setText("Watch a short video for one more hint, or visit the store for many more of them.");
    // Required resistance on both axes rules out squeezing a label, so the stack itself has to
    // grow to fit the text.
    for (const auto& label : { title, message }) {
        label->setFont(UIFont::systemFont(17));
        for (auto axis : { Axis::horizontal, Axis::vertical })
            label->setContentCompressionResistancePriority(UILayoutPriority::required(), axis);
    }
    auto stack = UIStackView::create({ title, message });
    stack->setAxis(Axis::vertical);
    stack->setAlignment(Alignment::fill);
    stack->setSpacing(10);
    window->addSubview(stack);
    // Top, left and width are fixed but no height is given, so it must follow from the labels.
    makeConstraints(*stack, [&](ConstraintMaker& make) {
        make.top().left().equalToSuperview().offset(20);
        make.width().equalTo(200);
    });
    loop.runUntilIdle();

    // The expected heights are measured with the labels themselves at the stack's width, which
    // keeps font metrics out of the test.
    const CGSize titleSize = title->sizeThatFits({ 200, 1000 });
    const CGSize messageSize = message->sizeThatFits({ 200, 1000 });
    // If the text took only a line or two, the frame checks below would prove little about
    // wrapping, so the test stops here.
    ASSERT_GT(messageSize.height, 2 * title->font().lineHeight()) << "the message wraps";
    // Each label as tall as its text, none squeezed, and the stack around both.
    EXPECT_EQ(title->frame(), rect(0, 0, 200, titleSize.height));
    EXPECT_EQ(message->frame(), rect(0, titleSize.height + 10, 200, messageSize.height));
    EXPECT_EQ(stack->frame(), rect(20, 20, 200, titleSize.height + 10 + messageSize.height));

    // A label directly under constraints takes the wrapped height too.
    auto alone = UILabel::create();
    alone->setNumberOfLines(3);
    alone->setFont(UIFont::systemFont(17));
    alone->setText(message->text().value_or(""));
    window->addSubview(alone);
    makeConstraints(*alone, [&](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(200);
        make.left().equalToSuperview().offset(20);
        make.width().equalTo(200);
    });
    loop.runUntilIdle();
    // The text, font, line limit and width match those of the message, so the height must match
    // too.
    EXPECT_EQ(alone->frame().height(), messageSize.height);
}
