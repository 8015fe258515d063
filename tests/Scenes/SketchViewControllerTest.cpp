/*
 * Drives a sketch controller with touches on virtual time and checks what a stroke leaves in the
 * published state, in the view tree and in the bitmap of finished strokes. Expected strokes are
 * whole `Shape` values, so points, colour and width must all match. State is read straight after a
 * touch, while window snapshots are taken only after the loop has run until idle. Tests that count
 * publications empty `published` just before the step they measure.
 */
#include "tests/Scenes/SketchFixture.hpp"

#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/ScopedTweakStore.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using SketchViewControllerTest = SketchFixture;

// The expected paths come from `Shape::path()` in the given order, so a comparison checks which
// strokes are listed and where, not how a path is traced.
std::vector<CGPath> pathsOf(const std::vector<Shape>& shapes)
{
    std::vector<CGPath> paths;
    for (const Shape& shape : shapes)
        paths.push_back(shape.path());
    return paths;
}

} // namespace

TEST_F(SketchViewControllerTest, ATapIsAOnePointStrokeCommittedOnLift)
{
    // Touching down is enough to start a shape of one point; `shapes` stays empty until the lift.
    touches.down({ 100, 200 });
    EXPECT_TRUE(sketch->state().isDrawing);
    EXPECT_EQ(sketch->state().currentShape, stroke({ { 100, 200 } }));
    EXPECT_EQ(sketch->currentShapeView()->shape(), stroke({ { 100, 200 } }));
    EXPECT_TRUE(sketch->state().shapes.empty());

    // Drops what the touch down published, so that the indices below count from the lift.
    published.clear();
    touches.up({ 100, 200 }, 0.05);
    const SketchState state = sketch->state();
    EXPECT_FALSE(state.isDrawing);
    EXPECT_EQ(state.shapes, (std::vector<Shape> { stroke({ { 100, 200 } }) }));
    // The emptied current shape loses its points but not its style: it still equals a black stroke
    // 6 points wide.
    EXPECT_EQ(state.currentShape, stroke({}));
    // Each step published on its own: the shape appended, the current one emptied, the end.
    ASSERT_EQ(published.size(), 3u);
    // After the first publication the stroke is in both `shapes` and `currentShape`, so an
    // observer may see it twice for a moment but never sees it missing.
    EXPECT_EQ(published[0].shapes.size(), 1u);
    EXPECT_EQ(published[0].currentShape, stroke({ { 100, 200 } }));
    EXPECT_TRUE(published[0].isDrawing);
    EXPECT_EQ(published[1].currentShape, stroke({}));
    EXPECT_TRUE(published[1].isDrawing);
    EXPECT_EQ(published[2], state);

    // Its own view, above the earlier ones and below the current stroke and the pencil,
    // filling the sketch.
    ASSERT_EQ(sketch->shapesViews().size(), 1u);
    const auto& committed = sketch->shapesViews()[0];
    EXPECT_EQ(committed->shape(), stroke({ { 100, 200 } }));
    const auto view = sketch->view();
    // Comparing the whole list checks the stacking from back to front and also that no other view
    // is left behind.
    EXPECT_EQ(view->subviews(),
        (std::vector<std::shared_ptr<UIView>> { sketch->backgroundView(), committed, sketch->currentShapeView(), sketch->pencilView() }));
    loop.runUntilIdle();
    EXPECT_EQ(committed->frame(), view->bounds());
    EXPECT_EQ(sketch->currentShapeView()->frame(), view->bounds());
}

TEST_F(SketchViewControllerTest, AStrokeEndsAndIsKeptOnLiftOrCancel)
{
    for (const bool cancelled : { false, true }) {
        // Both rounds use the same sketch. Without this the cancelled round would find two strokes
        // instead of one.
        sketch->clear();
        touches.down({ 10, 10 });
        touches.move({ 30, 10 }, 0.1);
        if (cancelled)
            touches.cancel({ 30, 10 }, 0.1);
        else
            touches.up({ 30, 10 }, 0.1);
        // The touch ends where the last move was, and the kept stroke has two points, not three:
        // an end at the same place adds nothing.
        EXPECT_EQ(sketch->state().shapes, (std::vector<Shape> { stroke({ { 10, 10 }, { 30, 10 } }) })) << cancelled;
        EXPECT_FALSE(sketch->state().isDrawing) << cancelled;
    }
}

