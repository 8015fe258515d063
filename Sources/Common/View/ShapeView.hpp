#pragma once

#include "Sources/Common/Model/Sketch/Shape.hpp"
#include "platform/ui/core/UIView.hpp"

// Draws one stroke of the sketch: the shape's smoothed path, stroked with round caps and
// joins in its colour and width. Every stroke view fills the sketch's view, so the shape's
// points are in this view's coordinates. Takes no touches; clear background. Main thread.
class ShapeView : public platform::UIView {
public:
    // --- creation
    static std::shared_ptr<ShapeView> create(Shape shape);

    // --- drawing
    const Shape& shape() const { return shape_; }
    // Stores the shape; the owner marks the view for redrawing.
    void setShape(Shape shape) { shape_ = std::move(shape); }
    void draw(platform::CGContext& context, const platform::CGRect& rect) override;
    // Strokes the shape's path into the context as a stroke view shows it.
    static void stroke(platform::CGContext& context, const Shape& shape);

protected:
    explicit ShapeView(Shape shape);

private:
    friend class platform::UIView;

    Shape shape_;
};
