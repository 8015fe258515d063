#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include "tests/support/Geometry.hpp"
#include "tests/support/UITestSupport.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace platform;

namespace {

constexpr std::uint32_t opaqueRed = 0xFFFF0000;
constexpr std::uint32_t opaqueGreen = 0xFF00FF00;

bool isRed(std::uint32_t p) { return pixels::red(p) > 128 && pixels::green(p) < 128 && pixels::blue(p) < 128; }
bool isGreen(std::uint32_t p) { return pixels::green(p) > 128 && pixels::red(p) < 128 && pixels::blue(p) < 128; }
bool isBlue(std::uint32_t p) { return pixels::blue(p) > 128 && pixels::red(p) < 128 && pixels::green(p) < 128; }

struct ImageFixture {
    VirtualMainLoop loop;
    std::shared_ptr<UIWindow> window = UIWindow::create(rect(0, 0, 200, 200));
    std::shared_ptr<UIImageView> view = UIImageView::create(rect(50, 50, 60, 60));

    ImageFixture()
    {
        window->setBackgroundColor(UIColor::white());
        window->addSubview(view);
    }

    CGRect found(bool (*test)(std::uint32_t)) const { return pixels::bounds(*window->snapshot(1), test); }
};

} // namespace

TEST(ImageView, ContentModesPlaceTheImage)
{
    // A 20 × 10 image in a 60-point square view at (50, 50); rectangles in the window.
    struct Case {
        UIViewContentMode mode;
        bool clips;
        CGRect expected;
    };
    const Case cases[] = {
        { UIViewContentMode::scaleToFill, false, rect(50, 50, 60, 60) },
        { UIViewContentMode::scaleAspectFit, false, rect(50, 65, 60, 30) },
        { UIViewContentMode::scaleAspectFill, false, rect(20, 50, 120, 60) }, // beyond the bounds
        { UIViewContentMode::scaleAspectFill, true, rect(50, 50, 60, 60) },
        { UIViewContentMode::center, false, rect(70, 75, 20, 10) },
        { UIViewContentMode::top, false, rect(70, 50, 20, 10) },
        { UIViewContentMode::bottom, false, rect(70, 100, 20, 10) },
        { UIViewContentMode::left, false, rect(50, 75, 20, 10) },
        { UIViewContentMode::right, false, rect(90, 75, 20, 10) },
        { UIViewContentMode::topLeft, false, rect(50, 50, 20, 10) },
        { UIViewContentMode::topRight, false, rect(90, 50, 20, 10) },
        { UIViewContentMode::bottomLeft, false, rect(50, 100, 20, 10) },
        { UIViewContentMode::bottomRight, false, rect(90, 100, 20, 10) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ImageFixture f;
        f.view->setImage(pixels::solidImage(20, 10, opaqueRed));
        f.view->setContentMode(c.mode);
        f.view->setClipsToBounds(c.clips);
        EXPECT_EQ(f.found(isRed), c.expected);
    }
}

TEST(ImageView, SizeFollowsTheImage)
{
    VirtualMainLoop loop;
    auto empty = UIImageView::create();
    EXPECT_EQ(empty->intrinsicContentSize(),
        (CGSize { UIView::noIntrinsicMetric, UIView::noIntrinsicMetric }));
    EXPECT_FALSE(empty->isUserInteractionEnabled());

    // An image at scale 2 is half as large in points; the view takes its size.
    const UIImage retina(pixels::solidImage(40, 20, opaqueRed).cgImage(), 2);
    auto view = UIImageView::create(retina);
    EXPECT_EQ(view->frame(), rect(0, 0, 20, 10));
    EXPECT_EQ(view->intrinsicContentSize(), (CGSize { 20, 10 }));
    view->setImage(pixels::solidImage(30, 30, opaqueGreen));
    EXPECT_EQ(view->intrinsicContentSize(), (CGSize { 30, 30 }));
    EXPECT_EQ((view->sizeThatFits({})), (CGSize { 30, 30 }));
}

TEST(ImageView, TemplateImagesTakeTheTint)
{
    ImageFixture f;
    f.view->setImage(pixels::solidImage(20, 10, opaqueRed).withRenderingMode(UIImageRenderingMode::alwaysTemplate));
    f.view->setContentMode(UIViewContentMode::center);
    f.window->setTintColor(UIColor::blue()); // inherited
    EXPECT_EQ(f.found(isBlue), rect(70, 75, 20, 10));
    EXPECT_TRUE(f.found(isRed).isNull());
    f.view->setTintColor(UIColor::green());
    EXPECT_EQ(f.found(isGreen), rect(70, 75, 20, 10));

    // An image as it is draws in its own colours, whatever the tint.
    f.view->setImage(pixels::solidImage(20, 10, opaqueRed));
    EXPECT_EQ(f.found(isRed), rect(70, 75, 20, 10));

    f.view->setImage(std::nullopt);
    EXPECT_TRUE(f.found(isRed).isNull());
}

namespace {

// A square of `side` pixels in four colours, one a quarter, turned by `turns` quarters: a
// picture whose pixels tell where each part of it went.
UIImage quarters(int side, int turns)
{
    const std::uint32_t colours[] = { opaqueRed, opaqueGreen, 0xFF0000FF, 0xFFFFFF00 };
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            argb[static_cast<std::size_t>(y) * side + x] = colours[(2 * (y * 2 / side) + x * 2 / side + turns) % 4];
    }
    return UIImage(*CGImage::make(side, side, std::move(argb)));
}

// The largest difference of one channel between two images of one size, inside a
// rectangle of pixels.
int largestDifference(const CGImage& a, const CGImage& b, int left, int top, int right, int bottom)
{
    int largest = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int one = static_cast<int>((a.pixel(x, y) >> shift) & 0xFF), other = static_cast<int>((b.pixel(x, y) >> shift) & 0xFF);
                largest = std::max(largest, std::abs(one - other));
            }
        }
    }
    return largest;
}

} // namespace

