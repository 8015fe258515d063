#pragma once

// The layer tree: what is drawn. Every view owns one layer; a layer may also hold extra
// sublayers of its own (a hosted shape, a gradient). Geometry is the platform's: a layer
// has bounds (its own coordinate space), a position in its superlayer's space, an anchor
// point (unit coordinates of the bounds that sit at the position) and an affine transform
// about the anchor. The frame is derived from these.
//
// Layers own their sublayers; the superlayer link is a plain pointer the parent clears.
// Main thread only.

#include "platform/graphics/CGAffineTransform.hpp"
#include "platform/graphics/CGColor.hpp"
#include "platform/graphics/CGImage.hpp"
#include "platform/ui/animation/CAAnimation.hpp"
#include "platform/ui/core/DamageRegion.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace platform {

class CGContext;
class CALayer;

// Draws a layer's own content (a view draws itself through this).
class CALayerDelegate {
public:
    virtual ~CALayerDelegate() = default;
    virtual void drawLayer(CALayer& layer, CGContext& context) = 0;
    // For a window that draws only what changed: asked once a frame while the layer shows,
    // as the window collects the changes. `whole` says the layer is drawn again whole
    // anyway (it moved, changed or was just shown). Otherwise a delegate that can tell what
    // of its drawing changed since the last frame (a vector animation's new frame) adds
    // those device pixels to `damage` and returns true; false (the default) has the whole
    // layer drawn again. `boundsToDevice` maps the layer's bounds space (y down) to device
    // pixels; `now` is the time of the frame, the one its drawing will show.
    virtual bool collectContentDamage(CALayer& layer, const CGAffineTransform& boundsToDevice, Clock::time_point now,
        bool whole, DamageRegion& damage);
    // Where the delegate's drawing may reach beyond the layer's bounds (an image in
    // aspect-fill or centred larger than its view), in the bounds space: a rectangle that
    // holds that drawing, or the null rectangle (the default) when it stays inside. A window
    // that draws only what changed clears and draws again all of that area, and a layer
    // drawn into a bitmap or a group keeps all of it.
    virtual CGRect drawingExtent(const CALayer& layer) const;
};

