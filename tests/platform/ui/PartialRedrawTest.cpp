// A window drawn frame after frame into the same pixels redraws only what changed. Every
// frame drawn that way must equal the whole window drawn afresh, pixel for pixel: a layer
// left out of the redrawn area would leave stale pixels behind.

#include "platform/graphics/CGContext.hpp"
#include "platform/ui/animation/AnimationView.hpp"
#include "platform/ui/animation/CABasicAnimation.hpp"
#include "platform/ui/app/WindowSurface.hpp"
#include "platform/ui/controls/UILabel.hpp"
#include "tests/support/HeadlessUI.hpp"
#include "tests/support/Snapshots.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

// Paints a diagonal gradient over its bounds, so that a misplaced pixel shows.
class GradientView : public UIView {
public:
    static std::shared_ptr<GradientView> create(const CGRect& frame) { return make<GradientView>(frame); }
    void draw(CGContext& context, const CGRect& rect) override
    {
        for (int step = 0; step < 8; ++step) {
            context.setFillColor(CGColor::rgb(step / 8.0, 0.3, 1 - step / 8.0));
            context.fill(CGRect::fromXYWH(rect.minX() + rect.width() * step / 8, rect.minY(), rect.width() / 8, rect.height()));
        }
    }
};

// A screen of a few overlapping views of each kind the redraw must follow.
struct Stage {
    std::shared_ptr<GradientView> backdrop = GradientView::create(CGRect::fromXYWH(0, 0, 390, 844));
    std::shared_ptr<UIView> card = UIView::create(CGRect::fromXYWH(40, 120, 300, 400));
    std::shared_ptr<UIView> badge = UIView::create(CGRect::fromXYWH(60, 140, 70, 40));
    std::shared_ptr<UILabel> label = UILabel::create(CGRect::fromXYWH(60, 200, 260, 40));
    std::shared_ptr<UIView> clipper = UIView::create(CGRect::fromXYWH(60, 300, 120, 120));
    std::shared_ptr<GradientView> clipped = GradientView::create(CGRect::fromXYWH(20, 20, 80, 80));
    std::shared_ptr<UIView> elsewhere = UIView::create(CGRect::fromXYWH(200, 600, 150, 150));
    std::shared_ptr<UIView> rasterized = UIView::create(CGRect::fromXYWH(20, 560, 160, 160));
    std::shared_ptr<GradientView> inRaster = GradientView::create(CGRect::fromXYWH(10, 10, 60, 60));

    explicit Stage(UIWindow& window)
    {
        window.setBackgroundColor(UIColor::white());
        window.addSubview(backdrop);
        card->setBackgroundColor(UIColor(CGColor::rgb(1, 1, 0.9)));
        card->layer().setCornerRadius(12);
        card->layer().setShadowOpacity(0.4);
        card->layer().setShadowRadius(6);
        window.addSubview(card);
        badge->setBackgroundColor(UIColor(CGColor::rgb(0.9, 0.2, 0.1)));
        badge->layer().setBorderWidth(2);
        window.addSubview(badge);
        label->setText("Wonderful drawing");
        window.addSubview(label);
        clipper->setClipsToBounds(true);
        clipper->setBackgroundColor(UIColor(CGColor::rgb(0.2, 0.6, 0.2)));
        clipper->addSubview(clipped);
        window.addSubview(clipper);
        elsewhere->setBackgroundColor(UIColor(CGColor::rgb(0.1, 0.1, 0.5)));
        window.addSubview(elsewhere);
        rasterized->layer().setShouldRasterize(true);
        rasterized->addSubview(inRaster);
        window.addSubview(rasterized);
    }
};

std::shared_ptr<CABasicAnimation> transformAnimation(const CGAffineTransform& to, double duration)
{
    auto animation = CABasicAnimation::create("transform");
    animation->toValue = to;
    animation->duration = duration;
    animation->repeatCount = 1e9;
    animation->autoreverses = true;
    return animation;
}

// The fixture's bar (half the width, sliding 5 % of it every tenth of a second) playing over
// and over in the frame.
std::shared_ptr<AnimationView> playingBar(const CGRect& frame)
{
    auto bar = AnimationView::named("sliding_bar.json", Bundle(UI_TEST_FIXTURES));
    bar->setFrame(frame);
    bar->setLoopMode(AnimationView::LoopMode::loop);
    bar->play();
    return bar;
}

struct Change {
    const char* name;
    std::function<void(Stage&, UIWindow&)> apply;
    // Whether the frame after the change may redraw less than the whole window.
    bool staysSmall = false;
};

