/*
 * Keeps a tree of layers, draws it with cairo and works out which device pixels each frame has to
 * draw again. A change to a layer marks it, makes the cached bitmaps of the layers above stale and
 * calls the root's invalidation handler. For a partial frame, collectDamage() must run before
 * render(): it walks the tree, adds old and new pixels to the damage and stores the boxes by which
 * render() skips layers. Both passes take their values from presentation(), the model values with
 * the running animations applied, so they must be given the same time. Animation completions go
 * through the main run loop.
 */
#include "platform/ui/core/CALayer.hpp"

#include "platform/graphics/CGContext.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/CellRuns.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Adds to the current path without drawing, so that callers can fill, clip or stroke it.
void appendRoundedRect(cairo_t* cr, const CGRect& rect, CGFloat radius)
{
    // At most half the shorter side, so that opposite arcs cannot overlap: a 40 by 20 rectangle
    // with radius 15 gets radius 10. A radius of zero or less gives a plain rectangle.
    const CGFloat r = std::clamp(radius, CGFloat(0), std::min(rect.width(), rect.height()) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
        return;
    }
    const CGFloat x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // first arc. The arcs then run clockwise from the top right corner (y points down, so -pi/2 is
    // up), and cairo joins each to the next with a straight edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const CGColor& color, double extraAlpha = 1)
{
    const auto c = color.rgba();
    cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3] * extraAlpha);
}

// Narrows the clip to the device pixels that the rectangle (in user space) touches.
void clipToDevicePixels(cairo_t* cr, const CGRect& rect)
{
    // All four corners are mapped because a turned rectangle may have its extremes at any of them.
    // The box is then rounded outward: 10.3 to 20.6 becomes 10 to 21.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const CGPoint corner : { CGPoint { rect.minX(), rect.minY() }, CGPoint { rect.maxX(), rect.minY() },
             CGPoint { rect.minX(), rect.maxY() }, CGPoint { rect.maxX(), rect.maxY() } }) {
        double x = corner.x, y = corner.y;
        cairo_user_to_device(cr, &x, &y);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // Coordinates that are not numbers leave the infinities in place; the clip then stays as it
    // was.
    if (!(minX <= maxX && minY <= maxY))
        return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // cairo stores a path in device space when it is built. The rectangle is therefore added under
    // the identity matrix, and the caller's matrix can be back in place before the clip is
    // applied.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, std::floor(minX), std::floor(minY), std::ceil(maxX) - std::floor(minX),
        std::ceil(maxY) - std::floor(minY));
    cairo_set_matrix(cr, &matrix);
    cairo_clip(cr);
}

// Scales computed from matrices that turn by different angles differ in their last bits.
bool sameScale(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); }

// The cells of a bitmap (squares of `cellSide` pixels, cut at its edges) that hold a pixel
// that is not fully transparent, those side by side in a row joined into one rectangle.
std::vector<PixelRect> inkedCells(cairo_surface_t* surface)
{
    // The surface must be ARGB32 and flushed before the call, since its memory is read directly.
    // Smaller cells would follow the ink more closely but give more rectangles to add and to clip
    // by.
    constexpr int cellSide = 16;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<PixelRect> cells;
    if (!data)
        return cells;
    // Rounded up, so that a partial last column counts: 40 pixels make three columns, the last 8
    // pixels wide.
    const int columns = (width + cellSide - 1) / cellSide;
    std::vector<bool> inked(static_cast<std::size_t>(columns));
    for (int top = 0; top < height; top += cellSide) {
        std::fill(inked.begin(), inked.end(), false);
        const int bottom = std::min(height, top + cellSide);
        for (int y = top; y < bottom; ++y) {
            // The stride counts bytes and may be larger than the pixels of a row need, so rows are
            // found by byte offset.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                // An ARGB32 pixel is a native-endian 32-bit word with alpha in its top byte, so
                // the shift works on any byte order.
                if (row[x] >> 24)
                    inked[static_cast<std::size_t>(x / cellSide)] = true;
            }
        }
        for (const PixelRect& run : markedCellRuns(inked, cellSide, width, top, bottom))
            cells.push_back(run);
    }
    return cells;
}

// The pixels that layers taken out of a tree covered at its last frame, by the tree's root,
// until the root's next collectDamage(). Main thread.
std::map<const CALayer*, std::vector<PixelRect>>& uncoveredPixels()
{
    // Never destroyed: layers held by statics go away after this file's statics would.
    static auto* pixels = new std::map<const CALayer*, std::vector<PixelRect>>;
    return *pixels;
}

// The callback is copied into the queued task, so neither the animation nor its layer has to live
// until it runs. It runs after the current call has returned, and may then change layers freely.
void runCompletion(const std::shared_ptr<CAAnimation>& animation, bool finished)
{
    if (!animation || !animation->completion)
        return;
    // Completions never run inside the layer's own bookkeeping.
    RunLoop::main().async([completion = animation->completion, finished] { completion(finished); });
}

// One observer for all layers, not owned: whoever sets it must take it away before it is
// destroyed.
CALayer::ChangeObserver* changeObserver = nullptr;

} // namespace

// False means that the delegate has not named the changed pixels itself; collectDamage() then adds
// the layer's whole box when an animation changed its look. An override that returns true must
// have added every pixel its content changed.
bool CALayerDelegate::collectContentDamage(CALayer&, const CGAffineTransform&, Clock::time_point, bool, DamageRegion&)
{
    return false;
}

