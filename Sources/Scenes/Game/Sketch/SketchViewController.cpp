/*
 * Turns the recogniser's states into changes of the sketch and into pixels. A drawing state
 * rebuilds the current shape from its samples; the other state commits that shape, empties it and
 * ends the drawing. state_ is the source of truth and finishedStrokes_ a cache of it, which can be
 * dropped and drawn again from the shapes. A null finishedStrokes_ therefore means that the next
 * stroke needs a full redraw.
 */
#include "Sources/Scenes/Game/Sketch/SketchViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UIView+Extensions.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/ui/app/UIScreen.hpp"

#include <cmath>

using namespace platform;

std::shared_ptr<SketchViewController> SketchViewController::create()
{
    return make<SketchViewController>();
}

SketchViewController::SketchViewController()
    : pencilView_(UIImageView::create(ImageAsset { "yellow_pencil" }.image()))
    , currentShapeView_(ShapeView::create(Shape::empty()))
    , gestureRecognizer_(StrokeGestureRecognizer::create())
{
}

void SketchViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setBackground(Background::clear());
    updateBackground();
    auto view = this->view();
    fill(*currentShapeView_, *view);
    const auto& pan = gestureRecognizer_->panRecognizer();
    pan->setMinimumPressDuration(0);
    view->addGestureRecognizer(pan);
    view->addSubview(pencilView_);

    // The subscription is held by this controller's own disposeBag_, so the closure must not own
    // the controller in turn.
    std::weak_ptr<SketchViewController> weak = std::static_pointer_cast<SketchViewController>(sharedFromThis());
    // Subscribed last, because the first value arrives during this call and handle() already uses
    // the current stroke's view and the pencil.
    disposeBag_ += gestureRecognizer_->stateProperty().asObservable().subscribe(
        [weak](const StrokeGestureRecognizer::State& stroke) {
            if (auto self = weak.lock())
                self->handle(stroke);
        });
}

void SketchViewController::clear()
{
    state_.mutate([](SketchState& state) { state.shapes.clear(); });
    state_.mutate([](SketchState& state) { state.currentShape = Shape::empty(); });
    for (const auto& shapeView : shapesViews_)
        shapeView->removeFromSuperview();
    shapesViews_.clear();
    finishedStrokes_.reset();
    // The layer shows an image made from the bitmap, so dropping the context alone would leave the
    // old strokes visible.
    view()->layer().setContents(std::nullopt);
}

std::optional<CGImage> SketchViewController::finishedStrokesImage() const
{
    // viewIfLoaded() is used because view() would load the view just to answer a query.
    const auto view = viewIfLoaded();
    return view ? view->layer().contents() : std::nullopt;
}

void SketchViewController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    // Layout also runs when the size is unchanged, and the comparison spares a redraw then.
    // Without a bitmap there is nothing to adapt: the next one is made at the size current at that
    // time.
    if (finishedStrokes_ && !(view()->bounds().size == finishedStrokesSize_))
        redrawFinishedStrokes();
}

void SketchViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (!finishedStrokes_ && !state_.value().shapes.empty())
        redrawFinishedStrokes();
}

void SketchViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    // The context and the layer's image both hold pixels, so both are released; the shapes stay in
    // state_ for viewWillAppear.
    finishedStrokes_.reset();
    view()->layer().setContents(std::nullopt);
}

void SketchViewController::drawFinishedStroke(const Shape& shape)
{
    // The redraw already includes the new shape, which commitCurrentShape() has appended to state_
    // before calling. Going on to stroke it again would paint it twice and darken its soft edges.
    if (!finishedStrokes_ || !(view()->bounds().size == finishedStrokesSize_)) {
        redrawFinishedStrokes();
        return;
    }
    ShapeView::stroke(*finishedStrokes_, shape);
    view()->layer().setContents(finishedStrokes_->makeImage());
}

