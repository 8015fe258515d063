#include "platform/ui/core/UIWindow.hpp"

#include "platform/graphics/CGContext.hpp"
#include "tests/support/Geometry.hpp"
#include "tests/support/TouchRecordingView.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <cairo.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::uint32_t red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
std::uint32_t green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
std::uint32_t blue(std::uint32_t argb) { return argb & 0xFF; }
std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }

// Fills a rectangle in its own drawing, to show custom drawing lands in bounds space.
class DrawingView : public UIView {
public:
    static std::shared_ptr<DrawingView> create(const CGRect& frame) { return make<DrawingView>(frame); }
    void draw(CGContext& context, const CGRect&) override
    {
        context.setFillColor(CGColor::rgb(0, 0, 1));
        context.fill(CGRect::fromXYWH(0, 0, 5, 5)); // top-left corner, y down
    }
};

// Strokes a round-capped line across its bounds and beyond them on the right.
class StrokingView : public UIView {
public:
    static std::shared_ptr<StrokingView> create(const CGRect& frame) { return make<StrokingView>(frame); }
    void draw(CGContext& context, const CGRect&) override
    {
        CGPath path;
        path.move({ 2, 5 });
        path.addLine({ 60, 5 });
        context.setStrokeColor(CGColor::rgb(1, 0, 0));
        context.setLineWidth(2);
        context.setLineCap(CGLineCap::round);
        context.setLineJoin(CGLineJoin::round);
        context.addPath(path);
        context.strokePath();
    }
};

} // namespace

TEST(Window, StrokesLandInTheirViewAndItsClip)
{
    // Round strokes take the renderer's fast path; plain, inside a translucent group and
    // under a clip they must ink the same pixels (scale 2: the line covers device rows 8 and
    // 9 and 10 and 11, x from 2 to 60 points).
    struct Case {
        const char* what;
        double parentAlpha;
        bool clips;
    };
    const Case cases[] = { { "plain", 1, false }, { "in a translucent group", 0.5, false }, { "clipped", 1, true } };
    for (const auto& c : cases) {
        VirtualMainLoop loop;
        auto window = UIWindow::create(rect(0, 0, 60, 20));
        window->setBackgroundColor(UIColor::white());
        auto parent = UIView::create(rect(0, 0, 60, 20));
        parent->setAlpha(c.parentAlpha);
        window->addSubview(parent);
        auto view = StrokingView::create(rect(10, 5, 30, 10));
        view->setClipsToBounds(c.clips);
        parent->addSubview(view);
        auto image = window->snapshot(2);
        ASSERT_TRUE(image) << c.what;
        const auto inked = image->pixel(2 * 30, 2 * 10); // middle of the line, point (30, 10)
        EXPECT_EQ(red(inked), 255u) << c.what;
        EXPECT_LT(green(inked), c.parentAlpha < 1 ? 140u : 10u) << c.what;
        EXPECT_EQ(green(image->pixel(2 * 30, 2 * 16)), 255u) << c.what; // below the line: white
        const auto beyond = image->pixel(2 * 45, 2 * 10); // past the view's right edge
        if (c.clips)
            EXPECT_EQ(green(beyond), 255u) << c.what;
        else
            EXPECT_LT(green(beyond), c.parentAlpha < 1 ? 140u : 10u) << c.what;
    }
}

TEST(Window, RendersLayersWhereTheyLie)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 40, 40));
    window->setBackgroundColor(UIColor::white());
    auto box = UIView::create(rect(10, 10, 20, 10));
    box->setBackgroundColor(UIColor::red());
    window->addSubview(box);
    auto faded = UIView::create(rect(0, 30, 10, 10));
    faded->setBackgroundColor(UIColor::black());
    faded->setAlpha(0.5);
    window->addSubview(faded);
    auto drawing = DrawingView::create(rect(30, 0, 10, 10));
    window->addSubview(drawing);

    auto image = window->snapshot(2);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 80);
    const auto inside = image->pixel(40, 30); // point (20, 15)
    EXPECT_EQ(red(inside), 255u);
    EXPECT_EQ(green(inside), 0u);
    const auto outside = image->pixel(10, 10);
    EXPECT_EQ(red(outside) + green(outside) + blue(outside), 3 * 255u);
    EXPECT_EQ(red(image->pixel(19, 19)), 255u);   // edge pixel just outside the box at scale 2
    EXPECT_EQ(green(image->pixel(19, 19)), 255u);
    const auto half = image->pixel(10, 70); // 50% black over white
    EXPECT_NEAR(static_cast<int>(red(half)), 128, 2);
    EXPECT_EQ(alpha(half), 255u);
    const auto drawn = image->pixel(62, 2); // custom drawing in the top-left of its view
    EXPECT_EQ(blue(drawn), 255u);
    EXPECT_EQ(red(drawn), 0u);
    EXPECT_EQ(red(image->pixel(62, 14)), 255u); // below the 5-point square: window white

    // A view alone, at its own origin.
    auto alone = window->snapshot(1, box.get());
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->width(), 20);
    EXPECT_EQ(red(alone->pixel(0, 0)), 255u);
    EXPECT_EQ(green(alone->pixel(0, 0)), 0u);
}

TEST(Window, NeedsDisplayFollowsChanges)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 10, 10));
    int requests = 0;
    window->setDisplayRequestHandler([&] { ++requests; });
    std::vector<std::uint32_t> pixels(100);
    auto* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
        CAIRO_FORMAT_ARGB32, 10, 10, 40);
    auto* cr = cairo_create(surface);
    window->render(cr, 1);
    EXPECT_FALSE(window->needsDisplay());
    auto view = UIView::create(rect(0, 0, 5, 5));
    window->addSubview(view);
    EXPECT_TRUE(window->needsDisplay());
    window->render(cr, 1);
    view->setAlpha(0.5);
    view->setAlpha(0.5);
    EXPECT_EQ(requests, 2); // one per clean-to-dirty change
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(Window, TouchesFollowTheViewTheyStartedIn)
{
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 100, 100));
    auto target = TouchRecordingView::create(rect(10, 10, 30, 30));
    auto other = TouchRecordingView::create(rect(50, 50, 30, 30));
    window->addSubview(target);
    window->addSubview(other);
    window->sendTouch(UITouch::Phase::began, { 20, 20 });
    window->sendTouch(UITouch::Phase::moved, { 60, 60 }); // over the other view
    window->sendTouch(UITouch::Phase::ended, { 60, 60 });
    window->sendTouch(UITouch::Phase::moved, { 1, 1 });   // no touch in progress: ignored
    ASSERT_EQ(target->received.size(), 3u);
    EXPECT_EQ(target->received[0].second, (CGPoint { 10, 10 }));
    EXPECT_EQ(target->received[1].second, (CGPoint { 50, 50 }));
    EXPECT_EQ(target->received[2].first, UITouch::Phase::ended);
    EXPECT_TRUE(other->received.empty());
    EXPECT_EQ(window->currentTouch(), nullptr);

    // Unhandled touches bubble up the responder chain.
    auto plain = UIView::create(rect(0, 0, 10, 10));
    target->addSubview(plain);
    window->sendTouch(UITouch::Phase::began, { 12, 12 });
    EXPECT_EQ(target->received.size(), 4u);
    // A new touch-down while one is in progress cancels the old one.
    window->sendTouch(UITouch::Phase::began, { 70, 70 });
    EXPECT_EQ(target->received.back().first, UITouch::Phase::cancelled);
    EXPECT_EQ(other->received.size(), 1u);
}