// A delegate that draws outside the layer's bounds must override this. Group clips, bitmap sizes
// and damage boxes are derived from it, so drawing beyond the extent can be cut off or left behind
// on screen.
CGRect CALayerDelegate::drawingExtent(const CALayer&) const { return CGRect::null(); }

CALayer::CALayer() = default;

// The entry in uncoveredPixels() is keyed by address and has to go, or a later layer at the same
// address would inherit it. Sublayers may outlive this layer through other owners, so their plain
// back pointers are cleared.
CALayer::~CALayer()
{
    uncoveredPixels().erase(this);
    dropRaster();
    for (auto& sublayer : sublayers_)
        sublayer->superlayer_ = nullptr;
    // Whoever waits for an animation of a layer that goes away hears that it did not finish.
    for (auto& running : animations_)
        runCompletion(running.animation, false);
}

// ---- hierarchy ----

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) { insertSublayer(std::move(layer), sublayers_.size()); }

// Puts the layer at an index counted after it has left its old place: in A, B, C, moving A to
// index 2 gives B, C, A. Indexes past the end append. A layer must not be put into its own
// descendant, because the walks to the root follow superlayer_ until it is null.
void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, std::size_t index)
{
    if (!layer || layer.get() == this)
        return;
    // Taken from another layer: it no longer shows there.
    if (layer->superlayer_ && layer->superlayer_ != this)
        layer->removeFromSuperlayer();
    // A move within the same superlayer needs no entry in uncoveredPixels(): the layer keeps
    // drawnBox_, and its next collectDamage() adds the old place along with the new.
    layer->detachFromSuperlayer();
    index = std::min(index, sublayers_.size());
    layer->superlayer_ = this;
    // Taken before the move, which leaves the pointer empty.
    CALayer& inserted = *layer;
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    // What changed is where the new sublayer paints (this layer's own drawing did not); the
    // bitmaps of the layers above are stale and the window draws again.
    inserted.invalidatePlacement();
}

// A null layer, or one that is not a sublayer here, is not found, and the new layer goes on top of
// the others.
void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, const CALayer* below)
{
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [below](const auto& l) { return l.get() == below; });
    insertSublayer(std::move(layer), static_cast<std::size_t>(it - sublayers_.begin()));
}

// The layer must be owned by a shared_ptr. The superlayer may hold the last reference, so without
// the protector the erase in detachFromSuperlayer() could destroy this object in the middle of the
// call.
void CALayer::removeFromSuperlayer()
{
    auto protector = shared_from_this();
    if (!superlayer_)
        return;
    // The pixels it covered at the last frame are drawn again, and nothing more: the
    // superlayer's own drawing did not change. The root keeps them for its next frame.
    CALayer* root = superlayer_;
    while (root->superlayer_)
        root = root->superlayer_;
    // An empty box means that nothing was on screen for this layer at the last frame.
    if (!drawnBox_.isEmpty())
        uncoveredPixels()[root].push_back(drawnBox_);
    // Before detaching: the walk to the root needs superlayer_, and afterwards it would end at
    // this layer without reaching the bitmaps above or the window's handler.
    invalidatePlacement();
    detachFromSuperlayer();
}

// Only unlinks, with no damage recorded and no redraw requested; callers see to both. They must
// also hold a reference, as the erased pointer may be the last one.
void CALayer::detachFromSuperlayer()
{
    if (!superlayer_)
        return;
    auto& siblings = superlayer_->sublayers_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const auto& l) { return l.get() == this; }),
        siblings.end());
    superlayer_ = nullptr;
}

// ---- geometry ----

CALayer::ChangeObserver* CALayer::setChangeObserver(ChangeObserver* observer)
{
    // Returns the previous observer, so that a caller can put it back when done.
    return std::exchange(changeObserver, observer);
}

// Called after a setter has found a real difference but before it stores the value, so the
// observer can still read the old one from the layer.
void CALayer::willChange(const char* keyPath)
{
    if (changeObserver)
        changeObserver->layerWillChange(*this, keyPath);
}

// A null rectangle becomes zero and negative sizes are turned positive before the comparison, so
// two spellings of the same rectangle cause no redraw.
void CALayer::setBounds(const CGRect& bounds)
{
    const CGRect standardized = bounds.isNull() ? CGRect::zero() : bounds.standardized();
    if (standardized == bounds_)
        return;
    willChange("bounds");
    bounds_ = standardized;
    invalidate();
}

void CALayer::setPosition(const CGPoint& position)
{
    if (position == position_)
        return;
    willChange("position");
    position_ = position;
    // Position and transform do not enter the layer's own bitmap, which is kept in bounds space.
    // It stays valid, and moving a rasterized layer does not draw its content again.
    invalidatePlacement();
}

void CALayer::setAnchorPoint(const CGPoint& anchorPoint)
{
    if (anchorPoint == anchorPoint_)
        return;
    anchorPoint_ = anchorPoint;
    invalidate();
}

void CALayer::setAffineTransform(const CGAffineTransform& transform)
{
    if (transform == transform_)
        return;
    willChange("transform");
    transform_ = transform;
    invalidatePlacement();
}

// Derived on each call from bounds, anchor, transform and position; nothing is stored. Under a
// rotation it is the box around the turned layer, larger than the layer itself.
CGRect CALayer::frame() const
{
    const CGRect local = CGRect::fromXYWH(-anchorPoint_.x * bounds_.width(), -anchorPoint_.y * bounds_.height(),
        bounds_.width(), bounds_.height());
    return transform_.apply(local).offsetBy(position_.x, position_.y);
}

