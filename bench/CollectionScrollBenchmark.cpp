// The frame time of scrolling the level grid: 168 cards in two columns on a 390 × 844
// point screen drawn at scale 2. Each frame moves the content offset and renders the
// whole window into a Cairo ARGB32 surface, as the window backend does; cells come and
// go through the reuse pool. The cards are built as the gallery builds its cells: a
// rounded card pinned to the content view by constraints, a badge pinned to its corner,
// and some custom drawing for the number.

#include "platform/graphics/CGContext.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstdlib>

using namespace platform;

namespace {

// Stands in for the card's number: a few shapes drawn on every frame.
class NumberView : public UIView {
public:
    static std::shared_ptr<NumberView> create() { return make<NumberView>(CGRect::zero()); }
    int number = 0;
    void draw(CGContext& context, const CGRect& rect) override
    {
        context.setFillColor(CGColor::gray(0, 1));
        const CGFloat size = rect.height() / 4;
        for (int digit = 0; digit <= number / 50; ++digit)
            context.fillEllipse(CGRect::fromXYWH(rect.midX() - size + digit * size * 0.6, rect.midY() - size / 2, size, size));
    }
};

class CardCell : public UICollectionViewCell {
public:
    static std::shared_ptr<CardCell> create(const CGRect& frame)
    {
        auto cell = make<CardCell>(frame);
        cell->setUp();
        return cell;
    }
    std::shared_ptr<UIView> card = UIView::create();
    std::shared_ptr<UIView> badge = UIView::create();
    std::shared_ptr<NumberView> number = NumberView::create();

private:
    void pin(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& to)
    {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        NSLayoutConstraint::activate({ view->topAnchor().constraintEqualTo(to->topAnchor()),
            view->bottomAnchor().constraintEqualTo(to->bottomAnchor()), view->leftAnchor().constraintEqualTo(to->leftAnchor()),
            view->rightAnchor().constraintEqualTo(to->rightAnchor()) });
    }
    void setUp()
    {
        card->setBackgroundColor(UIColor(0.98, 0.93, 0.82, 1));
        card->layer().setCornerRadius(16);
        card->layer().setBorderWidth(2);
        card->layer().setBorderColor(CGColor::gray(0.2, 1));
        badge->setBackgroundColor(UIColor(0.2, 0.7, 0.3, 1));
        badge->layer().setCornerRadius(12);
        contentView()->addSubview(card);
        pin(card, contentView());
        card->addSubview(number);
        pin(number, card);
        card->addSubview(badge);
        badge->setTranslatesAutoresizingMaskIntoConstraints(false);
        NSLayoutConstraint::activate({ badge->rightAnchor().constraintEqualTo(card->rightAnchor(), -15),
            badge->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -15), badge->widthAnchor().constraintEqualToConstant(24),
            badge->heightAnchor().constraintEqualToConstant(24) });
    }
};

class Cards : public UICollectionViewDataSource {
public:
    int numberOfItemsInSection(UICollectionView&, int) override { return 168; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view, const IndexPath& indexPath) override
    {
        auto cell = view.dequeueReusableCell("card", indexPath);
        auto card = std::static_pointer_cast<CardCell>(cell);
        card->number->number = indexPath.item + 1;
        card->number->setNeedsDisplay();
        card->badge->setHidden(indexPath.item % 3 == 0);
        return cell;
    }
};

struct Screen {
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect::fromXYWH(0, 0, 390, 844));
    std::shared_ptr<UICollectionView> grid;
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 780, 1688);
    cairo_t* cairo = cairo_create(surface);
    CGFloat offset = 0, step;

    explicit Screen(CGFloat pointsPerFrame)
        : step(pointsPerFrame)
    {
        RunLoop::main().bindToCurrentThread();
        auto layout = UICollectionViewFlowLayout::create();
        layout->setMinimumLineSpacing(15);
        layout->setMinimumInteritemSpacing(15);
        layout->setSectionInset({ 10, 20, 20, 20 });
        layout->setItemSize({ 167.5, 167.5 });
        grid = UICollectionView::create(CGRect::zero(), layout);
        grid->registerCellClass<CardCell>("card");
        grid->setDataSource(cards);
        window->setBackgroundColor(UIColor(0.95, 0.94, 0.9, 1));
        // Pinned to the screen's edges by constraints, as the gallery pins its grid.
        window->addSubview(grid);
        grid->setTranslatesAutoresizingMaskIntoConstraints(false);
        NSLayoutConstraint::activate({ grid->topAnchor().constraintEqualTo(window->topAnchor()),
            grid->bottomAnchor().constraintEqualTo(window->bottomAnchor()),
            grid->leftAnchor().constraintEqualTo(window->leftAnchor()),
            grid->rightAnchor().constraintEqualTo(window->rightAnchor()) });
        window->render(cairo, 2);
    }
    ~Screen()
    {
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        RunLoop::main().runUntilIdle();
    }

    // Moves the content on, turning at either end.
    void advance()
    {
        offset += step;
        const CGFloat end = grid->maximumContentOffset().y;
        if (offset > end || offset < 0) {
            step = -step;
            offset = std::clamp(offset, 0.0, end);
        }
        grid->setContentOffset({ 0, offset });
    }
};

void scrollFrame(benchmark::State& state)
{
    Screen screen(static_cast<CGFloat>(state.range(0)));
    for (auto _ : state) {
        screen.advance();
        screen.window->render(screen.cairo, 2);
        RunLoop::main().runDueWork();
    }
    state.counters["cells"] = static_cast<double>(screen.grid->subviews().size());
    if (const char* path = std::getenv("SCROLL_BENCH_PNG"))
        cairo_surface_write_to_png(screen.surface, path);
}

// The same without drawing: the share of layout and cell reuse in a frame.
void scrollLayoutOnly(benchmark::State& state)
{
    Screen screen(static_cast<CGFloat>(state.range(0)));
    for (auto _ : state) {
        screen.advance();
        screen.window->layoutPass();
        RunLoop::main().runDueWork();
    }
}

} // namespace

// Points per frame: a slow drag, a fling at 3000 points per second at 60 frames per second.
BENCHMARK(scrollFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollLayoutOnly)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
