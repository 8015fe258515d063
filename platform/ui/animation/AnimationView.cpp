#include "platform/ui/animation/AnimationView.hpp"

#include "platform/foundation/ProblemReport.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/ui/core/CellRuns.hpp"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <rlottie.h>

namespace platform {

namespace {

// The frame shown `elapsed` seconds into playing: a single run rests on its last frame.
std::size_t frameAt(double elapsed, double duration, std::size_t total, bool loops)
{
    if (total == 0)
        return 0;
    double progress = 0;
    if (duration > 0 && elapsed >= 0)
        progress = loops ? std::fmod(elapsed, duration) / duration : std::min(elapsed / duration, 1.0);
    const double position = std::floor(progress * static_cast<double>(total));
    return std::min(static_cast<std::size_t>(std::max(position, 0.0)), total - 1);
}

// The layer animation that stands for a run: it keeps the window drawing while the
// animation plays and tells the view when the run ends. It changes no layer value, but
// names the frame shown, so that the window draws the view again when the frame changes.
class PlaybackRun final : public CAAnimation {
public:
    std::size_t totalFrames = 0;
    bool loops = false;

    void apply(LayerPresentation& presentation, Clock::time_point added, Clock::time_point now) const override
    {
        const double elapsed = std::chrono::duration<double>(now - added).count();
        presentation.contentFrame = frameAt(elapsed, duration, totalFrames, loops) + 1;
    }

protected:
    void applyProgress(LayerPresentation&, double) const override { }
};

const std::string playbackKey = "vectorAnimationPlayback";

// The largest side of a rendered frame, in pixels.
constexpr double maximumPixels = 4096;

void reportEmpty(const std::string& what, const std::source_location& location = std::source_location::current())
{
    reportProblem("AnimationView: the view stays empty", what, location);
}

} // namespace

AnimationView::AnimationView() = default;
AnimationView::~AnimationView() = default;

std::shared_ptr<AnimationView> AnimationView::create(const CGRect& frame) { return make<AnimationView>(frame); }

std::shared_ptr<AnimationView> AnimationView::create(const std::filesystem::path& file)
{
    auto view = create();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        reportEmpty("no animation file at \"" + file.string() + "\"");
        return view;
    }
    view->file_ = file;
    if (!view->loadAnimation())
        return view;
    const CGSize size = view->animationSize();
    view->setFrame(CGRect::fromXYWH(0, 0, size.width, size.height));
    return view;
}

std::shared_ptr<AnimationView> AnimationView::named(const std::string& name, const Bundle& bundle,
    const std::string& subdirectory)
{
    if (auto path = bundle.path(name, "", subdirectory))
        return create(*path);
    reportEmpty("no animation named \"" + name + "\" in the resources");
    return create();
}

bool AnimationView::loadAnimation()
{
    if (animation_)
        return true;
    if (file_.empty())
        return false;
    auto animation = rlottie::Animation::loadFromFile(file_.string());
    if (!animation || animation->totalFrame() == 0 || !(animation->frameRate() > 0)) {
        reportEmpty("\"" + file_.string() + "\" is not a readable animation");
        // A file that went bad after the first load leaves the view empty from now on.
        file_.clear();
        timeline_.reset();
        return false;
    }
    std::size_t width = 0, height = 0;
    animation->size(width, height);
    timeline_ = Timeline { animation->totalFrame(), animation->frameRate(),
        { static_cast<CGFloat>(width), static_cast<CGFloat>(height) } };
    animation_ = std::move(animation);
    return true;
}

// ---- animation ----

double AnimationView::animationDuration() const
{
    return timeline_ ? static_cast<double>(timeline_->totalFrames) / timeline_->frameRate : 0;
}

CGSize AnimationView::animationSize() const
{
    return timeline_ ? timeline_->size : CGSize {};
}