// Solves for position and size with the transform left out: frame (10, 20, 100, 50) with anchor
// (0.5, 0.5) gives position (60, 45). Under a transform other than identity, frame() may therefore
// return something else. The bounds origin is kept, so scrolled content does not jump.
void CALayer::setFrame(const CGRect& frame)
{
    const CGRect f = frame.isNull() ? CGRect::zero() : frame.standardized();
    setPosition({ f.minX() + anchorPoint_.x * f.width(), f.minY() + anchorPoint_.y * f.height() });
    setBounds(CGRect { bounds_.origin, { f.width(), f.height() } });
}

// Moves the anchor to the origin, applies the transform, then adds the position. With bounds (0,
// 100, 200, 100), anchor (0.5, 0.5), position (100, 50) and no transform, the point (0, 100)
// becomes (-100, -50) and then (0, 0). Model values are used, so running animations have no effect
// here.
CGPoint CALayer::pointToSuperlayer(CGPoint point) const
{
    const CGPoint local { point.x - bounds_.minX() - anchorPoint_.x * bounds_.width(),
        point.y - bounds_.minY() - anchorPoint_.y * bounds_.height() };
    const CGPoint moved = transform_.apply(local);
    return { moved.x + position_.x, moved.y + position_.y };
}

// Undoes the steps of pointToSuperlayer() in reverse order, which calls for a transform that can
// be inverted.
CGPoint CALayer::pointFromSuperlayer(CGPoint point) const
{
    const CGPoint local = transform_.inverted().apply(CGPoint { point.x - position_.x, point.y - position_.y });
    return { local.x + bounds_.minX() + anchorPoint_.x * bounds_.width(),
        local.y + bounds_.minY() + anchorPoint_.y * bounds_.height() };
}

// Climbs to the space outside the root and from there down into the target. A null target stands
// for that outer space. Both layers must be in the same tree for the result to mean anything.
CGPoint CALayer::convertPointTo(CGPoint point, const CALayer* layer) const
{
    for (const CALayer* l = this; l; l = l->superlayer_)
        point = l->pointToSuperlayer(point);
    return layer ? layer->convertPointFrom(point, nullptr) : point;
}

CGPoint CALayer::convertPointFrom(CGPoint point, const CALayer* layer) const
{
    if (layer)
        point = layer->convertPointTo(point, nullptr);
    std::vector<const CALayer*> chain;
    for (const CALayer* l = this; l; l = l->superlayer_)
        chain.push_back(l);
    // From the root downward, since each step expects a point in the space of the layer's
    // superlayer. The mutual call with convertPointTo() ends because each passes null to the
    // other.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->pointFromSuperlayer(point);
    return point;
}

// ---- appearance ----

#define RIDDLES_LAYER_SETTER(Name, member, Type)                                                                     \
    void CALayer::Name(Type value)                                                                                   \
    {                                                                                                                \
        if (member == value)                                                                                         \
            return;                                                                                                  \
        member = value;                                                                                              \
        invalidate();                                                                                                \
    }

// Setting an equal value costs no redraw. These setters do not call willChange(), so a change
// observer hears nothing of them; bounds, position, transform and opacity have setters of their
// own that do.
RIDDLES_LAYER_SETTER(setHidden, hidden_, bool)
RIDDLES_LAYER_SETTER(setMasksToBounds, masksToBounds_, bool)
RIDDLES_LAYER_SETTER(setCornerRadius, cornerRadius_, CGFloat)
RIDDLES_LAYER_SETTER(setBorderWidth, borderWidth_, CGFloat)
RIDDLES_LAYER_SETTER(setBorderColor, borderColor_, const CGColor&)
RIDDLES_LAYER_SETTER(setShadowColor, shadowColor_, const CGColor&)
RIDDLES_LAYER_SETTER(setShadowOpacity, shadowOpacity_, double)
RIDDLES_LAYER_SETTER(setShadowOffset, shadowOffset_, CGSize)
RIDDLES_LAYER_SETTER(setShadowRadius, shadowRadius_, CGFloat)
RIDDLES_LAYER_SETTER(setBackgroundColor, backgroundColor_, std::optional<CGColor>)

#undef RIDDLES_LAYER_SETTER

void CALayer::setOpacity(double opacity)
{
    if (opacity == opacity_)
        return;
    willChange("opacity");
    opacity_ = opacity;
    invalidate();
}

// Images are not compared: setting the same image again also asks for a redraw.
void CALayer::setContents(std::optional<CGImage> image)
{
    contents_ = std::move(image);
    invalidate();
}

// ---- drawing ----

void CALayer::setNeedsDisplay() { invalidate(); }

// No redraw is requested. The old bitmap is freed at once, and a new one is made when the layer is
// next rendered.
void CALayer::setShouldRasterize(bool rasterize)
{
    if (rasterize == shouldRasterize_)
        return;
    shouldRasterize_ = rasterize;
    dropRaster();
}

void CALayer::dropRaster()
{
    if (raster_.surface)
        cairo_surface_destroy(raster_.surface);
    raster_ = {};
}

// For changes to the layer's own look. When only its place among the others changed,
// invalidatePlacement() is enough and spares its bitmap.
void CALayer::invalidate()
{
    raster_.isValid = false;
    invalidatePlacement();
}

// The bitmaps above contain this layer's pixels, so each is marked stale, while this layer's own
// is left alone. The surfaces are kept until the next rendering replaces them. Only the handler of
// the root is called.
void CALayer::invalidatePlacement()
{
    changedSinceFrame_ = true;
    CALayer* root = this;
    while (root->superlayer_) {
        root = root->superlayer_;
        root->raster_.isValid = false;
    }
    if (root->invalidationHandler_)
        root->invalidationHandler_();
}

