#include "UtilsCore/Sources/Extensions/CoreGraphics/CGContext.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/NSAttributedString+Extensions.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/graphics/CTFramesetter.hpp"

#include <cmath>
#include <limits>
#include <string>

using namespace platform;

namespace {

constexpr const char* corruptedParameters = "corrupted parameters";

} // namespace

std::shared_ptr<CGContext> makeBitmap(std::int64_t width, std::int64_t height, std::optional<std::span<std::uint8_t>> data,
    std::source_location location)
{
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / bitmapBytesPerPixel;
    if (width > limit || width < -limit) {
        softAssertionFailure(corruptedParameters, "width × 4 does not fit: " + std::to_string(width), location);
        return nullptr;
    }
    std::int64_t bytesPerRow = width * bitmapBytesPerPixel;
    if (data && width > 0 && height > 0) {
        // A short buffer would be written past its end: refuse it before the platform sees it.
        bool fits = bytesPerRow <= std::numeric_limits<std::int64_t>::max() / height;
        if (!fits || static_cast<std::uint64_t>(bytesPerRow * height) > data->size()) {
            softAssertionFailure(corruptedParameters,
                [&] {
                    return "a buffer of " + std::to_string(data->size()) + " bytes is too short for a bitmap of "
                        + std::to_string(width) + " × " + std::to_string(height) + " pixels";
                },
                location);
            return nullptr;
        }
    }
    std::shared_ptr<CGContext> context;
    if (width > 0 && height > 0 && width <= std::numeric_limits<int>::max() && height <= std::numeric_limits<int>::max()) {
        context = CGContext::makeBitmap(data ? data->data() : nullptr, data ? data->size() : 0, static_cast<int>(width),
            static_cast<int>(height), bitmapBitsPerComponent, static_cast<std::size_t>(bytesPerRow), bitmapColorSpace(), bitmapInfo);
    }
    if (!context)
        softAssertionFailure(corruptedParameters, location);
    return context;
}

std::shared_ptr<CGContext> makeBitmap(CGSize size, std::optional<std::span<std::uint8_t>> data, std::source_location location)
{
    // Truncating a value outside the integer range is undefined: report it instead.
    constexpr CGFloat limit = 9223372036854775808.0;
    auto inRange = [&](CGFloat side) { return std::isfinite(side) && side < limit && side > -limit; };
    if (!inRange(size.width) || !inRange(size.height)) {
        softAssertionFailure(corruptedParameters, "the size is not finite or out of range", location);
        return nullptr;
    }
    return makeBitmap(static_cast<std::int64_t>(size.width), static_cast<std::int64_t>(size.height), data, location);
}

Size<std::int64_t> pixelSize(const CGContext& context) { return Size<std::int64_t>(context.width(), context.height()); }

CGFloat pointScale(const CGContext& context, CGFloat screenScale)
{
    CGAffineTransform ctm = context.ctm();
    return std::sqrt(ctm.a * ctm.a + ctm.c * ctm.c) / screenScale;
}

void scale(CGContext& context, CGFloat by) { context.scaleBy(by, by); }

void fill(CGContext& context, const CGRect& rect, const CGColor& color)
{
    context.setFillColor(color);
    context.fill(rect);
}

void fillAll(CGContext& context, const CGColor& color)
{
    auto size = pixelSize(context);
    fill(context, CGRect::fromXYWH(0, 0, static_cast<CGFloat>(size.width), static_cast<CGFloat>(size.height)), color);
}

void fillBackground(CGContext& context, const BitmapBackground& background)
{
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, BitmapBackground::Color>) {
                if (value.color)
                    fillAll(context, *value.color);
            } else if constexpr (std::is_same_v<T, BitmapBackground::Image>) {
                if (value.image)
                    drawAspectFilled(context, *value.image);
            }
        },
        background.value());
}

void drawAspectFilled(CGContext& context, const CGImage& image)
{
    auto size = pixelSize(context);
    CGFloat W = static_cast<CGFloat>(size.width), H = static_cast<CGFloat>(size.height);
    CGFloat w = image.width(), h = image.height();
    CGFloat s = aspectFillScale({w, h}, {W, H});
    context.draw(image, CGRect::fromXYWH((W - s * w) / 2, (H - s * h) / 2, s * w, s * h));
}

void flipVertically(CGContext& context)
{
    context.translateBy(0, static_cast<CGFloat>(pixelSize(context).height));
    context.scaleBy(1, -1);
    context.setTextMatrix(CGAffineTransform::makeScale(1, -1));
}

void drawCentered(CGContext& context, const NSAttributedString& text, const CGRect& rect)
{
    // An empty text has no first character to take the font from, and nothing to draw.
    if (text.isEmpty())
        return;
    CTFramesetter framesetter(text);
    constexpr CGFloat unlimited = 9.223372036854775808e18;
    CGSize suggested = framesetter.suggestFrameSize({0, 0}, {unlimited, unlimited});
    CGFloat capHeight = 0;
    if (auto textFont = font(text))
        capHeight = textFont->capHeight();
    CGRect frame = CGRect::fromXYWH(rect.origin.x - (suggested.width - rect.size.width) * 0.5,
        rect.origin.y - (suggested.height - rect.size.height) * 0.5 + capHeight, suggested.width, suggested.height);
    framesetter.createFrame({0, text.length()}, CGPath::rect(frame)).draw(context);
}
