#pragma once

// A view that plays a vector animation: a Lottie JSON file drawn by rlottie. The frame
// shown follows the main loop's clock while the animation plays, so tests move it with
// the virtual clock; the view keeps the window drawing while it plays. A view without an
// animation (its file missing or unreadable) is empty: it draws nothing and plays
// nothing, and the game goes on without it. Main thread only.

#include "platform/foundation/Bundle.hpp"
#include "platform/ui/core/UIView.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rlottie {
class Animation;
}

namespace platform {

class AnimationView : public UIView {
public:
    enum class LoopMode { playOnce, loop };

    // ---- creation ----
    // An empty view.
    static std::shared_ptr<AnimationView> create(const CGRect& frame = CGRect::zero());
    // The animation in the file (through rlottie's shared cache of loaded animations). A
    // missing or unreadable file gives an empty view and one problem report
    // (platform::reportProblem) naming the file.
    static std::shared_ptr<AnimationView> create(const std::filesystem::path& file);
    // The animation file with this name (extension included, "confetti_animation.json")
    // in the bundle's resources (at the top, or in the given subfolder); an empty view, and
    // one problem report naming it, when there is none.
    static std::shared_ptr<AnimationView> named(const std::string& name, const Bundle& bundle = Bundle::main(),
        const std::string& subdirectory = "");
    ~AnimationView() override;

    // ---- animation ----
    bool hasAnimation() const { return timeline_.has_value(); }
    // Seconds of one run; 0 for an empty view.
    double animationDuration() const;
    // The animation's own size in points; zero for an empty view.
    CGSize animationSize() const;
    LoopMode loopMode() const { return loopMode_; }
    // Takes effect at the next play().
    void setLoopMode(LoopMode mode) { loopMode_ = mode; }

    // Plays from the first frame, once (then rests on the last frame) or over and over.
    // The completion is queued on the main loop: true when a single run reaches its end;
    // false when the run is stopped or replaced by another play(), and at once for an
    // empty view.
    void play(std::function<void(bool finished)> completion = nullptr);
    // Stops and goes back to the first frame; a running play completes with false.
    void stop();
    bool isAnimationPlaying() const { return playing_; }
    // Where the animation is, 0...1: 0 before playing and after stop(), 1 after a single
    // run has finished.
    double currentProgress() const;

    // ---- layout ----
    // The animation's own size; none for an empty view.
    CGSize intrinsicContentSize() const override;

    // ---- drawing ----
    // Draws the frame shown at the time the layer is drawn for (CALayer::drawingTime(), the
    // one the window collected its changes at), placed by the content mode: scale-to-fill
    // stretches it over the bounds, aspect-fit fits it inside, aspect-fill covers the bounds
    // (and may reach beyond them), every other mode centres it at its own size.
    void draw(CGContext& context, const CGRect& rect) override;
    // Where the frame lies, which may reach beyond the bounds (aspect-fill, centred).
    CGRect drawingExtent(const CALayer& layer) const override;
    // Bytes of the last frame kept for drawing it again; a view out of every window keeps
    // none (a screen covered by another one draws its frame afresh when it comes back).
    std::size_t keptFrameBytes() const
    {
        return (frame_.pixels.capacity() + previousFrame_.pixels.capacity()) * sizeof(std::uint32_t);
    }
    // Whether the loaded animation is held: its drawing state, a megabyte or so for a
    // full-window one, is let go out of every window and loaded again (from rlottie's
    // cache of parsed files) when the view next draws.
    bool holdsLoadedAnimation() const { return animation_ != nullptr; }

protected:
    void didMoveToWindow() override;
    // A new frame changes only where its pixels differ from the frame shown before: the
    // two are compared in squares of 32 pixels, and those that differ are redrawn.
    bool collectContentDamage(CALayer& layer, const CGAffineTransform& boundsToDevice, Clock::time_point now, bool whole,
        DamageRegion& damage) override;

    friend class UIView;
    AnimationView();

private:
    void didEndRun(std::uint64_t run, bool finished);
    CGRect animationRect() const;
    // The frame shown at that time of the main loop's clock.
    std::size_t frameShownAt(Clock::time_point time) const;
    // Renders the frame into `frame_` at that size, unless it holds it already; false when
    // the animation cannot be loaded again.
    bool renderFrame(std::size_t frame, int width, int height);
    // Where and how large the frame is drawn in device pixels under an upright map from the
    // bounds space; none when the map turns, mirrors or the frame is too large.
    std::optional<PixelRect> uprightFrameRect(const CGAffineTransform& boundsToDevice) const;

    // The animation loaded, or none: either an empty view or one out of every window.
    bool loadAnimation();

    // What the view plays, known from the first load on; it stays while the loaded
    // animation is let go.
    struct Timeline {
        std::size_t totalFrames = 0;
        double frameRate = 0;
        CGSize size;
    };
    std::filesystem::path file_;
    std::optional<Timeline> timeline_;
    std::unique_ptr<rlottie::Animation> animation_;
    LoopMode loopMode_ = LoopMode::playOnce;
    bool playing_ = false;
    bool runLoops_ = false;
    bool finished_ = false;
    Clock::time_point playStart_ {};
    std::uint64_t run_ = 0;
    // A frame rendered at a pixel size, kept while the frame and the size stay the same;
    // the buffer is reused for the next frame of the same size.
    struct RenderedFrame {
        std::vector<std::uint32_t> pixels;
        std::optional<std::size_t> index;
        int width = 0;
        int height = 0;
        bool holds(std::size_t frame, int w, int h) const { return index == frame && width == w && height == h; }
    };
    // The last frame drawn, and the one before while the window compares frames.
    RenderedFrame frame_;
    RenderedFrame previousFrame_;
    // Which frame the window showed where, as it collected the changes of its last frame.
    struct Shown {
        std::size_t frame = 0;
        PixelRect rect;
    };
    std::optional<Shown> shown_;
};

} // namespace platform
