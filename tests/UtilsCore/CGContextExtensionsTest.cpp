#include "UtilsCore/Sources/Extensions/CoreGraphics/CGContext.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/NSAttributedString+Extensions.hpp"
#include "platform/ui/app/HeadlessScreen.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

BitmapPixel pixelAt(const CGContext& context, int column, int row)
{
    BitmapPixel pixel;
    std::memcpy(&pixel, context.data() + row * context.bytesPerRow() + column * 4, sizeof pixel);
    return pixel;
}

} // namespace

TEST(BitmapContext, MadeInThePackageFormat)
{
    ScopedErrorTracker tracker;
    auto context = makeBitmap(3, 2);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->bytesPerRow(), 12u);
    EXPECT_EQ(context->bitmapInfo(), 0x4002u);
    EXPECT_EQ(pixelSize(*context), (Size<std::int64_t>(3, 2)));
    fillAll(*context, CGColor::rgb(1, 0.5, 0, 1));
    EXPECT_EQ(pixelAt(*context, 0, 0), (BitmapPixel {255, 255, 128, 0}));
    EXPECT_EQ(pixelAt(*context, 2, 1), (BitmapPixel {255, 255, 128, 0}));
    EXPECT_EQ(tracker->count(), 0u);
    EXPECT_EQ(std::hash<BitmapPixel> {}({1, 2, 3, 4}), std::hash<BitmapPixel> {}({1, 2, 3, 4}));
    EXPECT_EQ(makeBitmap(CGSize {3.9, 2.2})->width(), 3);
}

TEST(BitmapContext, RefusesWhatItCannotDrawInto)
{
    ScopedErrorTracker tracker;
    std::vector<std::uint8_t> buffer(3 * 4 * 2);
    struct Case {
        const char* name;
        std::shared_ptr<CGContext> context;
    };
    const std::span<std::uint8_t> shortBuffer(buffer.data(), buffer.size() - 1);
    const Case cases[] = {
        {"a buffer one byte short", makeBitmap(3, 2, shortBuffer)},
        {"width × 4 beyond the integer range", makeBitmap(std::numeric_limits<std::int64_t>::max() / 2, 1, std::span(buffer))},
        {"zero width", makeBitmap(0, 2)},
        {"negative height", makeBitmap(3, -2, std::span(buffer))},
        {"an infinite size", makeBitmap(CGSize {std::numeric_limits<CGFloat>::infinity(), 1})},
        {"a size past the integer range", makeBitmap(CGSize {1e300, 1})},
        {"a NaN size", makeBitmap(CGSize {1, std::numeric_limits<CGFloat>::quiet_NaN()})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.context, nullptr) << c.name;
    ASSERT_EQ(tracker->count(), std::size(cases));
    for (const auto& domain : tracker->domains())
        EXPECT_EQ(domain, "[Assertion]: Corrupted Parameters");
    // Nothing was written past the buffer, and the exact buffer works.
    EXPECT_TRUE(makeBitmap(3, 2, std::span(buffer)));
}

TEST(BitmapContext, Backgrounds)
{
    auto context = makeBitmap(4, 2);
    fillBackground(*context, BitmapBackground::color(std::nullopt));
    fillBackground(*context, BitmapBackground::image(std::nullopt));
    fillBackground(*context, BitmapBackground::clear());
    EXPECT_EQ(pixelAt(*context, 0, 0), (BitmapPixel {0, 0, 0, 0}));

    fillBackground(*context, BitmapBackground::color(CGColor::rgb(0, 0, 1, 1)));
    EXPECT_EQ(pixelAt(*context, 3, 1), (BitmapPixel {255, 0, 0, 255}));

    // A 1 × 2 image (red over green) aspect-filled into 4 × 2: scaled to 4 × 8 and centred,
    // so the middle of the image, where red meets green, lands on the bitmap's middle.
    auto image = CGImage::make(1, 2, {0xFFFF0000u, 0xFF00FF00u});
    fillBackground(*context, BitmapBackground::image(*image));
    EXPECT_GT(pixelAt(*context, 1, 0).r, pixelAt(*context, 1, 0).g); // the top row shows the red half
    EXPECT_GT(pixelAt(*context, 1, 1).g, pixelAt(*context, 1, 1).r);
    EXPECT_EQ(pixelAt(*context, 1, 1).a, 255);
}

TEST(BitmapContext, FlipAndScale)
{
    auto context = makeBitmap(4, 4);
    flipVertically(*context);
    EXPECT_EQ(context->textMatrix(), CGAffineTransform::makeScale(1, -1));
    fill(*context, CGRect::fromXYWH(0, 0, 1, 1), CGColor::gray(1));
    EXPECT_EQ(pixelAt(*context, 0, 0).a, 255); // row 0 is now the top
    scale(*context, 6);
    EXPECT_EQ(pointScale(*context, 2), 3);
    // The main screen's scale unless another is given.
    platform::DeviceProfile profile;
    profile.scale = 3;
    platform::HeadlessScreen screen(profile);
    EXPECT_EQ(pointScale(*context), 2);
}

TEST(BitmapContext, CentredText)
{
    ScopedErrorTracker tracker;
    auto context = makeBitmap(120, 60);
    flipVertically(*context);
    // An empty text draws nothing and reports nothing.
    drawCentered(*context, NSAttributedString(), CGRect::fromXYWH(0, 0, 120, 60));
    drawCentered(*context, makeAttributedString(""), CGRect::fromXYWH(0, 0, 120, 60));
    auto image = context->makeImage();
    EXPECT_TRUE(std::all_of(image->pixels().begin(), image->pixels().end(), [](std::uint32_t p) { return p == 0; }));

    auto text = makeAttributedString("Hi", UIFont::systemFont(20), UIColor::black());
    drawCentered(*context, text, CGRect::fromXYWH(0, 0, 120, 60));
    image = context->makeImage();
    double sumX = 0, count = 0;
    for (int row = 0; row < 60; ++row)
        for (int column = 0; column < 120; ++column)
            if ((image->pixel(column, row) >> 24) > 128) {
                sumX += column + 0.5;
                ++count;
            }
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sumX / count, 60, 3); // centred horizontally
    EXPECT_EQ(tracker->count(), 0u);
}
