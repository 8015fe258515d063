#include "platform/graphics/CGContext.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace platform;

namespace {

constexpr std::uint32_t argbInfo = static_cast<std::uint32_t>(CGImageAlphaInfo::premultipliedFirst) | CGBitmapInfo::byteOrder32Big;

std::shared_ptr<CGContext> gray(int width, int height)
{
    return CGContext::makeBitmap(nullptr, 0, width, height, 8, 0, CGColorSpace::deviceGray(), 0);
}

// A top-left context of 28 × 28 grey, black, ready for white round strokes.
std::shared_ptr<CGContext> canvas(bool antialias = true)
{
    auto context = gray(28, 28);
    context->translateBy(0, 28);
    context->scaleBy(1, -1);
    context->setShouldAntialias(antialias);
    context->setLineCap(CGLineCap::round);
    context->setLineJoin(CGLineJoin::round);
    context->setStrokeColor(CGColor::gray(1));
    return context;
}

// Strokes a polyline (a lone point makes a zero-length line) with the given width.
void strokeLine(CGContext& context, std::vector<CGPoint> points, CGFloat width)
{
    if (points.size() == 1)
        points.push_back(points.front());
    CGPath path;
    path.addLines(points);
    context.setLineWidth(width);
    context.addPath(path);
    context.strokePath();
}

int at(const CGContext& context, int column, int row) { return context.data()[row * context.bytesPerRow() + column]; }

long inkSum(const CGContext& context)
{
    long sum = 0;
    for (int row = 0; row < context.height(); ++row)
        for (int column = 0; column < context.width(); ++column)
            sum += at(context, column, row);
    return sum;
}

} // namespace

TEST(CGContext, CreationChecksTheFormatAndTheBuffer)
{
    std::vector<std::uint8_t> buffer(100);
    struct Case {
        const char* name;
        std::size_t length;
        int width, height;
        std::size_t bytesPerRow;
        CGColorSpace space;
        std::uint32_t info;
        bool made;
    };
    const Case cases[] = {
        {"grey, exact buffer", 100, 10, 10, 10, CGColorSpace::deviceGray(), 0, true},
        {"grey, padded rows", 100, 8, 10, 10, CGColorSpace::deviceGray(), 0, true},
        {"grey, short buffer", 99, 10, 10, 10, CGColorSpace::deviceGray(), 0, false},
        {"grey, rows too short", 100, 10, 10, 9, CGColorSpace::deviceGray(), 0, false},
        {"rgb, exact buffer", 100, 5, 5, 20, CGColorSpace::deviceRGB(), argbInfo, true},
        {"rgb, default byte order", 100, 5, 5, 20, CGColorSpace::deviceRGB(), 2, true},
        {"rgb, short buffer", 99, 5, 5, 20, CGColorSpace::deviceRGB(), argbInfo, false},
        {"rgb, little-endian order", 100, 5, 5, 20, CGColorSpace::deviceRGB(), 2 | CGBitmapInfo::byteOrder32Little, false},
        {"rgb without alpha", 100, 5, 5, 20, CGColorSpace::deviceRGB(), 0, false},
        {"grey with alpha", 100, 10, 10, 10, CGColorSpace::deviceGray(), 2, false},
        {"zero width", 100, 0, 10, 10, CGColorSpace::deviceGray(), 0, false},
        {"negative height", 100, 10, -1, 10, CGColorSpace::deviceGray(), 0, false},
    };
    for (const auto& c : cases) {
        auto context = CGContext::makeBitmap(buffer.data(), c.length, c.width, c.height, 8, c.bytesPerRow, c.space, c.info);
        EXPECT_EQ(context != nullptr, c.made) << c.name;
    }
    EXPECT_EQ(CGContext::makeBitmap(nullptr, 0, 3, 2, 8, 0, CGColorSpace::deviceRGB(), argbInfo)->bytesPerRow(), 12u);
    EXPECT_EQ(CGContext::makeBitmap(nullptr, 0, 3, 2, 16, 0, CGColorSpace::deviceRGB(), argbInfo), nullptr);
}