void CALayer::drawInContext(CGContext& context)
{
    if (delegate_)
        delegate_->drawLayer(*this, context);
}

// Draws the layer and its sublayers into the superlayer's space. With a damage region, layers
// whose drawnBox_ lies outside it are skipped, so that box must already be this frame's; a null
// region draws all.
void CALayer::render(cairo_t* cr, int deviceWidth, int deviceHeight, Clock::time_point now, const DamageRegion* within)
{
    if (hidden_ || (within && !within->intersects(drawnBox_)))
        return;
    const LayerPresentation p = presentation(now);
    if (!(p.opacity > 0))
        return;
    cairo_save(cr);
    // cairo applies the last call to a point first: the anchor goes to the origin, then comes the
    // transform, then the position. collectDamage() and paintedExtent() build the same mapping,
    // and all three must change together.
    cairo_translate(cr, p.position.x, p.position.y);
    const CGAffineTransform& t = p.transform;
    cairo_matrix_t matrix { t.a, t.b, t.c, t.d, t.tx, t.ty };
    cairo_transform(cr, &matrix);
    cairo_translate(cr, -p.bounds.minX() - anchorPoint_.x * p.bounds.width(),
        -p.bounds.minY() - anchorPoint_.y * p.bounds.height());
    // A running transition draws the earlier look and adds the live content over it, each
    // weighted by its share of the cross-fade.
    const bool fades = p.transitionImage && !p.transitionImage->isEmpty() && p.transitionProgress < 1;
    const bool group = p.opacity < 1 || fades;
    if (group) {
        // The group's surface is as large as the clip: keep it to what this subtree paints,
        // not the whole window. Whole device pixels, so that the clip changes no edge.
        if (const auto extent = paintedExtent(p, now))
            clipToDevicePixels(cr, *extent);
        // Overlapping sublayers are composed at full strength first and faded as one picture.
        // Fading each separately would let the lower ones show through the upper. For a transition
        // the group also keeps the additive step away from what lies behind the layer.
        cairo_push_group(cr);
    }
    if (fades) {
        const CGImage& look = *p.transitionImage;
        cairo_save(cr);
        cairo_translate(cr, p.transitionRect.minX(), p.transitionRect.minY());
        cairo_scale(cr, p.transitionRect.width() / look.width(), p.transitionRect.height() / look.height());
        cairo_surface_t* surface = look.makeCairoSurface();
        cairo_set_source_surface(cr, surface, 0, 0);
        // Progress may be below zero before the start; the old look then keeps its full weight.
        cairo_paint_with_alpha(cr, 1 - std::max(p.transitionProgress, 0.0));
        cairo_surface_destroy(surface);
        cairo_restore(cr);
        cairo_push_group(cr);
    }
    if (shouldRasterize_ && !fades)
        renderRasterized(cr, deviceWidth, deviceHeight, now, p, within);
    else
        renderContent(cr, deviceWidth, deviceHeight, now, p, within);
    if (fades) {
        cairo_pop_group_to_source(cr);
        // The weights must add up. At progress 0.3 over opaque pixels, 0.7 of the old look plus
        // 0.3 of the new gives 1; painting the new one over the old would give 0.3 + 0.7 * 0.7 =
        // 0.79 and the layer would turn translucent during the fade.
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, std::max(p.transitionProgress, 0.0));
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::min(p.opacity, 1.0));
    }
    cairo_restore(cr);
}