void AnimationView::play(std::function<void(bool finished)> completion)
{
    if (!timeline_) {
        if (completion)
            RunLoop::main().async([completion = std::move(completion)] { completion(false); });
        return;
    }
    const std::uint64_t run = ++run_;
    playing_ = true;
    runLoops_ = loopMode_ == LoopMode::loop;
    finished_ = false;
    playStart_ = RunLoop::main().now();
    auto playback = std::make_shared<PlaybackRun>();
    playback->duration = animationDuration();
    playback->totalFrames = timeline_->totalFrames;
    playback->loops = runLoops_;
    playback->repeatCount = runLoops_ ? std::numeric_limits<double>::infinity() : 1;
    std::weak_ptr<UIView> weak = weakFromThis();
    playback->completion = [weak, run, completion = std::move(completion)](bool finished) {
        if (auto view = std::static_pointer_cast<AnimationView>(weak.lock()))
            view->didEndRun(run, finished);
        if (completion)
            completion(finished);
    };
    // Replacing a running playback ends it with false.
    layer().addAnimation(playback, playbackKey, playStart_);
}

void AnimationView::stop()
{
    ++run_;
    playing_ = false;
    finished_ = false;
    layer().removeAnimation(playbackKey);
    // Frames are compared only while playing.
    previousFrame_ = {};
    setNeedsDisplay();
}

void AnimationView::didEndRun(std::uint64_t run, bool finished)
{
    if (run != run_)
        return; // a later play() or stop() has taken over
    playing_ = false;
    finished_ = finished;
    previousFrame_ = {};
    setNeedsDisplay();
}

double AnimationView::currentProgress() const
{
    if (finished_)
        return 1;
    if (!playing_)
        return 0;
    const double duration = animationDuration();
    const double elapsed = std::chrono::duration<double>(RunLoop::main().now() - playStart_).count();
    if (!(duration > 0) || elapsed < 0)
        return 0;
    if (runLoops_)
        return std::fmod(elapsed, duration) / duration;
    return std::min(elapsed / duration, 1.0);
}

std::size_t AnimationView::frameShownAt(Clock::time_point time) const
{
    const std::size_t total = timeline_->totalFrames;
    if (finished_)
        return total - 1;
    if (!playing_)
        return 0;
    // As the playback names it to the window (PlaybackRun), so both agree on the frame.
    const double elapsed = std::chrono::duration<double>(time - playStart_).count();
    return frameAt(elapsed, animationDuration(), total, runLoops_);
}

// ---- layout ----

CGSize AnimationView::intrinsicContentSize() const
{
    if (!timeline_)
        return { noIntrinsicMetric, noIntrinsicMetric };
    return animationSize();
}

// ---- drawing ----

CGRect AnimationView::animationRect() const
{
    const CGRect box = bounds();
    const CGSize size = animationSize();
    if (contentMode() == UIViewContentMode::scaleToFill || size.width <= 0 || size.height <= 0)
        return box;
    double scale = 1;
    if (contentMode() == UIViewContentMode::scaleAspectFit)
        scale = std::min(box.width() / size.width, box.height() / size.height);
    else if (contentMode() == UIViewContentMode::scaleAspectFill)
        scale = std::max(box.width() / size.width, box.height() / size.height);
    const double width = size.width * scale, height = size.height * scale;
    return CGRect::fromXYWH(box.midX() - width / 2, box.midY() - height / 2, width, height);
}

std::optional<PixelRect> AnimationView::uprightFrameRect(const CGAffineTransform& m) const
{
    const CGRect target = animationRect();
    if (!(m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) || target.isEmpty())
        return std::nullopt;
    const double left = std::round(m.tx + m.a * target.minX());
    const double top = std::round(m.ty + m.d * target.minY());
    const double right = std::round(m.tx + m.a * target.maxX());
    const double bottom = std::round(m.ty + m.d * target.maxY());
    if (!(right - left >= 1 && bottom - top >= 1 && right - left <= maximumPixels && bottom - top <= maximumPixels)
        || !(std::abs(left) < 1 << 24 && std::abs(top) < 1 << 24))
        return std::nullopt;
    return PixelRect { static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
        static_cast<int>(bottom - top) };
}