TEST(CGContext, RGBPixelsAreAlphaRedGreenBlueInMemory)
{
    std::vector<std::uint8_t> buffer(2 * 1 * 4, 0);
    auto context = CGContext::makeBitmap(buffer.data(), buffer.size(), 2, 1, 8, 8, CGColorSpace::deviceRGB(), argbInfo);
    context->setFillColor(CGColor::rgb(1, 0.5, 0, 1));
    context->fill(CGRect::fromXYWH(0, 0, 1, 1));
    EXPECT_EQ((std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 4)), (std::vector<std::uint8_t> {255, 255, 128, 0}));
    // Half-transparent blue, premultiplied: a = 128, b = 128.
    context->setFillColor(CGColor::rgb(0, 0, 1, 0.5));
    context->fill(CGRect::fromXYWH(1, 0, 1, 1));
    EXPECT_EQ((std::vector<std::uint8_t>(buffer.begin() + 4, buffer.end())), (std::vector<std::uint8_t> {128, 0, 0, 128}));
    // Through Cairo (a fractional rectangle) the bytes keep the same order.
    context->clear(CGRect::fromXYWH(0, 0, 2, 1));
    context->setFillColor(CGColor::rgb(0, 1, 0, 1));
    context->fill(CGRect::fromXYWH(0, 0, 1.5, 1));
    EXPECT_EQ((std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 4)), (std::vector<std::uint8_t> {255, 0, 255, 0}));
    EXPECT_EQ(buffer[4], 128); // half covered
    EXPECT_EQ(buffer[6], 128);
    auto image = context->makeImage();
    EXPECT_EQ(image->pixel(0, 0), 0xFF00FF00u);
}

TEST(CGContext, DefaultSpaceRunsUpwardsAndFlipsToTopLeft)
{
    auto context = gray(4, 4);
    context->setFillColor(CGColor::gray(1));
    context->fill(CGRect::fromXYWH(0, 0, 1, 1)); // y up: the bottom row in memory
    EXPECT_EQ(at(*context, 0, 3), 255);
    EXPECT_EQ(at(*context, 0, 0), 0);

    context->translateBy(0, 4);
    context->scaleBy(1, -1);
    context->fill(CGRect::fromXYWH(3, 0, 1, 1)); // top-left: row 0
    EXPECT_EQ(at(*context, 3, 0), 255);
    EXPECT_EQ(inkSum(*context), 2 * 255);
}

TEST(CGContext, StrokedLineLandsWhereThePathIs)
{
    // A horizontal line through the middle of row 10, 1 pixel wide, from x = 4 to 24.
    auto context = canvas();
    strokeLine(*context, {{4, 10.5}, {24, 10.5}}, 1);
    for (int column = 4; column < 24; ++column) {
        EXPECT_EQ(at(*context, column, 10), 255) << column;
        EXPECT_EQ(at(*context, column, 9), 0) << column;
        EXPECT_EQ(at(*context, column, 11), 0) << column;
    }
    // The round caps reach half a pixel beyond the ends, partly covering columns 3 and 24.
    EXPECT_GT(at(*context, 3, 10), 100);
    EXPECT_LT(at(*context, 3, 10), 255);
    EXPECT_EQ(at(*context, 2, 10), 0);
    EXPECT_EQ(at(*context, 25, 10), 0);
}

TEST(CGContext, StrokeOnAPixelBoundarySplitsTheInk)
{
    auto context = canvas();
    strokeLine(*context, {{4, 14}, {24, 14}}, 1);
    EXPECT_NEAR(at(*context, 10, 13), 128, 1);
    EXPECT_NEAR(at(*context, 10, 14), 128, 1);
}

TEST(CGContext, RoundStrokesMatchCairosStroker)
{
    // The same curved strokes drawn directly and, forced through a clip that covers the
    // whole bitmap, by Cairo: the ink agrees pixel by pixel within a few levels.
    CGPath path;
    path.move({3, 5});
    path.addQuadCurve({14, 20}, {5, 22});
    path.addCurve({25, 4}, {20, 16}, {24, 12});
    path.addLine({10, 9});
    for (CGFloat width : {1.0, 2.0, 3.5}) {
        auto direct = canvas();
        auto cairo = canvas();
        cairo->clip(CGRect::fromXYWH(-10, -10, 50, 50));
        for (auto* context : {direct.get(), cairo.get()}) {
            context->setLineWidth(width);
            context->addPath(path);
            context->strokePath();
        }
        int worst = 0;
        for (int row = 0; row < 28; ++row)
            for (int column = 0; column < 28; ++column)
                worst = std::max(worst, std::abs(at(*direct, column, row) - at(*cairo, column, row)));
        EXPECT_LE(worst, 28) << "width " << width;
        EXPECT_NEAR(double(inkSum(*direct)) / double(inkSum(*cairo)), 1.0, 0.03) << "width " << width;
    }
}