class CALayer : public std::enable_shared_from_this<CALayer> {
public:
    // ---- creation ----
    static std::shared_ptr<CALayer> create() { return std::shared_ptr<CALayer>(new CALayer()); }
    virtual ~CALayer();
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    // ---- hierarchy ----
    CALayer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<CALayer> layer);
    void insertSublayer(std::shared_ptr<CALayer> layer, std::size_t index);
    void insertSublayer(std::shared_ptr<CALayer> layer, const CALayer* below);
    void removeFromSuperlayer();

    // ---- geometry ----
    CGRect bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds);
    CGPoint position() const { return position_; }
    void setPosition(const CGPoint& position);
    CGPoint anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const CGPoint& anchorPoint);
    CGAffineTransform affineTransform() const { return transform_; }
    void setAffineTransform(const CGAffineTransform& transform);
    // The bounding box of the transformed bounds in the superlayer's space. Setting it
    // places the layer as if its transform were the identity.
    CGRect frame() const;
    void setFrame(const CGRect& frame);

    // Point conversion between this layer's space and another layer's of the same tree
    // (null: the root's space).
    CGPoint convertPointTo(CGPoint point, const CALayer* layer) const;
    CGPoint convertPointFrom(CGPoint point, const CALayer* layer) const;
    // This layer's space to its superlayer's, and back.
    CGPoint pointToSuperlayer(CGPoint point) const;
    CGPoint pointFromSuperlayer(CGPoint point) const;

    // ---- appearance ----
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    const std::optional<CGColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<CGColor> color);
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width);
    const CGColor& borderColor() const { return borderColor_; }
    void setBorderColor(const CGColor& color);
    // Shadow colour defaults to opaque black, opacity 0, offset (0, −3), radius 3.
    const CGColor& shadowColor() const { return shadowColor_; }
    void setShadowColor(const CGColor& color);
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity);
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset);
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius);
    const std::optional<CGImage>& contents() const { return contents_; }
    // The image is stretched over the bounds (views that fit images place a sublayer).
    void setContents(std::optional<CGImage> image);

    // ---- drawing ----
    // When set, the layer and its sublayers are drawn once into a bitmap at the scale they
    // are shown at, and later frames paint that bitmap until something in the subtree
    // changes (any change that marks the window for redrawing) or a sublayer animates.
    // For layers whose drawing is costly and rarely changes (a finished sketch), or whose
    // drawing turns or moves while it stays the same (a wreath of doodles turning): a
    // turned bitmap is painted, and redrawn in the window, only where it has ink.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize);
    // Whether the bitmap of a rasterized layer is kept now.
    bool holdsRaster() const { return raster_.surface != nullptr; }
    // Frees that bitmap; the next frame that shows the layer draws it again. For layers out
    // of every window, which may not be shown again for a long time.
    void dropRaster();
    void setDelegate(CALayerDelegate* delegate) { delegate_ = delegate; }
    CALayerDelegate* delegate() const { return delegate_; }
    // Marks the layer (and the window that shows it) for redrawing.
    void setNeedsDisplay();
    // While the layer draws its own content (drawInContext, the delegate's drawLayer): the
    // time of the frame being drawn, at which its animations are shown. Content that
    // follows the clock (a vector animation) draws what it shows at this time, so that one
    // frame shows one moment however long its drawing takes.
    Clock::time_point drawingTime() const { return drawingTime_; }

    // Draws the layer and its sublayers into a Cairo context whose matrix maps the
    // superlayer's space to the device (y down). `now` is the time for animations. With
    // `within`, the layers whose box (as collectDamage() found it for this frame) lies
    // outside the region are left out: the caller has clipped the context to it.
    void render(cairo_t* cairo, int deviceWidth, int deviceHeight, Clock::time_point now,
        const DamageRegion* within = nullptr);

    // What changed since the last frame, for a window that draws only that. `toDevice`
    // maps the superlayer's space to device pixels. Every layer of the subtree that changed
    // since it was last asked (its content or place, or what its animations show) adds the
    // device pixels it covered then and covers now to `damage`. Returns the pixels the subtree
    // covers now (empty when hidden).
    PixelRect collectDamage(const CGAffineTransform& toDevice, Clock::time_point now, DamageRegion& damage);

    // Draws the layer's content (not its own transform and opacity) in its bounds space into
    // a new image at the given scale, as it looks at `now`. A hidden layer gives a clear
    // image.
    std::optional<CGImage> renderContentImage(double scale, Clock::time_point now);

    // ---- animations ----
    // Adds the animation under the key (replacing, and ending unfinished, one already
    // there); an empty key (the platform's nil) replaces nothing and is not listed in
    // animationKeys(). `begin` is the time it counts from, normally the loop's now. The
    // animation ends by the loop's clock: at its end time the layer removes it and its
    // completion is queued, whether or not anything is drawn.
    void addAnimation(std::shared_ptr<CAAnimation> animation, const std::string& key, Clock::time_point begin);
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    std::shared_ptr<CAAnimation> animation(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !animations_.empty(); }
    // The model values alone, as a presentation.
    LayerPresentation modelPresentation() const;
    // The presentation at `now`: the model values with the animations applied.
    LayerPresentation presentation(Clock::time_point now) const;
    // Ends the animations that are done at `now` (their completions run) in this layer and
    // every sublayer. Returns whether any animation is still running.
    bool finishAnimations(Clock::time_point now);

    // Told before an animatable property of a layer changes: key paths "bounds",
    // "position", "transform" and "opacity", only when the value really changes. View
    // animations install one while their block runs, to learn what the block changes.
    class ChangeObserver {
    public:
        virtual ~ChangeObserver() = default;
        virtual void layerWillChange(CALayer& layer, const char* keyPath) = 0;
    };
    // Installs the observer (null: none) and returns the one it replaces. Main thread.
    static ChangeObserver* setChangeObserver(ChangeObserver* observer);

    // Called whenever something visible changes; the root layer's owner (the window)
    // installs it to schedule a redraw.
    void setInvalidationHandler(std::function<void()> handler) { invalidationHandler_ = std::move(handler); }

protected:
    CALayer();
    // Draws the layer's own content in its bounds space (after the background and before
    // the sublayers). The default asks the delegate.
    virtual void drawInContext(CGContext& context);
    void invalidate();
    // The same for a change of where the layer lies (its position or transform), which
    // leaves its own bitmap valid.
    void invalidatePlacement();

