/*
 * Builds a random number from single-digit drawings. compose picks a digit and then one of its
 * drawings until the length is reached, and layOut scales and places the picks side by side. Both
 * draw from the caller's generator, so reordering the random calls changes what a given seed
 * produces.
 */
#include "bench/quality/NumberComposer.hpp"

#include "tools/dataset/Dice.hpp"

#include <algorithm>
#include <stdexcept>

using namespace platform;


NumberComposer::NumberComposer(std::array<std::vector<Strokes>, 10> drawings, Layout layout)
    : drawings_(std::move(drawings))
    , layout_(layout)
{
}

NumberComposer::NumberComposer(std::array<std::vector<Strokes>, 10> drawings)
    : NumberComposer(std::move(drawings), Layout {})
{
}

bool NumberComposer::canCompose() const
{
    return std::any_of(drawings_.begin() + 1, drawings_.end(), [](const auto& drawings) { return !drawings.empty(); });
}

NumberComposer::Number NumberComposer::compose(std::size_t length, std::mt19937& random) const
{
    // With drawings of 0 alone the loop below would reject its pick forever, and with none at all
    // the range's size() - 1 would wrap.
    if (!canCompose())
        throw std::logic_error("no drawings of a digit that can start a number");
    std::vector<int> available;
    for (int digit = 0; digit < 10; ++digit)
        if (!drawings_[static_cast<std::size_t>(digit)].empty())
            available.push_back(digit);
    Number number;
    std::vector<const Strokes*> chosen;
    while (chosen.size() < length) {
        int digit = available[std::uniform_int_distribution<std::size_t>(0, available.size() - 1)(random)];
        if (digit == 0 && chosen.empty())
            continue;
        const auto& ofDigit = drawings_[static_cast<std::size_t>(digit)];
        chosen.push_back(&ofDigit[std::uniform_int_distribution<std::size_t>(0, ofDigit.size() - 1)(random)]);
        // Picks 4, 0, 7 give 4, 40, 407. An int64_t holds any 18-digit value, but not every
        // 19-digit one.
        number.value = number.value * 10 + digit;
    }
    number.strokes = layOut(chosen, random);
    return number;
}

Strokes NumberComposer::layOut(const std::vector<const Strokes*>& digits, std::mt19937& random) const
{
    Dice dice(random);
    const CGFloat height = dice.uniform(layout_.minHeight, layout_.maxHeight);
    const CGFloat baseline = 2 * height; // any place on the screen will do: only the layout matters
    CGFloat left = height / 2;
    Strokes number;
    for (const Strokes* digit : digits) {
        const CGRect box = boundingBox(*digit);
        // A digit drawn as a flat mark has no height to fit: its longer side is used.
        const CGFloat extent = box.height() > 0 ? box.height() : std::max(box.width(), 1.0);
        // For a number height of 100, a wobble of +0.1 and a box 50 high, the scale is 110 / 50 =
        // 2.2.
        const CGFloat scale = height * (1 + dice.uniform(-layout_.heightWobble, layout_.heightWobble)) / extent;
        const CGFloat bottom = baseline + height * dice.uniform(-layout_.baselineWobble, layout_.baselineWobble);
        for (const auto& stroke : *digit) {
            std::vector<CGPoint> placed;
            placed.reserve(stroke.size());
            // The box's left edge lands on left and its maxY, the lowest point as y grows down, on
            // bottom.
            for (CGPoint point : stroke)
                placed.push_back({ left + (point.x - box.minX()) * scale, bottom - (box.maxY() - point.y) * scale });
            number.push_back(std::move(placed));
        }
        // The gap is a share of the number's height, not of this digit's wobbled one.
        left += box.width() * scale + height * dice.uniform(layout_.minGap, layout_.maxGap);
    }
    return number;
}