TEST(CGContext, StrokingUnderATransformEqualsStrokingTheTransformedCopy)
{
    // strokePath(path, transform) skips the copy only where it can; whichever way it goes,
    // the pixels are those of stroking path.transformed(transform), byte for byte.
    CGPath path;
    path.move({6, 10});
    path.addQuadCurve({28, 40}, {10, 44});
    path.addCurve({50, 8}, {40, 32}, {48, 24});
    path.addLine({20, 18});
    path.closeSubpath();
    path.move({30, 30});
    path.addLine({30, 30});
    const CGAffineTransform fit
        = CGAffineTransform::makeScale(0.45, 0.45).concatenating(CGAffineTransform::makeTranslation(1.25, 0.5));
    struct Setup {
        const char* name;
        void (*prepare)(CGContext&);
    };
    const Setup setups[] = {
        {"direct, top-left", [](CGContext&) {}},
        {"through Cairo (a clip)", [](CGContext& context) { context.clip(CGRect::fromXYWH(-10, -10, 50, 50)); }},
        {"user space scaled", [](CGContext& context) { context.scaleBy(0.75, 0.75); }},
        {"a current path already", [](CGContext& context) { context.addRect(CGRect::fromXYWH(20, 2, 5, 4)); }},
    };
    for (const Setup& setup : setups) {
        auto mapped = canvas();
        auto copied = canvas();
        for (auto* context : {mapped.get(), copied.get()}) {
            context->setLineWidth(1.5);
            setup.prepare(*context);
        }
        mapped->strokePath(path, fit);
        copied->addPath(path.transformed(fit));
        copied->strokePath();
        EXPECT_GT(inkSum(*mapped), 255 * 20) << setup.name;
        EXPECT_EQ(std::vector<std::uint8_t>(mapped->data(), mapped->data() + 28 * mapped->bytesPerRow()),
            std::vector<std::uint8_t>(copied->data(), copied->data() + 28 * copied->bytesPerRow()))
            << setup.name;
    }
}

TEST(CGContext, ZeroLengthStrokeIsARoundDot)
{
    // A tap: a move and a line to the same point, drawn as a dot of the line's width.
    auto context = canvas();
    strokeLine(*context, {{14, 14}}, 6);
    EXPECT_NEAR(double(inkSum(*context)) / 255, M_PI * 9, 0.5);
    EXPECT_EQ(at(*context, 13, 13), 255);
    EXPECT_EQ(at(*context, 10, 10), 0); // a disc, not a square
    EXPECT_EQ(at(*context, 10, 13), at(*context, 13, 10));
}

TEST(CGContext, StrokeWithoutAntialiasingIsBinary)
{
    auto context = canvas(false);
    strokeLine(*context, {{2, 2}, {25, 20}}, 2);
    long inked = 0;
    for (int row = 0; row < 28; ++row)
        for (int column = 0; column < 28; ++column) {
            int value = at(*context, column, row);
            EXPECT_TRUE(value == 0 || value == 255);
            inked += value == 255;
        }
    // About length × width pixels: 29.2 × 2.
    EXPECT_NEAR(double(inked), 29.2 * 2 + M_PI, 8);
}

TEST(CGContext, ScaledTransformScalesTheLineWidth)
{
    auto context = canvas();
    context->scaleBy(2, 2);
    strokeLine(*context, {{2, 5}, {12, 5}}, 1); // two pixels wide about device row 10
    EXPECT_EQ(at(*context, 12, 9), 255);
    EXPECT_EQ(at(*context, 12, 10), 255);
    EXPECT_EQ(at(*context, 12, 8), 0);
    EXPECT_EQ(at(*context, 12, 11), 0);
}

TEST(CGContext, GreyBitmapsBlendByLuma)
{
    auto context = gray(2, 1);
    context->setFillColor(CGColor::gray(1, 0.5));
    context->fill(CGRect::fromXYWH(0, 0, 2, 1));
    EXPECT_EQ(at(*context, 0, 0), 128);
    context->setFillColor(CGColor::rgb(1, 0, 0, 1)); // red is dark in grey
    context->fill(CGRect::fromXYWH(0, 0, 0.5, 1));    // half a pixel, through Cairo
    EXPECT_NEAR(at(*context, 0, 0), 0.5 * 76 + 0.5 * 128, 2);
    context->clear(CGRect::fromXYWH(1, 0, 1, 1));
    EXPECT_EQ(at(*context, 1, 0), 0);
}

TEST(CGContext, DrawsImagesUprightInTheDefaultSpace)
{
    // A 1 × 2 image: white on top, black below.
    auto image = CGImage::make(1, 2, {0xFFFFFFFFu, 0xFF000000u});
    auto context = gray(1, 2);
    context->setShouldAntialias(false);
    context->draw(*image, CGRect::fromXYWH(0, 0, 1, 2));
    EXPECT_EQ(at(*context, 0, 0), 255);
    EXPECT_EQ(at(*context, 0, 1), 0);
}

TEST(CGContext, SavedStatesComeBack)
{
    auto context = gray(4, 4);
    context->saveGState();
    context->translateBy(1, 1);
    context->setLineWidth(3);
    context->clip(CGRect::fromXYWH(0, 0, 1, 1));
    context->restoreGState();
    EXPECT_TRUE(context->ctm().isIdentity());
    EXPECT_EQ(context->lineWidth(), 1);
    context->setFillColor(CGColor::gray(1));
    context->fill(CGRect::fromXYWH(0, 0, 4, 4)); // the clip is gone too
    EXPECT_EQ(inkSum(*context), 16 * 255);
    context->restoreGState(); // unbalanced: ignored
}
