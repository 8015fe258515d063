#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Sketch/SketchState.hpp"
#include "Sources/Common/View/ShapeView.hpp"
#include "Sources/Scenes/Game/Sketch/StrokeGestureRecognizer.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/rx/ObservableProperty.hpp"

#include <memory>
#include <optional>
#include <vector>

// The drawing area of the game screen: keeps the player's sketch as a SketchState, keeps
// each finished stroke in a ShapeView of its own and shows the stroke under the finger in
// one more, and moves a pencil picture with the finger. Its view is transparent, so the
// paper under it shows through. Views, bottom to top: the background view, the finished
// strokes (oldest lowest), the current stroke, the pencil; every stroke view fills the
// view, so all strokes share the space in which their points were taken.
//
// The finished strokes do not change while the finger draws, so they are not drawn again
// for every frame: each is stroked once into one bitmap at the screen's scale, which the
// view's own layer shows below its subviews, and its ShapeView stays hidden. The bitmap is
// cleared with the sketch and drawn again from all strokes when the view changes size. A
// sketch off screen (its game screen covered by the next level) frees the bitmap and draws
// it again before it appears.
//
// Every change of the sketch is published on its own, synchronously: a finished stroke
// comes as the shape appended, then the current shape emptied, then isDrawing false.
// Embedded by the game screen, which sets the stroke width and observes the state; it
// lives as long as that screen. Main thread only.
class SketchViewController : public BaseViewController {
public:
    // --- creation
    // Loads the pencil picture: a missing "yellow_pencil" image stops the program.
    static std::shared_ptr<SketchViewController> create();

    // --- the sketch
    SketchState state() const { return state_.value(); }
    // The observable form of the state: the current sketch first, then every change.
    const platform::BehaviorRelay<SketchState>& stateProperty() const { return state_.projectedValue(); }
    // Removes the finished strokes: their shapes (published), then the current shape
    // reset to Shape::empty() (published), then their views. A stroke in progress goes
    // on: its next kept point rebuilds the current shape from all its points.
    void clear();

    // --- new strokes (they take effect at the next rebuild of the current stroke)
    const platform::UIColor& strokeColor() const { return strokeColor_; }
    void setStrokeColor(const platform::UIColor& color) { strokeColor_ = color; }
    platform::CGFloat strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(platform::CGFloat width) { strokeWidth_ = width; }

    // --- views
    const std::shared_ptr<platform::UIImageView>& pencilView() const { return pencilView_; }
    const std::vector<std::shared_ptr<ShapeView>>& shapesViews() const { return shapesViews_; }
    const std::shared_ptr<ShapeView>& currentShapeView() const { return currentShapeView_; }
    const std::shared_ptr<StrokeGestureRecognizer>& gestureRecognizer() const { return gestureRecognizer_; }
    // The finished strokes as the view shows them: its layer's contents; none without any.
    std::optional<platform::CGImage> finishedStrokesImage() const;

protected:
    friend class platform::UIViewController;
    SketchViewController();

    // Clear background, the current stroke's view, the recogniser on the view (a touch
    // begins a stroke at once), the pencil, then the binding to the recogniser, which
    // handles its idle state straight away.
    void viewDidLoad() override;
    // Draws the finished strokes again when the view's size has changed.
    void viewDidLayoutSubviews() override;
    // Draws the finished strokes again when the bitmap was freed.
    void viewWillAppear(bool animated) override;
    // Frees the finished strokes' bitmap.
    void viewDidDisappear(bool animated) override;

private:
    void handle(const StrokeGestureRecognizer::State& stroke);
    // The current shape from the points with the controller's colour and width, shown in
    // the current stroke's view; then the pencil is placed.
    void rebuildCurrentShape(std::vector<platform::CGPoint> points);
    // Moves the current shape, if it has points, into a view and the list of its own.
    void commitCurrentShape();
    void placePencil();
    // Strokes the shape into the finished strokes' bitmap (made first when there is none or
    // the view's size has changed, with every earlier stroke) and shows the result.
    void drawFinishedStroke(const Shape& shape);
    void redrawFinishedStrokes();

    platform::ObservableProperty<SketchState> state_ { SketchState {} };
    platform::UIColor strokeColor_ = platform::UIColor::black();
    platform::CGFloat strokeWidth_ = 1;
    std::shared_ptr<platform::UIImageView> pencilView_;
    std::vector<std::shared_ptr<ShapeView>> shapesViews_;
    std::shared_ptr<ShapeView> currentShapeView_;
    std::shared_ptr<StrokeGestureRecognizer> gestureRecognizer_;
    // The bitmap of the finished strokes, in top-left user space measured in points, and the
    // view size it was made for.
    std::shared_ptr<platform::CGContext> finishedStrokes_;
    platform::CGSize finishedStrokesSize_;
    platform::DisposeBag disposeBag_;
};