// A picture of the content in bounds space: the layer's own position, transform, opacity and
// transition are left out. A hidden layer gives a transparent image, and empty bounds give one of
// at least one pixel.
std::optional<CGImage> CALayer::renderContentImage(double scale, Clock::time_point now)
{
    const LayerPresentation p = presentation(now);
    const int width = std::max(1, static_cast<int>(std::ceil(p.bounds.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(p.bounds.height() * scale)));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    if (!hidden_) {
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
        cairo_t* cr = cairo_create(surface);
        // The scale is derived from the rounded size, so that the content fills the last pixel: a
        // width of 10.5 at scale 1 makes 11 pixels and is stretched by 11 / 10.5. The lower limit
        // avoids a division by zero.
        cairo_scale(cr, static_cast<double>(width) / std::max(p.bounds.width(), 1e-9),
            static_cast<double>(height) / std::max(p.bounds.height(), 1e-9));
        cairo_translate(cr, -p.bounds.minX(), -p.bounds.minY());
        renderContent(cr, width, height, now, p, nullptr);
        cairo_destroy(cr);
        // cairo draws straight into the vector, so the surface has to be finished before the
        // pixels are moved into the image.
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    return CGImage::make(width, height, std::move(pixels));
}

void CALayer::renderRasterized(cairo_t* cr, int deviceWidth, int deviceHeight, Clock::time_point now,
    const LayerPresentation& p, const DamageRegion* within)
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The lengths of the mapped unit vectors, which a rotation leaves alone: turned by 30 degrees
    // at scale 2, the x vector is (1.73, 1) and its length still 2. A spinning layer thus keeps
    // its bitmap.
    const double scale = std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
    const auto painted = paintedExtent(p, now);
    const CGRect extent = painted.value_or(CGRect::zero());
    constexpr double largestSide = 8192;
    // Drawn live when the extent is unknown, empty or too large for a bitmap, or when a sublayer
    // has animations, since the bitmap would then be out of date from frame to frame. The layer's
    // own animations do not count here.
    if (!painted || !(scale > 0) || extent.isEmpty() || extent.width() * scale > largestSide
        || extent.height() * scale > largestSide || subtreeHasAnimations()) {
        renderContent(cr, deviceWidth, deviceHeight, now, p, within);
        return;
    }
    if (!raster_.isValid || !sameScale(raster_.scale, scale) || !(raster_.extent == extent)) {
        dropRaster();
        const int width = std::max(1, static_cast<int>(std::ceil(extent.width() * scale)));
        const int height = std::max(1, static_cast<int>(std::ceil(extent.height() * scale)));
        raster_.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* bitmap = cairo_create(raster_.surface);
        cairo_scale(bitmap, scale, scale);
        cairo_translate(bitmap, -extent.minX(), -extent.minY());
        // The bitmap is drawn whole, whatever part of the window this frame draws again.
        renderContent(bitmap, width, height, now, p, nullptr);
        cairo_destroy(bitmap);
        cairo_surface_flush(raster_.surface);
        raster_.extent = extent;
        raster_.scale = scale;
        raster_.isValid = true;
        raster_.inked = inkedCells(raster_.surface);
    }
    cairo_save(cr);
    cairo_translate(cr, extent.minX(), extent.minY());
    cairo_scale(cr, 1 / raster_.scale, 1 / raster_.scale);
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    // collectDamage() ran before this bitmap was built and could not know its ink. Recorded now,
    // it lets the next frame limit its damage to the ink.
    rememberInkShown(toDevice);
    if (toDevice.xy != 0 || toDevice.yx != 0) {
        // Turned, every pixel is filtered through the transform, the empty ones too: paint
        // only the device pixels near ink. The pixels left out would get nothing.
        const auto inked = inkedDevicePixels(toDevice);
        if (inked.empty()) {
            cairo_restore(cr);
            return;
        }
        // The rectangles are device pixels, hence the identity matrix. They may overlap, and under
        // cairo's default winding rule the clip is still their union.
        cairo_identity_matrix(cr);
        for (const PixelRect& rect : inked)
            cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        cairo_set_matrix(cr, &toDevice);
        cairo_clip(cr);
    }
    cairo_set_source_surface(cr, raster_.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::vector<PixelRect> CALayer::inkedDevicePixels(const cairo_matrix_t& toDevice) const
{
    const CGAffineTransform map { toDevice.xx, toDevice.yx, toDevice.xy, toDevice.yy, toDevice.x0, toDevice.y0 };
    std::vector<PixelRect> pixels;
    pixels.reserve(raster_.inked.size());
    for (const PixelRect& cell : raster_.inked) {
        // The filter reads a pixel or so around each sample: two bitmap pixels of margin,
        // and whole device pixels outward.
        const CGRect around = CGRect::fromXYWH(cell.x - 2, cell.y - 2, cell.width + 4, cell.height + 4);
        // For a cell (16, 16, 16, 16) under the identity map, the margin gives 14 to 34 and the
        // outward step 13 to 35.
        const CGRect box = map.apply(around);
        const double left = std::floor(box.minX()) - 1, top = std::floor(box.minY()) - 1;
        const double right = std::ceil(box.maxX()) + 1, bottom = std::ceil(box.maxY()) + 1;
        constexpr double limit = 1 << 24;
        // Values too large, or not numbers, would not convert to int properly. One rectangle
        // covering the whole permitted range then stands for all the cells.
        if (!(std::abs(left) < limit && std::abs(top) < limit && std::abs(right) < limit && std::abs(bottom) < limit))
            return { PixelRect { -(1 << 24), -(1 << 24), 1 << 25, 1 << 25 } };
        pixels.push_back({ static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top) });
    }
    return pixels;
}

// Bitmap pixels to bounds space, then to the device. It needs a bitmap with a scale and the
// toDevice_ that collectDamage() stored, so it holds for the window's frame and not for other
// targets.
cairo_matrix_t CALayer::rasterToDevice() const
{
    const CGAffineTransform map = CGAffineTransform::makeScale(1 / raster_.scale, 1 / raster_.scale)
                                      .concatenating(CGAffineTransform::makeTranslation(raster_.extent.minX(), raster_.extent.minY()))
                                      .concatenating(toDevice_);
    return { map.a, map.b, map.c, map.d, map.tx, map.ty };
}

void CALayer::rememberInkShown(const cairo_matrix_t& drawnToDevice)
{
    if (drawnInk_)
        return;
    // Only the window's own frame counts: a snapshot of the layer drawn elsewhere (a
    // transition's picture) maps the bitmap to other pixels than the window collected.
    const cairo_matrix_t collected = rasterToDevice();
    // The two matrices are multiplied in different orders and differ by rounding. The tolerance
    // grows with the value: at an offset of 2000 pixels it is 0.002.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a)); };
    if (!near(collected.xx, drawnToDevice.xx) || !near(collected.yx, drawnToDevice.yx) || !near(collected.xy, drawnToDevice.xy)
        || !near(collected.yy, drawnToDevice.yy) || !near(collected.x0, drawnToDevice.x0) || !near(collected.y0, drawnToDevice.y0))
        return;
    drawnInk_ = inkedDevicePixels(drawnToDevice);
}

// Looks below this layer only; its own animations are left to the caller.
bool CALayer::subtreeHasAnimations() const
{
    return std::any_of(sublayers_.begin(), sublayers_.end(),
        [](const auto& sublayer) { return sublayer->hasAnimations() || sublayer->subtreeHasAnimations(); });
}

CGRect CALayer::ownExtent(const LayerPresentation& p) const
{
    CGRect extent = p.bounds;
    // The delegate draws inside the mask when the layer masks.
    if (delegate_ && !masksToBounds_)
        extent = extent.united(delegate_->drawingExtent(*this));
    // The shadow is painted before the mask is applied, so it counts for masking layers too.
    // Bounds of 100 by 40 with offset (0, 2) and radius 4 give an extent of (-4, -2, 108, 48).
    if (shadowOpacity_ > 0)
        extent = extent.united(p.bounds.offsetBy(shadowOffset_.width, shadowOffset_.height)
                                   .insetBy(-shadowRadius_, -shadowRadius_));
    return extent;
}

// What the layer and its sublayers may paint, in its bounds space, or nullopt when that cannot be
// told. A single sublayer of unknown extent makes the whole result unknown; render() then leaves
// out the clip and renderRasterized() draws live.
std::optional<CGRect> CALayer::paintedExtent(const LayerPresentation& p, Clock::time_point now) const
{
    CGRect extent = ownExtent(p);
    // Tested before the layer's class, because the mask bounds even a drawing of unknown extent.
    if (masksToBounds_)
        return extent;
    // A layer class of its own (a shape) may draw anywhere, as the platform's do.
    if (typeid(*this) != typeid(CALayer))
        return std::nullopt;
    for (const auto& sublayer : sublayers_) {
        if (sublayer->hidden_)
            continue;
        const LayerPresentation sp = sublayer->presentation(now);
        const auto inner = sublayer->paintedExtent(sp, now);
        if (!inner)
            return std::nullopt;
        // The sublayer's bounds space to this one's, as render() maps it.
        const CGRect local = inner->offsetBy(-sp.bounds.minX() - sublayer->anchorPoint_.x * sp.bounds.width(),
            -sp.bounds.minY() - sublayer->anchorPoint_.y * sp.bounds.height());
        extent = extent.united(sp.transform.apply(local).offsetBy(sp.position.x, sp.position.y));
    }
    return extent;
}

void CALayer::renderContent(cairo_t* cr, int deviceWidth, int deviceHeight, Clock::time_point now,
    const LayerPresentation& p, const DamageRegion* within)
{
    const CGRect rect = p.bounds;

    // An approximate soft shadow of the layer's shape, in a few widening rings.
    if (shadowOpacity_ > 0 && (backgroundColor_ || contents_)) {
        constexpr int rings = 4;
        for (int i = rings; i >= 1; --i) {
            // Drawn from the widest ring inward, so the overlap darkens toward the middle. With
            // opacity 0.4 and radius 8, the rings grow by 8, 6, 4 and 2 at alpha 0.1 each; where
            // all four overlap, an opaque shadow colour reaches 1 - 0.9^4, about 0.34.
            const CGFloat grow = shadowRadius_ * i / rings;
            appendRoundedRect(cr, rect.offsetBy(shadowOffset_.width, shadowOffset_.height).insetBy(-grow, -grow),
                cornerRadius_ + grow);
            setSource(cr, shadowColor_, std::min(shadowOpacity_, 1.0) / rings);
            cairo_fill(cr);
        }
    }

    if (backgroundColor_ && backgroundColor_->rgba()[3] > 0) {
        appendRoundedRect(cr, rect, cornerRadius_);
        setSource(cr, *backgroundColor_);
        cairo_fill(cr);
    }

    const bool clips = masksToBounds_;
    if (clips) {
        cairo_save(cr);
        appendRoundedRect(cr, rect, cornerRadius_);
        cairo_clip(cr);
    }

    if (contents_ && !contents_->isEmpty()) {
        cairo_save(cr);
        cairo_translate(cr, rect.minX(), rect.minY());
        // The image is stretched to fill the bounds, whatever its proportions.
        cairo_scale(cr, rect.width() / contents_->width(), rect.height() / contents_->height());
        cairo_surface_t* surface = contents_->makeCairoSurface();
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_surface_destroy(surface);
        cairo_restore(cr);
    }

    if (delegate_ || typeid(*this) != typeid(CALayer)) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        const CGAffineTransform device { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
        // The context maps its user space (this layer's bounds space, y down) to the device.
        if (auto context = CGContext::makeForCairo(cr, deviceWidth, deviceHeight)) {
            // The added flip maps y to deviceHeight - y: at a height of 600, device y 10 becomes
            // 590. It is concatenated last so that it acts on device coordinates, after the
            // layer's own mapping.
            context->concatenate(device.concatenating({ 1, 0, 0, -1, 0, static_cast<CGFloat>(deviceHeight) }));
            // Stored first, because drawInContext() takes no time argument.
            drawingTime_ = now;
            drawInContext(*context);
        }
    }

    // Over a copy, so that drawing code which adds or removes sublayers neither breaks the loop
    // nor destroys a layer still to be drawn.
    for (const auto& sublayer : std::vector<std::shared_ptr<CALayer>>(sublayers_))
        sublayer->render(cr, deviceWidth, deviceHeight, now, within);

    // The clip ends before the border, which therefore lies over the sublayers and is not cut by
    // the mask.
    if (clips)
        cairo_restore(cr);

    if (borderWidth_ > 0 && borderColor_.rgba()[3] > 0) {
        // cairo centres a stroke on its path. Moved in by half the width, a border of 4 has its
        // path at 2 and covers 0 to 4, inside the bounds; the radius shrinks by the same half so
        // that the outer edge keeps cornerRadius_.
        appendRoundedRect(cr, rect.insetBy(borderWidth_ / 2, borderWidth_ / 2), std::max(cornerRadius_ - borderWidth_ / 2, 0.0));
        setSource(cr, borderColor_);
        cairo_set_line_width(cr, borderWidth_);
        cairo_stroke(cr);
    }
}

// ---- changes between frames ----

namespace {

// The device pixels a rectangle of user space touches, with a margin of two pixels for what
// the drawing's filters and antialiasing spread around its edges.
PixelRect pixelBox(const CGAffineTransform& toDevice, const CGRect& rect)
{
    // The range from 10.4 to 20.6 becomes 8 to 23. A rectangle that maps to no finite box gives an
    // empty result.
    const CGRect box = toDevice.apply(rect);
    if (box.isNull() || !std::isfinite(box.minX()) || !std::isfinite(box.minY()) || !std::isfinite(box.maxX())
        || !std::isfinite(box.maxY()))
        return {};
    constexpr double margin = 2;
    constexpr double limit = 1 << 24;
    // Limited before the conversion to int; the widest possible difference, 2^25, still fits.
    const double left = std::clamp(std::floor(box.minX()) - margin, -limit, limit);
    const double top = std::clamp(std::floor(box.minY()) - margin, -limit, limit);
    const double right = std::clamp(std::ceil(box.maxX()) + margin, -limit, limit);
    const double bottom = std::clamp(std::ceil(box.maxY()) + margin, -limit, limit);
    return { static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top) };
}

// Of a transition's image only its presence is compared, not its pixels; the progress tells the
// steps of a fade apart.
bool showsTheSame(const LayerPresentation& a, const LayerPresentation& b)
{
    return a.bounds == b.bounds && a.position == b.position && a.transform == b.transform && a.opacity == b.opacity
        && a.transitionImage.has_value() == b.transitionImage.has_value() && a.transitionRect == b.transitionRect
        && a.transitionProgress == b.transitionProgress && a.contentFrame == b.contentFrame;
}

} // namespace

// Adds what this layer and its sublayers change on screen and returns the box they cover, so that
// the superlayer can unite it with its own. toDevice maps the superlayer's space to the device.
// The call also stores this frame as the base for the next, so it belongs once before each window
// frame.
PixelRect CALayer::collectDamage(const CGAffineTransform& toDevice, Clock::time_point now, DamageRegion& damage)
{
    if (!superlayer_) {
        if (auto uncovered = uncoveredPixels().find(this); uncovered != uncoveredPixels().end()) {
            for (const PixelRect& rect : uncovered->second)
                damage.add(rect);
            uncoveredPixels().erase(uncovered);
        }
    }
    PixelRect box, ownBox;
    const LayerPresentation p = presentation(now);
    // A hidden or fully transparent layer is not descended into. Its boxes stay empty, and the old
    // drawnBox_, which takes in the sublayers, clears the whole subtree from the screen.
    if (!hidden_ && p.opacity > 0) {
        // This layer's bounds space to the device, as render() maps it.
        const CGAffineTransform local
            = CGAffineTransform::makeTranslation(-p.bounds.minX() - anchorPoint_.x * p.bounds.width(),
                -p.bounds.minY() - anchorPoint_.y * p.bounds.height())
                  .concatenating(p.transform)
                  .concatenating(CGAffineTransform::makeTranslation(p.position.x, p.position.y))
                  .concatenating(toDevice);
        CGRect own = ownExtent(p);
        if (p.transitionImage && p.transitionProgress < 1)
            own = own.united(p.transitionRect);
        ownBox = pixelBox(local, own);
        box = ownBox;
        const PixelRect clip = pixelBox(local, p.bounds);
        for (const auto& sublayer : std::vector<std::shared_ptr<CALayer>>(sublayers_)) {
            const PixelRect inner = sublayer->collectDamage(local, now, damage);
            // What the mask cuts off is not counted as covered by this layer.
            box = box.united(masksToBounds_ ? inner.intersection(clip) : inner);
        }
        toDevice_ = local;
    }
    const bool visible = !box.isEmpty();
    bool animated = false, contentOnly = false;
    if (!animations_.empty()) {
        // Without a stored presentation this is the first frame with an animation, and it counts
        // as a change.
        animated = !lastPresentation_ || !showsTheSame(*lastPresentation_, p);
        // Only the content frame moved (a vector animation's playback): the delegate may
        // know which of its pixels changed.
        if (animated && lastPresentation_) {
            LayerPresentation before = *lastPresentation_;
            before.contentFrame = p.contentFrame;
            contentOnly = showsTheSame(before, p);
        }
        lastPresentation_ = p;
    } else {
        // The last frame of an animation is not lost by this: removing one calls invalidate(),
        // which sets changedSinceFrame_.
        lastPresentation_.reset();
    }
    // A box that grew or shrank only because a sublayer moved changes nothing of this
    // layer's own drawing: the sublayer has added what it covered and covers.
    const bool redrawnWhole = changedSinceFrame_ || !(ownBox == drawnOwnBox_) || (animated && !contentOnly);
    bool contentTold = false;
    if (visible && delegate_)
        contentTold = delegate_->collectContentDamage(*this, toDevice_, now, redrawnWhole, damage);
    // A turned or moved bitmap that stays the same changes only near its ink.
    std::vector<PixelRect> ink;
    // Has to come after toDevice_ is set and before changedSinceFrame_ is cleared, as
    // showsRasterUnchanged() reads both.
    const bool inkOnly = visible && showsRasterUnchanged(p, now);
    if (inkOnly)
        ink = inkedDevicePixels(rasterToDevice());
    if (redrawnWhole || (animated && !contentTold)) {
        // Both sets are needed: the old ink has to be cleared and the new ink drawn. Without a
        // record of the old ink, the full boxes take their place.
        if (inkOnly && drawnInk_) {
            for (const PixelRect& rect : *drawnInk_)
                damage.add(rect);
            for (const PixelRect& rect : ink)
                damage.add(rect);
        } else {
            damage.add(drawnBox_);
            damage.add(box);
        }
    }
    changedSinceFrame_ = false;
    // render() reads drawnBox_ in this same frame, and the next collectDamage() compares against
    // both boxes.
    drawnBox_ = box;
    drawnOwnBox_ = ownBox;
    if (inkOnly)
        drawnInk_ = std::move(ink);
    else
        drawnInk_.reset();
    return box;
}

// Foretells whether renderRasterized() will reuse its bitmap, so its tests for scale, extent and
// animations must match the ones there. If this said yes while the layer was drawn anew, changes
// outside the ink would not reach the screen.
bool CALayer::showsRasterUnchanged(const LayerPresentation& p, Clock::time_point now) const
{
    if (!shouldRasterize_ || !raster_.isValid || !raster_.surface || changedSinceFrame_ || p.transitionImage
        || subtreeHasAnimations())
        return false;
    const double scale = std::max(std::hypot(toDevice_.a, toDevice_.b), std::hypot(toDevice_.c, toDevice_.d));
    const auto painted = paintedExtent(p, now);
    return sameScale(scale, raster_.scale) && painted && *painted == raster_.extent;
}

// ---- animations ----

std::vector<CALayer::RunningAnimation>::iterator CALayer::findAnimation(const std::string& key)
{
    // An empty key matches nothing, so animations without a key do not replace one another and
    // cannot be removed by key.
    if (key.empty())
        return animations_.end();
    return std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.key == key; });
}

