#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/CVPixelBuffer.hpp"
#include "platform/graphics/ImageCache.hpp"
#include "platform/graphics/UIGraphicsImageRenderer.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A 20 × 10 SVG: the left half red, the right half transparent.
const char* halfRedSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
</svg>)";

class ImageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("riddles-images-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "half.svg") << halfRedSvg;
        auto png = CGImage::make(2, 1, {0xFF0000FFu, 0x80800000u})->pngData();
        std::ofstream(folder_ / "pair.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
        std::ofstream(folder_ / "broken.png") << "not a png";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

} // namespace

TEST_F(ImageFolder, DecodesPNGAndSVGAtTheRequestedScale)
{
    auto png = UIImage::fromFile(folder_ / "pair.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->cgImage().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(png->cgImage().pixel(1, 0), 0x80800000u); // premultiplied values survive the round trip

    auto svg = UIImage::fromFile(folder_ / "half.svg", 2);
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->cgImage().width(), 40);
    EXPECT_EQ(svg->cgImage().height(), 20);
    EXPECT_EQ(svg->size(), (CGSize {20, 10}));
    EXPECT_EQ(svg->cgImage().pixel(5, 10), 0xFFFF0000u);
    EXPECT_EQ(svg->cgImage().pixel(35, 10) >> 24, 0u);

    EXPECT_FALSE(UIImage::fromFile(folder_ / "broken.png"));
    EXPECT_FALSE(UIImage::fromFile(folder_ / "missing.svg"));
    EXPECT_FALSE(CGImage::fromSVG(Data {'<', 'x'}));
}

TEST_F(ImageFolder, CacheKeepsOneImagePerNameAndSize)
{
    ImageCache cache({folder_ / "elsewhere", folder_});
    auto first = cache.image("half", CGSize {10, 5}, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cgImage().width(), 10);
    EXPECT_EQ(cache.image("half", CGSize {10, 5}, 1), first);
    EXPECT_EQ(cache.count(), 1u);
    auto larger = cache.image("half", CGSize {10, 5}, 3);
    EXPECT_EQ(larger->cgImage().width(), 30);
    EXPECT_EQ(cache.image("half")->cgImage().width(), 20);
    auto resampled = cache.image("pair", CGSize {4, 2}, 1);
    ASSERT_TRUE(resampled);
    EXPECT_EQ(resampled->cgImage().width(), 4);
    EXPECT_EQ(cache.count(), 4u);

    EXPECT_FALSE(cache.image("missing"));
    EXPECT_FALSE(cache.image("broken"));
    EXPECT_FALSE(cache.image("../" + folder_.filename().string() + "/half")); // names are not paths
    EXPECT_EQ(cache.count(), 4u);
    cache.removeAll();
    EXPECT_EQ(cache.count(), 0u);
}

TEST(UIImage, TintKeepsCoverage)
{
    UIImage mask(*CGImage::make(2, 1, {0xFF000000u, 0x40000000u}), 2, UIImageRenderingMode::alwaysTemplate);
    UIImage tinted = mask.withTintColor(UIColor(0, 0, 1, 1));
    EXPECT_EQ(tinted.cgImage().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(tinted.cgImage().pixel(1, 0), 0x40000040u);
    EXPECT_EQ(tinted.renderingMode(), UIImageRenderingMode::alwaysOriginal);
    EXPECT_EQ(tinted.scale(), 2);
    EXPECT_TRUE(UIImage().withTintColor(UIColor::red()).isEmpty());
}

TEST(UIGraphicsImageRenderer, DrawsTopLeftInPointsAtTheScale)
{
    UIGraphicsImageRenderer renderer({4, 3}, {2, true});
    UIImage image = renderer.image([](CGContext& context) {
        context.setFillColor(CGColor::gray(1));
        context.fill(CGRect::fromXYWH(0, 0, 1, 1)); // top-left point: 2 × 2 pixels
    });
    EXPECT_EQ(image.cgImage().width(), 8);
    EXPECT_EQ(image.cgImage().height(), 6);
    EXPECT_EQ(image.size(), (CGSize {4, 3}));
    EXPECT_EQ(image.cgImage().pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(image.cgImage().pixel(2, 2), 0xFF000000u); // opaque: black where nothing was drawn

    // UIImage::draw keeps an image upright in such a space.
    UIImage drawn = UIGraphicsImageRenderer({1, 2}).image([&](CGContext& context) {
        UIImage(*CGImage::make(1, 2, {0xFFFFFFFFu, 0xFF000000u})).draw(context, CGRect::fromXYWH(0, 0, 1, 2));
    });
    EXPECT_EQ(drawn.cgImage().pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(drawn.cgImage().pixel(0, 1), 0xFF000000u);
}

TEST(CVPixelBuffer, RenderedStrokeConvertsToGreyUnchanged)
{
    // A stroke rendered in colour (white on black) and drawn into a grey buffer keeps its
    // values: the road from a rendered image to the classifiers' input.
    CGPath path;
    path.move({4, 6});
    path.addQuadCurve({22, 20}, {20, 3});
    auto strokeInto = [&](CGContext& context) {
        context.setLineWidth(1.5);
        context.setLineCap(CGLineCap::round);
        context.setLineJoin(CGLineJoin::round);
        context.setStrokeColor(CGColor::gray(1));
        context.addPath(path);
        context.strokePath();
    };
    UIImage rendered = UIGraphicsImageRenderer({28, 28}, {1, true}).image(strokeInto);

    std::shared_ptr<CVPixelBuffer> buffer;
    ASSERT_EQ(CVPixelBuffer::create(28, 28, kCVPixelFormatType_OneComponent8, buffer), kCVReturnSuccess);
    buffer->lockBaseAddress(0);
    auto grey = CGContext::makeBitmap(buffer->baseAddress(), buffer->dataSize(), 28, 28, 8, buffer->bytesPerRow(),
        CGColorSpace::deviceGray(), 0);
    grey->draw(rendered.cgImage(), CGRect::fromXYWH(0, 0, 28, 28));
    buffer->unlockBaseAddress(0);

    auto direct = CGContext::makeBitmap(nullptr, 0, 28, 28, 8, 0, CGColorSpace::deviceGray(), 0);
    direct->translateBy(0, 28);
    direct->scaleBy(1, -1);
    strokeInto(*direct);
    int inked = 0;
    for (int row = 0; row < 28; ++row)
        for (int column = 0; column < 28; ++column) {
            EXPECT_NEAR(buffer->pixel(column, row), direct->data()[row * 28 + column], 1) << column << "," << row;
            inked += buffer->pixel(column, row) > 0;
        }
    EXPECT_GT(inked, 20);
}

TEST(CVPixelBuffer, PaddedRowsOfOneByte)
{
    std::shared_ptr<CVPixelBuffer> buffer;
    ASSERT_EQ(CVPixelBuffer::create(28, 28, kCVPixelFormatType_OneComponent8, buffer), kCVReturnSuccess);
    EXPECT_EQ(buffer->bytesPerRow(), 32u);
    EXPECT_EQ(buffer->baseAddress(), nullptr); // only while locked
    ASSERT_EQ(buffer->lockBaseAddress(0), kCVReturnSuccess);

    // A grey context over the buffer's memory, with its bytes per row.
    auto context = CGContext::makeBitmap(buffer->baseAddress(), buffer->dataSize(), 28, 28, 8, buffer->bytesPerRow(),
        CGColorSpace::deviceGray(), 0);
    ASSERT_TRUE(context);
    context->setFillColor(CGColor::gray(1));
    context->fill(CGRect::fromXYWH(0, 27, 28, 1)); // the top row, y up
    EXPECT_EQ(buffer->unlockBaseAddress(0), kCVReturnSuccess);
    EXPECT_EQ(buffer->pixel(0, 0), 255);
    EXPECT_EQ(buffer->pixel(27, 0), 255);
    EXPECT_EQ(buffer->pixel(0, 1), 0);
    EXPECT_EQ(buffer->unlockBaseAddress(0), kCVReturnInvalidArgument);

    std::shared_ptr<CVPixelBuffer> refused;
    EXPECT_EQ(CVPixelBuffer::create(28, 28, 0x42475241, refused), kCVReturnUnsupported);
    EXPECT_EQ(CVPixelBuffer::create(0, 28, kCVPixelFormatType_OneComponent8, refused), kCVReturnInvalidArgument);
    EXPECT_EQ(refused, nullptr);
}