void AnimationView::draw(CGContext& context, const CGRect& rect)
{
    UIView::draw(context, rect);
    if (!timeline_)
        return;
    const CGRect target = animationRect();
    if (target.isEmpty())
        return;
    // The frame of the window's frame, not of the moment this view's turn comes: the
    // changes were collected for it.
    const std::size_t frame = frameShownAt(layer().drawingTime());
    context.drawWithCairo([&](cairo_t* cr) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // Upright and unrotated (as a view on screen normally is): the frame is drawn at the
        // device pixels the target covers and copied one to one, with no resampling.
        const auto upright = uprightFrameRect({ m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 });
        int width = 0, height = 0;
        if (upright) {
            width = upright->width;
            height = upright->height;
        } else {
            // Otherwise at the pixel density the context draws at, resampled onto the target.
            const double density = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
            const double scale = std::min(density, maximumPixels / std::max(target.width(), target.height()));
            width = std::max(1, static_cast<int>(std::ceil(target.width() * scale)));
            height = std::max(1, static_cast<int>(std::ceil(target.height() * scale)));
        }
        if (!renderFrame(frame, width, height))
            return;
        cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(frame_.pixels.data()),
            CAIRO_FORMAT_ARGB32, width, height, width * 4);
        if (upright) {
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, image, upright->x, upright->y);
        } else {
            cairo_translate(cr, target.minX(), target.minY());
            cairo_scale(cr, target.width() / width, target.height() / height);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        }
        cairo_paint(cr);
        cairo_surface_destroy(image);
    });
}

CGRect AnimationView::drawingExtent(const CALayer&) const { return timeline_ ? animationRect() : CGRect::null(); }

bool AnimationView::collectContentDamage(CALayer&, const CGAffineTransform& boundsToDevice, Clock::time_point time,
    bool whole, DamageRegion& damage)
{
    if (!timeline_)
        return false;
    const auto rect = uprightFrameRect(boundsToDevice);
    const std::size_t frame = frameShownAt(time);
    const std::optional<Shown> before = std::exchange(shown_, rect ? std::optional<Shown>(Shown { frame, *rect }) : std::nullopt);
    if (!rect || whole || !before || !(before->rect == *rect))
        return false;
    if (before->frame == frame)
        return true; // the same frame in the same place: nothing to draw again
    // The frame shown before (kept from its drawing, unless a snapshot drew another since)
    // goes aside, and the new one is rendered in its place.
    const int width = rect->width, height = rect->height;
    if (!renderFrame(before->frame, width, height))
        return false;
    std::swap(frame_, previousFrame_);
    if (!renderFrame(frame, width, height))
        return false;

    constexpr int cellSide = 32;
    const std::uint32_t* now = frame_.pixels.data();
    const std::uint32_t* then = previousFrame_.pixels.data();
    const int columns = (width + cellSide - 1) / cellSide;
    std::vector<bool> changed(static_cast<std::size_t>(columns));
    for (int top = 0; top < height; top += cellSide) {
        const int bottom = std::min(height, top + cellSide);
        std::fill(changed.begin(), changed.end(), false);
        for (int column = 0; column < columns; ++column) {
            const int left = column * cellSide;
            const std::size_t bytes = static_cast<std::size_t>(std::min(width - left, cellSide)) * sizeof(std::uint32_t);
            for (int y = top; y < bottom && !changed[static_cast<std::size_t>(column)]; ++y) {
                const std::size_t offset = static_cast<std::size_t>(y) * width + left;
                changed[static_cast<std::size_t>(column)] = std::memcmp(now + offset, then + offset, bytes) != 0;
            }
        }
        // Changed cells side by side go in as one rectangle; the region joins rows.
        for (const PixelRect& run : markedCellRuns(changed, cellSide, width, top, bottom))
            damage.add({ rect->x + run.x, rect->y + run.y, run.width, run.height });
    }
    return true;
}

void AnimationView::didMoveToWindow()
{
    UIView::didMoveToWindow();
    if (window())
        return;
    // A whole frame can be a megabyte or more, and so can the loaded animation's drawing
    // state, and every level left on the navigation stack has its fireworks view.
    animation_.reset();
    frame_ = {};
    previousFrame_ = {};
    shown_.reset();
}

bool AnimationView::renderFrame(std::size_t frame, int width, int height)
{
    if (frame_.holds(frame, width, height))
        return true;
    if (!loadAnimation())
        return false;
    frame_.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    rlottie::Surface surface(frame_.pixels.data(), static_cast<std::size_t>(width), static_cast<std::size_t>(height),
        static_cast<std::size_t>(width) * 4);
    animation_->renderSync(frame, surface, contentMode() != UIViewContentMode::scaleToFill);
    frame_.index = frame;
    frame_.width = width;
    frame_.height = height;
    return true;
}

} // namespace platform
