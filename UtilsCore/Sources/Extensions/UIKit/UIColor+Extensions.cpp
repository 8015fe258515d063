#include "UtilsCore/Sources/Extensions/UIKit/UIColor+Extensions.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/UIGraphicsImageRenderer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <vector>

using namespace platform;

namespace {

bool isWhiteSpaceOrNewline(UChar32 c) { return u_isUWhiteSpace(c) || c == 0x85; }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads a hexadecimal number from the start, after an optional "0X", up to the first
// character that is no digit; saturates at the 32-bit maximum as the platform's scanner does.
std::uint32_t scanHex(const std::string& text)
{
    std::size_t i = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'X' || text[1] == 'x') && hexDigit(text[2]) >= 0)
        i = 2;
    std::uint64_t value = 0;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i)
        value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(hexDigit(text[i])), 0xFFFFFFFFull);
    return static_cast<std::uint32_t>(value);
}

std::string shortestDecimal(CGFloat value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".eEn") == std::string::npos) // not "1.5", "1e-05", "inf", "nan"
        text += ".0";
    return text;
}

std::string trimSpacesAndTabs(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

std::optional<CGFloat> wholeNumber(const std::string& piece)
{
    if (piece.empty() || std::isspace(static_cast<unsigned char>(piece.front())))
        return std::nullopt;
    char* end = nullptr;
    CGFloat value = std::strtod(piece.c_str(), &end);
    if (end != piece.c_str() + piece.size())
        return std::nullopt;
    return value;
}

// In the image's top-left space the top corners are at minY.
CGPath roundedRect(const CGRect& rect, std::uint32_t corners, CGSize radii)
{
    auto radius = [&](std::uint32_t corner) { return (corners & corner) ? radii : CGSize {}; };
    CGPath path;
    path.addRoundedRect(rect, {radius(UIRectCorner::topLeft), radius(UIRectCorner::topRight), radius(UIRectCorner::bottomRight),
        radius(UIRectCorner::bottomLeft)});
    return path;
}

} // namespace

std::optional<UIColor> colorFromHex(const std::string& text, std::source_location location)
{
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    int32_t start = 0, end = unicode.length();
    while (start < end && isWhiteSpaceOrNewline(unicode.char32At(start)))
        start = unicode.moveIndex32(start, 1);
    while (end > start && isWhiteSpaceOrNewline(unicode.char32At(unicode.moveIndex32(end, -1))))
        end = unicode.moveIndex32(end, -1);
    icu::UnicodeString trimmed = unicode.tempSubStringBetween(start, end);
    trimmed.toUpper();
    if (trimmed.startsWith(icu::UnicodeString(u"#")))
        trimmed.remove(0, 1);
    std::string digits;
    trimmed.toUTF8String(digits);
    std::uint32_t value = scanHex(digits);
    int32_t count = trimmed.countChar32();
    if (count == 8) {
        return UIColor(static_cast<CGFloat>((value >> 24) & 0xFF) / 255, static_cast<CGFloat>((value >> 16) & 0xFF) / 255,
            static_cast<CGFloat>((value >> 8) & 0xFF) / 255, static_cast<CGFloat>(value & 0xFF) / 255);
    }
    if (count == 6) {
        return UIColor(static_cast<CGFloat>((value >> 16) & 0xFF) / 255, static_cast<CGFloat>((value >> 8) & 0xFF) / 255,
            static_cast<CGFloat>(value & 0xFF) / 255, 1);
    }
    softAssertionFailure("incorrect hex format", location);
    return std::nullopt;
}

std::string hexString(const UIColor& color)
{
    RGBAComponents c = rgba(color);
    auto byte = [](CGFloat component) -> long long {
        CGFloat scaled = component * 255;
        return std::isfinite(scaled) ? static_cast<long long>(std::clamp(scaled, -1e15, 1e15)) : 0;
    };
    char buffer[128];
    if (c.alpha < 1)
        std::snprintf(buffer, sizeof buffer, "%02llX%02llX%02llX%02llX", byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha));
    else
        std::snprintf(buffer, sizeof buffer, "%02llX%02llX%02llX", byte(c.red), byte(c.green), byte(c.blue));
    return buffer;
}

std::optional<UIColor> colorFromRGBAString(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(text);
    } else {
        std::size_t from = 0;
        while (true) {
            std::size_t at = text.find(separator, from);
            pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos)
                break;
            from = at + separator.size();
        }
    }
    if (pieces.size() != 3 && pieces.size() != 4)
        return std::nullopt;
    CGFloat values[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto value = wholeNumber(trimSpacesAndTabs(pieces[i]));
        if (!value || !(*value >= 0 && *value <= 1))
            return std::nullopt;
        values[i] = *value;
    }
    return UIColor(values[0], values[1], values[2], values[3]);
}

std::string rgbaString(const UIColor& color)
{
    RGBAComponents c = rgba(color);
    return shortestDecimal(c.red) + " " + shortestDecimal(c.green) + " " + shortestDecimal(c.blue) + " " + shortestDecimal(c.alpha);
}

RGBAComponents rgba(const UIColor& color)
{
    RGBAComponents c;
    color.getRed(c.red, c.green, c.blue, c.alpha);
    return c;
}

HSBAComponents hsba(const UIColor& color)
{
    HSBAComponents c;
    color.getHue(c.hue, c.saturation, c.brightness, c.alpha);
    return c;
}

CGFloat luminance(const UIColor& color)
{
    RGBAComponents c = rgba(color);
    return (299 * c.red + 587 * c.green + 114 * c.blue) / 1000;
}

bool isLight(const UIColor& color) { return luminance(color) > 0.5; }

UIColor blended(const UIColor& color, const UIColor& other, CGFloat ratio)
{
    RGBAComponents a = rgba(color), b = rgba(other);
    auto mix = [&](CGFloat x, CGFloat y) { return x * ratio + y * (1 - ratio); };
    return UIColor(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha));
}

UIColor blendedWithWhite(const UIColor& color, CGFloat ratio) { return blended(color, UIColor(1, 1, 1, 1), ratio); }

UIColor blendedWithBlack(const UIColor& color, CGFloat ratio) { return blended(color, UIColor(0, 0, 0, 1), ratio); }

bool isSimilar(const UIColor& color, const std::optional<UIColor>& other, CGFloat tolerance)
{
    if (!other)
        return false;
    RGBAComponents a = rgba(color), b = rgba(*other);
    CGFloat distance = std::sqrt(std::pow(a.red - b.red, 2) + std::pow(a.green - b.green, 2) + std::pow(a.blue - b.blue, 2)
        + std::pow(a.alpha - b.alpha, 2));
    return distance < 2 * tolerance;
}

UIImage makeImage(const UIColor& color, CGSize size, std::uint32_t corners, CGSize cornerRadii, CGFloat screenScale)
{
    if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height))
        return UIImage();
    UIGraphicsImageRenderer renderer(size, {screenScale, false});
    return renderer.image([&](CGContext& context) {
        CGRect bounds = CGRect::fromXYWH(0, 0, size.width, size.height);
        context.clear(bounds);
        context.setFillColor(color.cgColor());
        context.addPath(roundedRect(bounds, corners, cornerRadii));
        context.fillPath();
    });
}

UIImage makeImage(const UIColor& color, CGSize size, CGFloat cornerRadius, CGFloat screenScale)
{
    return makeImage(color, size, UIRectCorner::allCorners, {cornerRadius, cornerRadius}, screenScale);
}

UIImage makeImage(const UIColor& color, CGFloat screenScale) { return makeImage(color, {1, 1}, UIRectCorner::allCorners, {0, 0}, screenScale); }
