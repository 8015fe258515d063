#include "Sources/Common/View/ShapeView.hpp"

#include "platform/graphics/CGContext.hpp"

using namespace platform;

std::shared_ptr<ShapeView> ShapeView::create(Shape shape)
{
    std::shared_ptr<ShapeView> view = make<ShapeView>(CGRect::zero(), std::move(shape));
    view->setUserInteractionEnabled(false);
    view->setBackgroundColor(UIColor::clear());
    return view;
}

ShapeView::ShapeView(Shape shape)
    : shape_(std::move(shape))
{
}

void ShapeView::draw(CGContext& context, const CGRect& rect)
{
    UIView::draw(context, rect);
    stroke(context, shape_);
}

void ShapeView::stroke(CGContext& context, const Shape& shape)
{
    context.saveGState();
    context.setLineCap(CGLineCap::round);
    context.setLineJoin(CGLineJoin::round);
    context.setLineWidth(shape.strokeWidth);
    context.setStrokeColor(shape.strokeColor.cgColor());
    context.beginPath();
    context.addPath(shape.path());
    context.strokePath();
    context.restoreGState();
}
