#include "UtilsCore/Sources/Extensions/Foundation/NSAttributedString+Extensions.hpp"

#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"

#include <cmath>
#include <limits>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <vector>

using namespace platform;

NSAttributedString makeAttributedString(const std::optional<std::string>& text, const std::optional<UIFont>& font,
    const std::optional<UIColor>& color, NSTextAlignment alignment, CGFloat lineSpacing, CGFloat kern)
{
    TextAttributes attributes;
    NSParagraphStyle style;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    attributes.paragraphStyle = style;
    attributes.kern = kern;
    attributes.foregroundColor = color;
    attributes.font = font;
    return NSAttributedString(text.value_or(""), attributes);
}

std::optional<UIFont> font(const NSAttributedString& text) { return firstAttributes(text).font; }

TextAttributes firstAttributes(const NSAttributedString& text) { return text.attributes(0); }

CGRect boundingRect(const NSAttributedString& text)
{
    constexpr CGFloat unlimited = std::numeric_limits<CGFloat>::infinity();
    return text.boundingRect({unlimited, unlimited}, NSStringDrawingOptions::usesLineFragmentOrigin);
}

NSAttributedString withFont(const NSAttributedString& text, const UIFont& font)
{
    if (text.isEmpty())
        return text;
    TextAttributes attributes = firstAttributes(text);
    attributes.font = font;
    return NSAttributedString(text.string(), attributes);
}

NSAttributedString scaledToFit(const NSAttributedString& text, CGSize size)
{
    auto current = font(text);
    if (!current)
        return text;
    CGFloat scale = aspectFitScale(boundingRect(text).size, size);
    return withFont(text, current->withSize(scale * current->pointSize()));
}

namespace {

// The pieces between white space and line breaks; neighbouring separators leave empty pieces.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> pieces(1);
    std::int32_t index = 0, length = static_cast<std::int32_t>(text.size());
    while (index < length) {
        std::int32_t start = index;
        UChar32 character;
        U8_NEXT(text.data(), index, length, character);
        bool separator = character >= 0
            && (u_isUWhiteSpace(character) || character == 0x85 || character == 0x2028 || character == 0x2029);
        if (separator)
            pieces.emplace_back();
        else
            pieces.back().append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(index - start));
    }
    return pieces;
}

std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    std::int32_t index = 0, length = static_cast<std::int32_t>(text.size());
    while (index < length) {
        UChar32 character;
        U8_NEXT(text.data(), index, length, character);
        ++count;
    }
    return count;
}

} // namespace

CGFloat longestWordFontSize(const NSAttributedString& text, CGFloat width)
{
    auto current = font(text);
    if (!current)
        return 0;
    std::string longest;
    std::size_t longestCount = 0;
    bool first = true;
    for (const std::string& word : wordsOf(text.string())) {
        std::size_t count = characterCount(word);
        if (first || count > longestCount) {
            longest = word;
            longestCount = count;
            first = false;
        }
    }
    CGFloat pointSize = current->pointSize();
    if (!(pointSize >= 1))
        return 0;
    auto largest = static_cast<long long>(std::min(pointSize, 1e6));
    TextAttributes attributes = firstAttributes(text);
    for (long long size = largest; size >= 1; --size) {
        attributes.font = current->withSize(static_cast<CGFloat>(size));
        if (boundingRect(NSAttributedString(longest, attributes)).size.width <= width)
            return static_cast<CGFloat>(size);
    }
    return 0;
}

NSAttributedString fittingLongestWord(const NSAttributedString& text, CGFloat width)
{
    auto current = font(text);
    if (!current)
        return text;
    return withFont(text, current->withSize(longestWordFontSize(text, width)));
}
