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

// The largest difference of one channel between two images of one size.
int largestDifference(const CGImage& a, const CGImage& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int one = static_cast<int>((a.pixels()[i] >> shift) & 0xFF), other = static_cast<int>((b.pixels()[i] >> shift) & 0xFF);
            largest = std::max(largest, std::abs(one - other));
        }
    }
    return largest;
}

} // namespace

// An image drawn well below its pixels comes, from its second draw at one size, from a copy
// made at that size. Whatever changes (the image, its size, its tint), what the window shows
// is what a view drawing the same image for the first time shows.
TEST(ImageView, AnImageShownSmallerThanItsPixelsLooksAsWhenDrawnAfresh)
{
    struct Step {
        const char* name;
        std::function<void(UIImageView&)> change;
    };
    const Step steps[] = {
        { "as it was", [](UIImageView&) {} },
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
        // Drawn three times at 2 pixels a point (120 pixels for 240): the copy is made and
        // drawn.
        std::optional<CGImage> kept;
        for (int draw = 0; draw < 3; ++draw)
            kept = window->snapshot(2);
        // The same view state, drawn once by a new view straight from the image.
        auto freshWindow = UIWindow::create(rect(0, 0, 200, 200));
        freshWindow->setBackgroundColor(UIColor::white());
        auto fresh = UIImageView::create(view->frame());
        fresh->setImage(view->image());
        if (view->tintColor() != window->tintColor())
            fresh->setTintColor(view->tintColor());
        freshWindow->addSubview(fresh);
        const auto afresh = freshWindow->snapshot(2);
        ASSERT_TRUE(kept && afresh);
        // The filter averages the same pixels either way; edges may round apart by a step.
        EXPECT_LE(largestDifference(*kept, *afresh), 3);
    }
}
