#include "platform/graphics/CGContext.hpp"
#include "tests/support/HeadlessUI.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Fills its bounds with a colour and counts how often it was asked to draw.
class CountingView : public UIView {
public:
    static std::shared_ptr<CountingView> create(const CGRect& frame) { return make<CountingView>(frame); }
    int draws = 0;
    CGColor color = CGColor::rgb(1, 0, 0);
    void draw(CGContext& context, const CGRect& rect) override
    {
        ++draws;
        context.setFillColor(color);
        context.fill(rect);
    }
};

std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

} // namespace

TEST(Rasterization, ARasterizedSubtreeIsDrawnAgainOnlyWhenSomethingInItChanges)
{
    HeadlessUI ui;
    ui.window().setBackgroundColor(UIColor::white());
    auto container = UIView::create(CGRect::fromXYWH(10, 10, 100, 100));
    container->layer().setShouldRasterize(true);
    auto drawing = CountingView::create(CGRect::fromXYWH(20, 20, 40, 40));
    container->addSubview(drawing);
    ui.window().addSubview(container);
    auto elsewhere = UIView::create(CGRect::fromXYWH(200, 200, 20, 20));
    ui.window().addSubview(elsewhere);

    EXPECT_EQ(ui.pixelAt({ 40, 40 }), opaque(0xFF0000));
    EXPECT_EQ(ui.pixelAt({ 20, 20 }), opaque(0xFFFFFF));
    EXPECT_EQ(drawing->draws, 1);

    // A change outside the subtree redraws the window from the bitmap.
    elsewhere->setBackgroundColor(UIColor::black());
    EXPECT_EQ(ui.pixelAt({ 210, 210 }), opaque(0x000000));
    EXPECT_EQ(ui.pixelAt({ 40, 40 }), opaque(0xFF0000));
    EXPECT_EQ(drawing->draws, 1);
    // Moving the rasterized layer itself keeps the bitmap too, drawn where the layer now is.
    container->setCenter({ 160, 60 });
    EXPECT_EQ(ui.pixelAt({ 140, 40 }), opaque(0xFF0000));
    EXPECT_EQ(ui.pixelAt({ 40, 40 }), opaque(0xFFFFFF));
    EXPECT_EQ(drawing->draws, 1);

    // A change inside it draws it again.
    drawing->color = CGColor::rgb(0, 0, 1);
    drawing->setNeedsDisplay();
    EXPECT_EQ(ui.pixelAt({ 140, 40 }), opaque(0x0000FF));
    EXPECT_GE(drawing->draws, 2);

    // Translucent and rasterized: the same pixels as drawn directly.
    container->setAlpha(0.5);
    const auto rasterized = ui.pixelAt({ 140, 40 });
    container->layer().setShouldRasterize(false);
    EXPECT_EQ(ui.pixelAt({ 140, 40 }), rasterized);
}

TEST(Rasterization, AViewOutOfTheWindowFreesItsBitmapAndIsDrawnTheSameWhenBack)
{
    HeadlessUI ui;
    ui.window().setBackgroundColor(UIColor::white());
    // The rasterized view deep in a screen, as a screen's background is.
    auto screen = UIView::create(CGRect::fromXYWH(0, 0, 200, 200));
    auto container = UIView::create(CGRect::fromXYWH(10, 10, 100, 100));
    container->layer().setShouldRasterize(true);
    container->setAlpha(0.5);
    auto drawing = CountingView::create(CGRect::fromXYWH(20, 20, 40, 40));
    container->addSubview(drawing);
    screen->addSubview(container);
    ui.window().addSubview(screen);
    const auto shown = ui.pixelAt({ 40, 40 });
    ASSERT_TRUE(container->layer().holdsRaster());
    ASSERT_EQ(drawing->draws, 1);

    screen->removeFromSuperview();
    EXPECT_FALSE(container->layer().holdsRaster());
    EXPECT_EQ(ui.pixelAt({ 40, 40 }), opaque(0xFFFFFF));

    ui.window().addSubview(screen);
    EXPECT_EQ(ui.pixelAt({ 40, 40 }), shown);
    EXPECT_TRUE(container->layer().holdsRaster());
    EXPECT_EQ(drawing->draws, 2);
}

namespace {

// A layer of its own class that paints away from its (empty) bounds, as shape layers do.
class OffsetPaintingLayer : public CALayer {
public:
    static std::shared_ptr<OffsetPaintingLayer> create() { return std::shared_ptr<OffsetPaintingLayer>(new OffsetPaintingLayer()); }

protected:
    void drawInContext(CGContext& context) override
    {
        context.setFillColor(CGColor::rgb(0, 0, 0));
        context.fill(CGRect::fromXYWH(70, 70, 10, 10));
    }
};

} // namespace

TEST(Rasterization, TranslucentLayersKeepWhatTheirSubtreePaintsOutsideTheirBounds)
{
    HeadlessUI ui;
    ui.window().setBackgroundColor(UIColor::white());
    // A child beyond its parent's bounds, and a shape-like layer painting beyond its own.
    auto faded = UIView::create(CGRect::fromXYWH(0, 0, 20, 20));
    auto child = UIView::create(CGRect::fromXYWH(50, 50, 10, 10));
    child->setBackgroundColor(UIColor::black());
    faded->addSubview(child);
    faded->layer().addSublayer(OffsetPaintingLayer::create());
    faded->setAlpha(0.5);
    ui.window().addSubview(faded);

    for (const bool rasterized : { false, true }) {
        SCOPED_TRACE(rasterized ? "rasterized" : "drawn directly");
        faded->layer().setShouldRasterize(rasterized);
        EXPECT_NEAR(static_cast<int>(ui.pixelAt({ 55, 55 }) & 0xFF), 128, 1);
        EXPECT_NEAR(static_cast<int>(ui.pixelAt({ 75, 75 }) & 0xFF), 128, 1);
        EXPECT_EQ(ui.pixelAt({ 45, 45 }), opaque(0xFFFFFF));
    }
}