TEST_F(SketchViewControllerTest, PathsListTheStrokeInProgressFirst)
{
    const Shape first = stroke({ { 10, 10 }, { 50, 10 } });
    const Shape second = stroke({ { 10, 50 }, { 50, 50 }, { 50, 90 } });
    const Shape third = stroke({ { 100, 10 }, { 100, 60 } });
    draw(first.points);
    draw(second.points);
    touches.down(third.points[0]);
    touches.move(third.points[1], 0.1);
    // The unfinished stroke leads the list although it was drawn last. Once lifted it moves to the
    // end, so third, first, second becomes first, second, third.
    EXPECT_EQ(sketch->state().paths(), pathsOf({ third, first, second }));
    touches.up(third.points[1], 0.1);
    EXPECT_EQ(sketch->state().paths(), pathsOf({ first, second, third }));
}

TEST_F(SketchViewControllerTest, ClearingWhileDrawingLetsTheStrokeGoOn)
{
    draw({ { 10, 10 }, { 50, 10 } });
    touches.down({ 10, 100 });
    touches.move({ 40, 100 }, 0.1);
    // This copy of the pointer keeps the view alive after the sketch drops it, so its superview
    // can still be checked.
    const auto finishedView = sketch->shapesViews().at(0);

    published.clear();
    sketch->clear();
    // Clearing publishes in two steps: the finished shapes go first, with the current stroke still
    // whole, and then the current shape is emptied.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_TRUE(published[0].shapes.empty());
    EXPECT_EQ(published[0].currentShape, stroke({ { 10, 100 }, { 40, 100 } }));
    const SketchState cleared = sketch->state();
    EXPECT_EQ(cleared.currentShape, Shape::empty());
    EXPECT_TRUE(cleared.isDrawing);
    EXPECT_TRUE(cleared.paths().empty()) << "even while the finger is down";
    EXPECT_TRUE(sketch->shapesViews().empty());
    EXPECT_EQ(finishedView->superview(), nullptr);
    // The stroke's own view still shows it.
    EXPECT_EQ(sketch->currentShapeView()->shape(), stroke({ { 10, 100 }, { 40, 100 } }));

    // Its next kept point brings back the whole stroke, which is kept at the lift.
    touches.move({ 70, 100 }, 0.1);
    // The two points from before the clear return with the new one, so the stroke's points are
    // held somewhere other than the published state.
    EXPECT_EQ(sketch->state().currentShape, stroke({ { 10, 100 }, { 40, 100 }, { 70, 100 } }));
    touches.up({ 70, 100 }, 0.1);
    EXPECT_EQ(sketch->state().shapes, (std::vector<Shape> { stroke({ { 10, 100 }, { 40, 100 }, { 70, 100 } }) }));

    // Lifted before another point is kept, the stroke is gone with the rest.
    touches.down({ 200, 200 });
    sketch->clear();
    touches.up({ 200, 200 }, 0.1);
    // Without the clear, the same down and up would commit a stroke of one point, as a plain tap
    // does.
    EXPECT_TRUE(sketch->state().shapes.empty());
    EXPECT_TRUE(sketch->shapesViews().empty());
    EXPECT_TRUE(sketch->currentShapeView()->shape().points.empty());
}

TEST_F(SketchViewControllerTest, ThePencilsTipFollowsTheFinger)
{
    const auto& pencil = sketch->pencilView();
    const CGSize size = pencil->frame().size;
    EXPECT_EQ(size, (ImageAsset { "yellow_pencil" }.image().size()));
    EXPECT_TRUE(pencil->isHidden()) << "hidden before the first touch";

    touches.down({ 100, 200 });
    EXPECT_FALSE(pencil->isHidden());
    // The tip is the image's bottom left corner, so the frame's top is the touch's y less the
    // image's height. An image 50 points high touched at y 200 would start at 150.
    EXPECT_EQ(pencil->frame(), (CGRect { { 100, 200 - size.height }, size }));
    touches.move({ 150, 260 }, 0.1);
    EXPECT_EQ(pencil->frame(), (CGRect { { 150, 260 - size.height }, size }));
    touches.up({ 150, 260 }, 0.1);
    EXPECT_TRUE(pencil->isHidden());

    // The tweak is read at every placement.
    ScopedTweakStore tweaks;
    Tweaks::store().set(Tweaks::showPencil, false);
    touches.down({ 100, 200 });
    EXPECT_TRUE(pencil->isHidden());
    // Turned on with the finger still down: the next move places the pencil again and shows it,
    // with no new touch needed.
    Tweaks::store().set(Tweaks::showPencil, true);
    touches.move({ 120, 200 }, 0.1);
    EXPECT_FALSE(pencil->isHidden());
    touches.up({ 120, 200 }, 0.1);
}

