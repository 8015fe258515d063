// How long one frame of a busy screen takes to draw: 200 views (plain, rounded, bordered
// and translucent ones, in rows) and a sketch of 50 strokes of 30 points each with round
// caps and joins, on a 390 × 844-point window at scale 2 (780 × 1688 pixels), one thread.
// Each iteration marks the sketch for redrawing and renders the whole window, as the
// window backends do for a frame; a second case keeps the sketch as a rasterized bitmap.

#include "platform/graphics/CGContext.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/UIWindow.hpp"
#include "platform/ui/app/WindowSurface.hpp"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace platform;

namespace {

// A drawing as the game shows one: smoothed strokes, round caps and joins.
class SketchView : public UIView {
public:
    static std::shared_ptr<SketchView> create(const CGRect& frame) { return make<SketchView>(frame); }

    void draw(CGContext& context, const CGRect&) override
    {
        context.setLineWidth(6);
        context.setLineCap(CGLineCap::round);
        context.setLineJoin(CGLineJoin::round);
        context.setStrokeColor(CGColor::gray(0.1, 1));
        for (const CGPath& stroke : strokes_) {
            context.addPath(stroke);
            context.strokePath();
        }
    }

protected:
    SketchView()
    {
        for (int s = 0; s < 50; ++s) {
            // A wavy line of 30 points somewhere in the view.
            const double x0 = 20 + (s * 37) % 300, y0 = 20 + (s * 53) % 420, angle = s * 0.7;
            std::vector<CGPoint> points;
            for (int i = 0; i < 30; ++i) {
                const double along = i * 4.0, across = 8 * std::sin(i * 0.5 + s);
                points.push_back({ x0 + along * std::cos(angle) - across * std::sin(angle),
                    y0 + along * std::sin(angle) + across * std::cos(angle) });
            }
            CGPath path;
            path.move(points[0]);
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                path.addQuadCurve({ (points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2 }, points[i]);
            path.addLine(points.back());
            strokes_.push_back(std::move(path));
        }
    }

private:
    friend class UIView;
    std::vector<CGPath> strokes_;
};

enum Parts { views = 1, sketchOnly = 2, both = 3 };

std::shared_ptr<UIWindow> makeScreen(std::shared_ptr<SketchView>& sketch, int parts)
{
    auto window = UIWindow::create(CGRect::fromXYWH(0, 0, 390, 844));
    window->setBackgroundColor(UIColor::white());
    // 20 rows of 9 cells: 20 + 180 = 200 views.
    for (int row = 0; row < (parts & views ? 20 : 0); ++row) {
        auto line = UIView::create(CGRect::fromXYWH(0, 40.0 * row + 22, 390, 40));
        if (row % 2)
            line->setBackgroundColor(UIColor(0.95, 0.95, 0.97, 1));
        for (int column = 0; column < 9; ++column) {
            auto cell = UIView::create(CGRect::fromXYWH(6 + 42.0 * column, 4, 36, 32));
            const int kind = (row * 9 + column) % 4;
            cell->setBackgroundColor(UIColor(0.2 + 0.03 * column, 0.4, 0.8 - 0.02 * row, 1));
            if (kind == 1)
                cell->layer().setCornerRadius(10);
            if (kind == 2) {
                cell->layer().setBorderWidth(2);
                cell->layer().setBorderColor(CGColor::rgb(0, 0, 0));
            }
            if (kind == 3)
                cell->setAlpha(0.6);
            line->addSubview(cell);
        }
        window->addSubview(line);
    }
    sketch = SketchView::create(CGRect::fromXYWH(0, 150, 390, 500));
    if (parts & sketchOnly)
        window->addSubview(sketch);
    window->makeKeyAndVisible();
    return window;
}

void frames(benchmark::State& state, int parts)
{
    RunLoop::main().bindToCurrentThread();
    std::shared_ptr<SketchView> sketch;
    auto window = makeScreen(sketch, parts);
    WindowSurface surface(780, 1688, 2);
    for (auto _ : state) {
        sketch->setNeedsDisplay();
        surface.draw(*window);
        benchmark::DoNotOptimize(surface.data());
    }
}

void BM_FrameOf200ViewsAndA50StrokeSketch(benchmark::State& state) { frames(state, both); }
BENCHMARK(BM_FrameOf200ViewsAndA50StrokeSketch)->Unit(benchmark::kMillisecond);

// The same screen with the sketch rasterized, in frames where something else changed (a
// cell's colour, as when a button is highlighted): the sketch is painted from its bitmap.
void BM_FrameOf200ViewsAndARasterizedSketch(benchmark::State& state)
{
    RunLoop::main().bindToCurrentThread();
    std::shared_ptr<SketchView> sketch;
    auto window = makeScreen(sketch, both);
    sketch->layer().setShouldRasterize(true);
    UIView& cell = *window->subviews().front()->subviews().front();
    WindowSurface surface(780, 1688, 2);
    surface.draw(*window);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        cell.setBackgroundColor(flip ? UIColor::red() : UIColor::blue());
        surface.draw(*window);
        benchmark::DoNotOptimize(surface.data());
    }
}
BENCHMARK(BM_FrameOf200ViewsAndARasterizedSketch)->Unit(benchmark::kMillisecond);

// The two halves alone, to see where the time goes.
void BM_FrameOf200Views(benchmark::State& state) { frames(state, views); }
BENCHMARK(BM_FrameOf200Views)->Unit(benchmark::kMillisecond);
void BM_FrameOfA50StrokeSketch(benchmark::State& state) { frames(state, sketchOnly); }
BENCHMARK(BM_FrameOfA50StrokeSketch)->Unit(benchmark::kMillisecond);

} // namespace
