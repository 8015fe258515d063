#include "Sources/Common/View/ShapeView.hpp"
#include "platform/graphics/CGContext.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A white 40 × 40 grey bitmap in the views' top-left space, with the view drawn into it.
std::shared_ptr<CGContext> drawn(ShapeView& view)
{
    auto context = CGContext::makeBitmap(nullptr, 0, 40, 40, 8, 40, CGColorSpace::deviceGray(), 0);
    context->setFillColor(CGColor::gray(1));
    context->fill(CGRect::fromXYWH(0, 0, 40, 40));
    context->translateBy(0, 40);
    context->scaleBy(1, -1);
    view.draw(*context, CGRect::fromXYWH(0, 0, 40, 40));
    return context;
}

std::uint8_t pixel(const CGContext& context, int column, int row) { return context.data()[row * context.bytesPerRow() + column]; }

} // namespace

TEST(ShapeView, IsAClearViewThatTakesNoTouches)
{
    auto view = ShapeView::create(Shape::empty());
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->frame(), CGRect::zero());
    EXPECT_EQ(view->shape(), Shape::empty());
}

TEST(ShapeView, ATapIsDrawnAsARoundDotOfTheStrokeWidth)
{
    auto view = ShapeView::create(Shape {{{10, 30}}, UIColor::black(), 8});
    auto context = drawn(*view);
    EXPECT_EQ(pixel(*context, 10, 29), 0);   // the centre
    EXPECT_EQ(pixel(*context, 12, 31), 0);   // inside the radius of 4
    EXPECT_EQ(pixel(*context, 16, 30), 255); // outside it
    EXPECT_EQ(pixel(*context, 10, 10), 255); // nowhere near
}

TEST(ShapeView, StrokesTheSmoothedPathInTheShapesColourAndWidth)
{
    auto view = ShapeView::create(Shape {{{5, 20}, {35, 20}}, UIColor::gray(), 4});
    auto context = drawn(*view);
    EXPECT_NEAR(pixel(*context, 20, 18), 128, 1);
    EXPECT_NEAR(pixel(*context, 20, 19), 128, 1);
    EXPECT_NEAR(pixel(*context, 20, 21), 128, 1);
    EXPECT_EQ(pixel(*context, 20, 23), 255);
}