void CALayer::addAnimation(std::shared_ptr<CAAnimation> animation, const std::string& key, Clock::time_point begin)
{
    if (!animation)
        return;
    if (auto it = findAnimation(key); it != animations_.end()) {
        // Kept in a copy, because the erase destroys the entry that holds it.
        auto replaced = it->animation;
        animations_.erase(it);
        runCompletion(replaced, false);
    }
    // Called while the list does not yet contain the animation, so presentation() still gives the
    // values from before it.
    animation->willBeAdded(*this, begin);
    if (const auto end = animation->endTime(begin)) {
        // Held weakly, so that a pending timer does not keep a removed layer alive. A timer whose
        // animation was replaced does no harm: finishOwnAnimations() tests each animation by its
        // own times. An animation without an end gets no timer.
        std::weak_ptr<CALayer> weak = weak_from_this();
        RunLoop::main().asyncAt(*end, [weak] {
            if (auto layer = weak.lock())
                layer->finishOwnAnimations(RunLoop::main().now());
        });
    }
    animations_.push_back({ key, std::move(animation), begin });
    invalidate();
}

void CALayer::removeAnimation(const std::string& key)
{
    if (auto it = findAnimation(key); it != animations_.end()) {
        auto removed = it->animation;
        animations_.erase(it);
        runCompletion(removed, false);
        invalidate();
    }
}