// An image drawn well below its pixels comes from a copy made at the size it is shown.
// Whatever changes (the image, its size, its tint), what the window shows is the image
// itself scaled into place, as a layer's contents are drawn.
TEST(ImageView, AnImageShownSmallerThanItsPixelsLooksAsTheImageScaledIntoPlace)
{
    struct Step {
        const char* name;
        std::function<void(UIImageView&)> change;
    };
    const Step steps[] = {
        { "first draw", [](UIImageView&) {} },
        // Another picture of the same size: a copy of the first would show its colours.
        { "new image", [](UIImageView& view) { view.setImage(quarters(240, 1)); } },
        { "smaller", [](UIImageView& view) { view.setFrame(rect(40, 40, 44, 44)); } },
        { "turned back", [](UIImageView& view) { view.setImage(quarters(240, 0)); } },
        { "template", [](UIImageView& view) {
             view.setImage(quarters(240, 0).withRenderingMode(UIImageRenderingMode::alwaysTemplate));
             view.setTintColor(UIColor::green());
         } },
        { "another tint", [](UIImageView& view) { view.setTintColor(UIColor::blue()); } },
    };
    VirtualMainLoop loop;
    auto window = UIWindow::create(rect(0, 0, 200, 200));
    window->setBackgroundColor(UIColor::white());
    auto view = UIImageView::create(rect(40, 40, 60, 60));
    view->setImage(quarters(240, 0));
    window->addSubview(view);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*view);
        // Drawn twice at 2 pixels a point (120 pixels for 240): the copy is made, then kept.
        std::optional<CGImage> shown;
        for (int draw = 0; draw < 2; ++draw)
            shown = window->snapshot(2);
        // The image as the view shows it, scaled into the same place as a layer's contents.
        auto reference = UIWindow::create(rect(0, 0, 200, 200));
        reference->setBackgroundColor(UIColor::white());
        auto plain = UIView::create(view->frame());
        const UIImage& image = *view->image();
        plain->layer().setContents(image.renderingMode() == UIImageRenderingMode::alwaysTemplate
                ? image.withTintColor(view->tintColor()).cgImage()
                : image.cgImage());
        reference->addSubview(plain);
        const auto expected = reference->snapshot(2);
        ASSERT_TRUE(shown && expected);
        // Inside the picture (its edges blend with the backdrop a little apart), the filter
        // averages the same pixels either way.
        const CGRect frame = view->frame();
        EXPECT_LE(largestDifference(*shown, *expected, static_cast<int>(frame.minX() * 2) + 2, static_cast<int>(frame.minY() * 2) + 2,
                      static_cast<int>(frame.maxX() * 2) - 2, static_cast<int>(frame.maxY() * 2) - 2),
            3);
    }
}