TEST_F(SketchViewControllerTest, FinishedStrokesAreShownFromOneBitmapUntilCleared)
{
    // Tells whether the window shows ink at a point. The snapshot has two pixels to a point, so
    // (120, 100) is read at pixel (240, 200), and the loop runs first so that pending drawing is
    // included.
    auto inkAt = [this](CGPoint point) {
        loop.runUntilIdle();
        auto image = window->snapshot(2);
        return pixels::isInk(image->pixel(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2)));
    };
    EXPECT_FALSE(sketch->finishedStrokesImage());
    draw({ { 40, 100 }, { 200, 100 } });
    draw({ { 40, 300 }, { 200, 300 } });
    // Both strokes are in the bitmap (at the screen's scale); their own views are hidden.
    const auto image = sketch->finishedStrokesImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), static_cast<int>(sketch->view()->bounds().width() * 2));
    EXPECT_TRUE(pixels::isInk(image->pixel(120 * 2, 100 * 2)));
    EXPECT_TRUE(pixels::isInk(image->pixel(120 * 2, 300 * 2)));
    // A point midway between the strokes stays blank until the vertical stroke below crosses it.
    EXPECT_FALSE(pixels::isInk(image->pixel(120 * 2, 200 * 2)));
    for (const auto& shapeView : sketch->shapesViews())
        EXPECT_TRUE(shapeView->isHidden());
    // The strokes' own views are hidden by now, so this ink comes from the bitmap.
    EXPECT_TRUE(inkAt({ 120, 100 }));
    EXPECT_TRUE(inkAt({ 120, 300 }));

    // A stroke in progress is drawn by its own view, over the bitmap, which it leaves alone.
    touches.down({ 120, 50 });
    touches.move({ 120, 350 }, 0.1);
    EXPECT_TRUE(inkAt({ 120, 200 }));
    EXPECT_FALSE(pixels::isInk(sketch->finishedStrokesImage()->pixel(120 * 2, 200 * 2)));
    touches.up({ 120, 350 }, 0.1);
    // The bitmap is asked for again, because `image` was taken before this stroke was finished.
    EXPECT_TRUE(pixels::isInk(sketch->finishedStrokesImage()->pixel(120 * 2, 200 * 2)));

    sketch->clear();
    EXPECT_FALSE(sketch->finishedStrokesImage());
    EXPECT_FALSE(inkAt({ 120, 100 }));
    EXPECT_FALSE(inkAt({ 120, 200 }));
    // The next stroke starts a new bitmap holding only itself.
    draw({ { 40, 500 }, { 200, 500 } });
    EXPECT_TRUE(inkAt({ 120, 500 }));
    EXPECT_FALSE(inkAt({ 120, 100 }));
}

TEST_F(SketchViewControllerTest, OffScreenTheFinishedStrokesBitmapIsFreedAndDrawnTheSameWhenBack)
{
    draw({ { 40, 100 }, { 200, 100 } });
    // A slanted stroke has softened edges, which makes the pixel comparison sensitive to a redraw
    // at another scale or offset.
    draw({ { 40, 300 }, { 120, 500 } });
    loop.runUntilIdle();
    const auto shown = window->snapshot(2);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(sketch->finishedStrokesImage());

    // Another screen takes the window, as the next level covers the game screen.
    window->setRootViewController(platform::UIViewController::create());
    loop.runUntilIdle();
    // The fixture still owns the sketch, so the controller outlives its time off the window and
    // can be shown again below.
    EXPECT_FALSE(sketch->finishedStrokesImage());

    window->setRootViewController(sketch);
    loop.runUntilIdle();
    ASSERT_TRUE(sketch->finishedStrokesImage());
    const auto back = window->snapshot(2);
    ASSERT_TRUE(back);
    // The sizes must agree before the loop, which reads both images at the same coordinates.
    ASSERT_EQ(back->width(), shown->width());
    ASSERT_EQ(back->height(), shown->height());
    // Differences are summed, each adding 1, so a mismatch gives one failure with a total instead
    // of one for each pixel.
    int different = 0;
    for (int y = 0; y < shown->height(); ++y)
        for (int x = 0; x < shown->width(); ++x)
            different += shown->pixel(x, y) != back->pixel(x, y);
    EXPECT_EQ(different, 0);
}