void CALayer::removeAllAnimations()
{
    // The list is emptied before any completion is queued; the clear() makes sure of that, as a
    // moved-from vector has no guaranteed content.
    auto removed = std::move(animations_);
    animations_.clear();
    for (auto& running : removed)
        runCompletion(running.animation, false);
    if (!removed.empty())
        invalidate();
}

std::shared_ptr<CAAnimation> CALayer::animation(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a.key == key; });
    return it == animations_.end() ? nullptr : it->animation;
}

std::vector<std::string> CALayer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& running : animations_) {
        if (!running.key.empty())
            keys.push_back(running.key);
    }
    return keys;
}

LayerPresentation CALayer::modelPresentation() const
{
    LayerPresentation p;
    p.bounds = bounds_;
    p.position = position_;
    p.transform = transform_;
    p.opacity = opacity_;
    return p;
}

// Animations are applied in the order they were added, each on the result of the ones before.
// Where two set the same value, the later one can override the earlier.
LayerPresentation CALayer::presentation(Clock::time_point now) const
{
    LayerPresentation p = modelPresentation();
    for (const auto& running : animations_)
        running.animation->apply(p, running.begin, now);
    return p;
}

bool CALayer::finishAnimations(Clock::time_point now)
{
    bool running = finishOwnAnimations(now);
    for (const auto& sublayer : std::vector<std::shared_ptr<CALayer>>(sublayers_))
        running = sublayer->finishAnimations(now) || running;
    return running;
}

// Removes the animations that have ended by now and returns whether others are left. The index
// advances only past those that stay, since an erase moves the next one into the same place.
bool CALayer::finishOwnAnimations(Clock::time_point now)
{
    bool running = false;
    for (std::size_t i = 0; i < animations_.size();) {
        if (animations_[i].animation->isFinished(animations_[i].begin, now)) {
            auto done = animations_[i].animation;
            animations_.erase(animations_.begin() + static_cast<std::ptrdiff_t>(i));
            runCompletion(done, true);
            invalidate();
        } else {
            running = true;
            ++i;
        }
    }
    return running;
}

} // namespace platform