private:
    struct RunningAnimation {
        std::string key;
        std::shared_ptr<CAAnimation> animation;
        Clock::time_point begin;
    };

    void renderContent(cairo_t* cairo, int deviceWidth, int deviceHeight, Clock::time_point now,
        const LayerPresentation& presentation, const DamageRegion* within);
    // What the layer's own drawing covers, in its bounds space: the bounds, the shadow and
    // what the delegate draws beyond the bounds (cut at them when they mask).
    CGRect ownExtent(const LayerPresentation& presentation) const;
    // What this layer and its visible sublayers may paint on, in this layer's bounds space;
    // none when a layer in it may draw anywhere.
    std::optional<CGRect> paintedExtent(const LayerPresentation& presentation, Clock::time_point now) const;
    void renderRasterized(cairo_t* cairo, int deviceWidth, int deviceHeight, Clock::time_point now,
        const LayerPresentation& presentation, const DamageRegion* within);
    // The device pixels that the bitmap's inked cells cover under `toDevice` (which maps the
    // bitmap's own pixels to the device), each a little wider than the filter reaches.
    std::vector<PixelRect> inkedDevicePixels(const cairo_matrix_t& toDevice) const;
    // The kept bitmap's pixels to the device, as the window placed the layer at its last
    // frame.
    cairo_matrix_t rasterToDevice() const;
    // Keeps where the bitmap's ink lands when the window's frame draws it under
    // `drawnToDevice`, so that the first frame that moves or turns it redraws near that ink
    // alone.
    void rememberInkShown(const cairo_matrix_t& drawnToDevice);
    // Whether the layer is drawn from its kept bitmap as it was, wherever it is placed.
    bool showsRasterUnchanged(const LayerPresentation& presentation, Clock::time_point now) const;
    bool subtreeHasAnimations() const;
    void detachFromSuperlayer();
    std::vector<RunningAnimation>::iterator findAnimation(const std::string& key);
    // Ends this layer's own finished animations; returns whether any still runs.
    bool finishOwnAnimations(Clock::time_point now);
    void willChange(const char* keyPath);

    CALayer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<CALayer>> sublayers_;
    CGRect bounds_;
    CGPoint position_;
    CGPoint anchorPoint_ { 0.5, 0.5 };
    CGAffineTransform transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    std::optional<CGColor> backgroundColor_;
    CGFloat cornerRadius_ = 0;
    CGFloat borderWidth_ = 0;
    CGColor borderColor_ = CGColor::gray(0, 1);
    CGColor shadowColor_ = CGColor::gray(0, 1);
    double shadowOpacity_ = 0;
    CGSize shadowOffset_ { 0, -3 };
    CGFloat shadowRadius_ = 3;
    std::optional<CGImage> contents_;
    CALayerDelegate* delegate_ = nullptr;
    std::vector<RunningAnimation> animations_;
    bool shouldRasterize_ = false;
    // The bitmap of a rasterized layer, the area of the bounds space it covers and the
    // scale it was drawn at; stale once something in the subtree changed.
    struct Raster {
        cairo_surface_t* surface = nullptr;
        CGRect extent;
        double scale = 0;
        bool isValid = false;
        // The bitmap's cells that hold any ink, in its pixels, side by side ones joined.
        std::vector<PixelRect> inked;
    };
    Raster raster_;
    // For the window's partial redraw: whether the layer changed since collectDamage() last
    // saw it, and the device pixels its subtree covered then.
    bool changedSinceFrame_ = true;
    PixelRect drawnBox_;
    // The device pixels of the layer's own drawing alone (without its sublayers) then.
    PixelRect drawnOwnBox_;
    // For a rasterized layer: the device pixels its bitmap's ink covered at the last frame,
    // when the window was told only those or drew it from the bitmap (empty otherwise).
    std::optional<std::vector<PixelRect>> drawnInk_;
    // This layer's bounds space to device pixels at the last frame.
    CGAffineTransform toDevice_;
    // While the layer animates: its presentation at the last frame, so that a frame in
    // which its animations changed nothing (a pulse at rest) draws nothing again.
    std::optional<LayerPresentation> lastPresentation_;
    Clock::time_point drawingTime_ {};
    std::function<void()> invalidationHandler_;
};

} // namespace platform
