#include "UtilsCore/Sources/Extensions/Foundation/String+Extensions.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Numeric+Extensions.hpp"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> result;
    if (text.empty())
        return result;
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator) {
        // Without break data every code point counts as one character.
        for (int32_t i = 0; i < unicode.length();) {
            UChar32 c = unicode.char32At(i);
            std::string piece;
            icu::UnicodeString(c).toUTF8String(piece);
            result.push_back(std::move(piece));
            i += U16_LENGTH(c);
        }
        return result;
    }
    iterator->setText(unicode);
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next()) {
        std::string piece;
        unicode.tempSubStringBetween(start, end).toUTF8String(piece);
        result.push_back(std::move(piece));
    }
    return result;
}

std::string substring(std::string_view text, long long from, long long to)
{
    if (to < from)
        return {};
    const auto pieces = characters(text);
    const auto count = static_cast<long long>(pieces.size());
    const long long start = std::min(std::max(from, 0LL), count);
    // `to` is inclusive; adding one cannot overflow once it is limited to the count.
    const long long end = std::min(std::max(std::min(to, count), -1LL) + 1, count);
    std::string result;
    for (long long i = start; i < end; ++i)
        result += pieces[static_cast<std::size_t>(i)];
    return result;
}