// Each change is made after a first whole frame; then frames follow a sixtieth of a second
// apart while any animation runs.
const Change changes[] = {
    // A small control pulsing, as the hint button does: only its rectangle is drawn again.
    { "pulse", [](Stage& stage, UIWindow&) {
         stage.badge->layer().addAnimation(transformAnimation(CGAffineTransform::makeScale(1.25, 1.25), 0.3), "pulse",
             RunLoop::main().now());
     },
        true },
    // Moved over other views: its old place shows what lay under it.
    { "move", [](Stage& stage, UIWindow&) { stage.badge->setCenter({ 250, 450 }); }, true },
    { "hide", [](Stage& stage, UIWindow&) { stage.card->setHidden(true); } },
    { "remove", [](Stage& stage, UIWindow&) { stage.badge->removeFromSuperview(); }, true },
    // A shorter text leaves none of the longer one behind.
    { "text", [](Stage& stage, UIWindow&) { stage.label->setText("Wow"); }, true },
    { "fade", [](Stage& stage, UIWindow&) {
         UIView::animate(0.2, [&] { stage.card->setAlpha(0.3); });
     } },
    // Taken from one superview into another: both places change.
    { "reparent", [](Stage& stage, UIWindow&) { stage.elsewhere->addSubview(stage.badge); }, true },
    // A child moving under its clipping superview's edge.
    { "clipped", [](Stage& stage, UIWindow&) {
         UIView::animate(0.2, [&] { stage.clipped->setCenter({ 110, 40 }); });
     },
        true },
    // A change inside a rasterized subtree draws its bitmap again.
    { "raster", [](Stage& stage, UIWindow&) { stage.inRaster->setCenter({ 100, 100 }); }, true },
    // A vector animation playing over the others: a new frame is drawn again where its
    // pixels changed, and its old pixels go.
    { "playback", [](Stage&, UIWindow& window) { window.addSubview(playingBar(CGRect::fromXYWH(20, 100, 200, 200))); },
        true },
    // A rasterized view with little ink turning: drawn again only near its ink.
    { "turn", [](Stage& stage, UIWindow&) {
         stage.rasterized->layer().addAnimation(transformAnimation(CGAffineTransform::makeRotation(0.6), 0.3), "turn",
             RunLoop::main().now());
     },
        true },
    // The window's own colour changes everything.
    { "window", [](Stage&, UIWindow& window) { window.setBackgroundColor(UIColor::black()); } },
};

int differingPixels(const CGImage& a, const CGImage& b)
{
    int count = 0;
    for (std::size_t index = 0; index < a.pixels().size(); ++index)
        count += a.pixels()[index] != b.pixels()[index];
    return count;
}

} // namespace

TEST(PartialRedraw, EveryFrameEqualsTheWholeWindowDrawnAfresh)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        HeadlessUI ui;
        Stage stage(ui.window());
        const int width = 780, height = 1688;
        WindowSurface kept(width, height, 2);
        kept.draw(ui.window());
        EXPECT_TRUE(kept.redrawnArea().isWhole()) << "the first frame is drawn whole";

        change.apply(stage, ui.window());
        for (int frame = 0; frame < 12; ++frame) {
            ui.advance(1.0 / 60);
            kept.draw(ui.window());
            if (frame == 0 && change.staysSmall) {
                EXPECT_LT(kept.redrawnArea().area(), width * height / 4) << "the change redrew most of the window";
            }
            WindowSurface fresh(width, height, 2);
            fresh.drawWhole(ui.window());
            const auto partial = kept.image(), whole = fresh.image();
            ASSERT_TRUE(partial && whole);
            const int differing = differingPixels(*partial, *whole);
            EXPECT_EQ(differing, 0) << "frame " << frame;
            if (differing) {
                EXPECT_TRUE(UIWindow::writePNG(*partial, snapshotPath(std::string("partial_redraw_") + change.name + ".png")));
                EXPECT_TRUE(UIWindow::writePNG(*whole, snapshotPath(std::string("whole_redraw_") + change.name + ".png")));
                break;
            }
        }
    }
}

TEST(PartialRedraw, AFrameWithoutChangesRedrawsNothing)
{
    HeadlessUI ui;
    Stage stage(ui.window());
    WindowSurface kept(780, 1688, 2);
    kept.draw(ui.window());
    ui.advance(1.0 / 60);
    kept.draw(ui.window());
    EXPECT_TRUE(kept.redrawnArea().isEmpty());
}

// What an animation redraws after its first frame: a new frame of a vector animation only
// where its pixels changed, a turning bitmap only near its ink; and the pixels they left
// show what lies under them.
TEST(PartialRedraw, AnimationsRedrawOnlyWhatTheyChange)
{
    HeadlessUI ui;
    Stage stage(ui.window());
    // 300 × 300 points: the bar covers x 20...170 at first and moves 15 points a frame.
    auto bar = playingBar(CGRect::fromXYWH(20, 100, 300, 300));
    ui.window().addSubview(bar);
    WindowSurface kept(780, 1688, 2);
    kept.draw(ui.window());
    const long long view = 600LL * 600;
    bool sawNewFrame = false;
    for (int frame = 0; frame < 30; ++frame) {
        ui.advance(1.0 / 60);
        kept.draw(ui.window());
        const long long redrawn = kept.redrawnArea().area();
        sawNewFrame = sawNewFrame || redrawn > 0;
        EXPECT_LT(redrawn, view / 3) << "frame " << frame << " redrew most of the animation";
    }
    EXPECT_TRUE(sawNewFrame);
    // Half a second on, the bar covers x 95...245: where it was is the backdrop again.
    const auto shown = kept.image();
    ASSERT_TRUE(shown);
    WindowSurface fresh(780, 1688, 2);
    fresh.drawWhole(ui.window());
    EXPECT_EQ(shown->pixel(2 * 40, 2 * 250), fresh.image()->pixel(2 * 40, 2 * 250));
    EXPECT_EQ(differingPixels(*shown, *fresh.image()), 0);

    // A 160-point square with a 60-point gradient in one corner, turning: the frames redraw
    // the corner's old and new place, far less than the square's turning box (but for the
    // first two, which draw the bitmap again and then learn where its ink lies).
    bar->removeFromSuperview();
    stage.rasterized->layer().addAnimation(transformAnimation(CGAffineTransform::makeRotation(0.6), 0.3), "turn",
        RunLoop::main().now());
    for (int frame = 0; frame < 12; ++frame) {
        ui.advance(1.0 / 60);
        kept.draw(ui.window());
        if (frame > 1) {
            EXPECT_LT(kept.redrawnArea().area(), 320LL * 320 / 2) << "frame " << frame;
        }
    }
}