void SketchViewController::redrawFinishedStrokes()
{
    const CGSize size = view()->bounds().size;
    const CGFloat scale = UIScreen::main().scale();
    // Rounded up so that a partial pixel at the edge is kept: 100.5 points at scale 3 are 301.5
    // pixels and become 302.
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    finishedStrokesSize_ = size;
    finishedStrokes_.reset();
    // An empty view or sketch ends with no bitmap and no contents, which leaves finishedStrokes_
    // null for a later attempt.
    if (width <= 0 || height <= 0 || state_.value().shapes.empty()) {
        view()->layer().setContents(std::nullopt);
        return;
    }
    // The alpha channel keeps unpainted pixels transparent, so the paper shows between the
    // strokes.
    finishedStrokes_ = CGContext::makeBitmap(nullptr, 0, width, height, 8, 0, CGColorSpace::deviceRGB(),
        static_cast<std::uint32_t>(CGImageAlphaInfo::premultipliedFirst) | CGBitmapInfo::byteOrder32Big);
    // Bitmap contexts have their origin at the bottom left, while the points count down from the
    // top. At scale 2 and 400 pixels high, y = 0 maps to 400, the top, and y = 200 maps to 400 -
    // 400 = 0. The shift must come before the flip.
    finishedStrokes_->translateBy(0, height);
    finishedStrokes_->scaleBy(scale, -scale);
    for (const Shape& shape : state_.value().shapes)
        ShapeView::stroke(*finishedStrokes_, shape);
    view()->layer().setContents(finishedStrokes_->makeImage());
}

void SketchViewController::handle(const StrokeGestureRecognizer::State& stroke)
{
    if (const auto* drawing = std::get_if<StrokeGestureRecognizer::Drawing>(&stroke)) {
        state_.mutate([](SketchState& state) { state.isDrawing = true; });
        rebuildCurrentShape(drawing->samples);
        return;
    }
    // The commit has to come before the rebuild, which empties the shape it takes. isDrawing turns
    // false last, so an observer waiting for it finds the finished stroke already in the list. For
    // the idle state at loading the commit does nothing.
    commitCurrentShape();
    rebuildCurrentShape({});
    state_.mutate([](SketchState& state) { state.isDrawing = false; });
}

void SketchViewController::rebuildCurrentShape(std::vector<CGPoint> points)
{
    Shape shape { std::move(points), strokeColor_, strokeWidth_ };
    // The state takes its copy before the next line moves the shape away.
    state_.mutate([&shape](SketchState& state) { state.currentShape = shape; });
    currentShapeView_->setShape(std::move(shape));
    currentShapeView_->setNeedsDisplay();
    // Comes after the state change, because the pencil's place is read from state_.
    placePencil();
}

void SketchViewController::commitCurrentShape()
{
    // A copy, since the state is changed below while the shape is still needed.
    const Shape shape = state_.value().currentShape;
    if (shape.points.empty())
        return;
    auto view = this->view();
    auto shapeView = ShapeView::create(shape);
    shapeView->setHidden(true);
    fill(*shapeView, *view);
    shapesViews_.push_back(shapeView);
    // Must precede drawFinishedStroke(), whose full redraw strokes just the shapes found in
    // state_.
    state_.mutate([&shape](SketchState& state) { state.shapes.push_back(shape); });
    drawFinishedStroke(shape);
    // The new stroke's view was added above these two, so they are raised again; the pencil goes
    // last to end on top.
    view->bringSubviewToFront(currentShapeView_.get());
    view->bringSubviewToFront(pencilView_.get());
}

void SketchViewController::placePencil()
{
    const SketchState state = state_.value();
    // Read at every placement, so a change in the tweak editor shows at the next point.
    if (!Tweaks::showPencil() || state.currentShape.points.empty()) {
        pencilView_->setHidden(true);
        return;
    }
    const CGPoint tip = state.currentShape.points.back();
    const CGSize size = pencilView_->frame().size;
    // With the tip at (100, 200) and a picture of 40 by 60, the frame starts at (100, 140), which
    // puts its lower left corner at (100, 200).
    pencilView_->setHidden(false);
    // The picture's lower left corner, where its tip is, sits on the finger.
    pencilView_->setFrame(CGRect { CGPoint { tip.x, tip.y - size.height }, size });
}
