/*
 * Draws a ring of fading spokes in a sublayer and turns that layer in steps of one spoke. The
 * drawing does not change while it spins: SpinAnimation alters just the transform of the layer's
 * presentation. startAnimating() and stopAnimating() add and remove that animation under one key,
 * and animating_ together with hidesWhenStopped_ decides whether the view is hidden.
 */
#include "platform/ui/controls/UIActivityIndicatorView.hpp"

#include "platform/graphics/CGContext.hpp"
#include "platform/runloop/RunLoop.hpp"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr int spokeCount = 8;
constexpr auto turnDuration = std::chrono::milliseconds(1000); // one full turn
const std::string spinKey = "spin";

// The ring of spokes: the leading one (pointing up) opaque, those behind it fading.
class SpokesLayer : public CALayer {
public:
    static std::shared_ptr<SpokesLayer> create() { return std::shared_ptr<SpokesLayer>(new SpokesLayer()); }
    UIColor color;

protected:
    void drawInContext(CGContext& context) override
    {
        const CGRect b = bounds();
        const CGFloat radius = std::min(b.width(), b.height()) / 2;
        if (radius <= 0)
            return;
        // On a 20-point side the radius is 10, so a spoke is 2 wide and 5 long, reaching from 10
        // to 5 points off the centre.
        const CGFloat width = radius * 0.2, length = radius * 0.5;
        for (int i = 0; i < spokeCount; ++i) {
            // Counts how far a spoke trails the leading one against the clockwise turn: spoke 7 is
            // 1 behind (alpha 0.91), spoke 1 is 7 behind (alpha 0.37).
            const int behind = (spokeCount - i) % spokeCount;
            const CGFloat alpha = 1.0 - 0.09 * behind;
            context.saveGState();
            context.translateBy(b.midX(), b.midY());
            context.rotate(2 * std::numbers::pi * i / spokeCount);
            CGPath spoke;
            spoke.addRoundedRect(CGRect::fromXYWH(-width / 2, -radius, width, length), width / 2, width / 2);
            context.setFillColor(color.cgColor().withAlpha(color.cgColor().rgba()[3] * alpha));
            context.addPath(spoke);
            context.fillPath();
            context.restoreGState();
        }
    }
};

// Turns a layer clockwise one spoke at a time, for ever.
class SpinAnimation : public CAAnimation {
public:
    void apply(LayerPresentation& presentation, Clock::time_point begin, Clock::time_point now) const override
    {
        const auto elapsed = now > begin ? now - begin : Clock::duration::zero();
        // A step lasts 1000 / 8 = 125 ms and the division drops the remainder: 300 ms after the
        // start gives step 2, a quarter turn.
        const auto step = (elapsed / (turnDuration / spokeCount)) % spokeCount;
        const CGFloat angle = 2 * std::numbers::pi * static_cast<CGFloat>(step) / spokeCount;
        presentation.transform = CGAffineTransform::makeRotation(angle).concatenating(presentation.transform);
    }
    // It does not end by itself; stopAnimating() has to remove it.
    bool isFinished(Clock::time_point, Clock::time_point) const override { return false; }
    // The spin steps by the clock in apply(); there is no timing curve to follow.
    void applyProgress(LayerPresentation&, double) const override { }
};

CGFloat sideLength(UIActivityIndicatorView::Style style)
{
    return style == UIActivityIndicatorView::Style::large ? 37 : 20;
}

} // namespace

UIActivityIndicatorView::UIActivityIndicatorView(Style style)
    : style_(style)
    , color_(UIColor::gray())
{
}

std::shared_ptr<UIActivityIndicatorView> UIActivityIndicatorView::create(Style style)
{
    const CGFloat side = sideLength(style);
    auto view = make<UIActivityIndicatorView>(CGRect::fromXYWH(0, 0, side, side), style);
    auto spokes = SpokesLayer::create();
    spokes->color = view->color_;
    spokes->setFrame(view->bounds());
    view->spokes_ = spokes;
    view->layer().addSublayer(spokes);
    view->setHidden(true);
    return view;
}

void UIActivityIndicatorView::setColor(const UIColor& color)
{
    color_ = color;
    // The cast holds because create() puts nothing but a SpokesLayer in spokes_. The layer has its
    // own copy of the colour, so both are updated.
    static_cast<SpokesLayer&>(*spokes_).color = color;
    spokes_->setNeedsDisplay();
}

// ---- animation ----

void UIActivityIndicatorView::startAnimating()
{
    // A second start leaves the running spin and its begin time alone.
    if (animating_)
        return;
    animating_ = true;
    setHidden(false);
    spokes_->addAnimation(std::make_shared<SpinAnimation>(), spinKey, RunLoop::main().now());
}

void UIActivityIndicatorView::stopAnimating()
{
    if (!animating_)
        return;
    animating_ = false;
    spokes_->removeAnimation(spinKey);
    if (hidesWhenStopped_)
        setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (!animating_)
        setHidden(hides);
}

// ---- layout ----

CGSize UIActivityIndicatorView::intrinsicContentSize() const
{
    const CGFloat side = sideLength(style_);
    return { side, side };
}

void UIActivityIndicatorView::layoutSubviews()
{
    const CGFloat side = sideLength(style_);
    const CGRect b = bounds();
    // In bounds of 100 by 50 a medium ring gets the frame (40, 15, 20, 20).
    spokes_->setFrame(CGRect::fromXYWH(b.midX() - side / 2, b.midY() - side / 2, side, side));
}

} // namespace platform
