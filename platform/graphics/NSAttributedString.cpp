#include "platform/graphics/NSAttributedString.hpp"

#include "platform/graphics/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {

// Bytes in the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    return 1;
}

} // namespace

NSAttributedString::NSAttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text))
{
    for (std::size_t i = 0; i < text_.size();) {
        std::size_t bytes = std::min(sequenceLength(static_cast<unsigned char>(text_[i])), text_.size() - i);
        length_ += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    if (length_ > 0)
        runs_.push_back({{0, length_}, std::move(attributes)});
}

std::size_t NSAttributedString::byteOffset(std::size_t location) const
{
    std::size_t units = 0, i = 0;
    while (i < text_.size() && units < location) {
        std::size_t bytes = std::min(sequenceLength(static_cast<unsigned char>(text_[i])), text_.size() - i);
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return i;
}

TextAttributes NSAttributedString::attributes(std::size_t location, NSRange* effectiveRange) const
{
    for (const Run& run : runs_) {
        if (location >= run.range.location && location < run.range.end()) {
            if (effectiveRange)
                *effectiveRange = run.range;
            return run.attributes;
        }
    }
    if (effectiveRange)
        *effectiveRange = {length_, 0};
    return {};
}

std::string NSAttributedString::substring(NSRange range) const
{
    std::size_t start = byteOffset(range.location);
    std::size_t end = byteOffset(std::min(range.end(), length_));
    return text_.substr(start, end > start ? end - start : 0);
}

NSAttributedString NSAttributedString::attributedSubstring(NSRange range) const
{
    std::size_t start = std::min(range.location, length_), end = std::min(range.end(), length_);
    NSAttributedString result(substring({start, end - start}));
    result.runs_.clear();
    for (const Run& run : runs_) {
        std::size_t a = std::max(run.range.location, start), b = std::min(run.range.end(), end);
        if (a < b)
            result.runs_.push_back({{a - start, b - a}, run.attributes});
    }
    result.normalize();
    return result;
}

void NSAttributedString::normalize()
{
    std::vector<Run> merged;
    for (Run& run : runs_) {
        if (run.range.length == 0)
            continue;
        if (!merged.empty() && merged.back().attributes == run.attributes && merged.back().range.end() == run.range.location)
            merged.back().range.length += run.range.length;
        else
            merged.push_back(std::move(run));
    }
    runs_ = std::move(merged);
}

void NSAttributedString::setAttributes(const TextAttributes& attributes, NSRange range)
{
    addAttributes({}, {0, 0}); // keeps the run list whole
    std::size_t start = std::min(range.location, length_), end = std::min(range.end(), length_);
    if (start >= end)
        return;
    std::vector<Run> runs;
    for (const Run& run : runs_) {
        if (run.range.location < start)
            runs.push_back({{run.range.location, std::min(run.range.end(), start) - run.range.location}, run.attributes});
        if (run.range.end() > end) {
            std::size_t from = std::max(run.range.location, end);
            runs.push_back({{from, run.range.end() - from}, run.attributes});
        }
    }
    runs.push_back({{start, end - start}, attributes});
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.range.location < b.range.location; });
    runs_ = std::move(runs);
    normalize();
}

void NSAttributedString::addAttributes(const TextAttributes& attributes, NSRange range)
{
    std::size_t start = std::min(range.location, length_), end = std::min(range.end(), length_);
    std::vector<Run> runs;
    for (const Run& run : runs_) {
        std::size_t boundaries[] = {run.range.location, std::clamp(start, run.range.location, run.range.end()),
            std::clamp(end, run.range.location, run.range.end()), run.range.end()};
        for (int i = 0; i < 3; ++i) {
            if (boundaries[i + 1] <= boundaries[i])
                continue;
            bool inside = i == 1;
            runs.push_back({{boundaries[i], boundaries[i + 1] - boundaries[i]},
                inside ? run.attributes.merging(attributes) : run.attributes});
        }
    }
    runs_ = std::move(runs);
    normalize();
}

void NSAttributedString::append(const NSAttributedString& other)
{
    std::size_t offset = length_;
    text_ += other.text_;
    length_ += other.length_;
    for (const Run& run : other.runs_)
        runs_.push_back({{run.range.location + offset, run.range.length}, run.attributes});
    normalize();
}

CGRect NSAttributedString::boundingRect(CGSize size, std::uint32_t options) const
{
    TextLayout::Options layoutOptions;
    if ((options & NSStringDrawingOptions::usesLineFragmentOrigin) && std::isfinite(size.width))
        layoutOptions.width = size.width;
    TextLayout layout(*this, layoutOptions);
    CGSize needed = layout.size();
    return CGRect::fromXYWH(0, 0, needed.width, needed.height);
}

void NSAttributedString::draw(CGContext& context, const CGRect& rect, std::uint32_t options) const
{
    if (isEmpty())
        return;
    CGRect box = rect.standardized();
    TextLayout(*this, TextLayout::drawingOptions(box, options)).draw(context, box);
}

} // namespace platform
