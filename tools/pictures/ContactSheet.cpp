// riddles-contact-sheet OUTPUT.png [LEVEL...]
//
// Draws every riddle picture of the built-in catalogue onto one sheet for review: for each
// level with a picture, its number and answer, the content picture beside its preview as the
// game loads them (through the asset bundle and the game's SVG decoder), the region of the
// answer's box drawn over incomplete pictures, and both again at thumbnail size. Levels can
// be picked by number (catalogue positions); without them the whole catalogue is drawn.
// Missing or undecodable pictures are drawn as a red cross and counted in the exit status.

#include "Sources/Common/Model/Riddle/Riddles.hpp"
#include "Sources/Catalogue/Assets/AssetBundle.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"
#include "platform/foundation/FileIO.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/NSAttributedString.hpp"
#include "platform/graphics/UIGraphicsImageRenderer.hpp"

#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr CGFloat picture = 260; // side of the square each full-size picture is fitted into
constexpr CGFloat thumbnail = 100; // the level grid's thumbnail side
constexpr CGFloat gap = 12;
constexpr CGFloat label = 26;
constexpr CGFloat cellWidth = 2 * picture + thumbnail + 4 * gap;
constexpr CGFloat cellHeight = label + picture + 2 * gap;
constexpr int columns = 3;

struct Entry {
    std::size_t level;
    const Riddle* riddle;
    ImageAsset content;
    std::optional<ImageAsset> preview;
    std::optional<DoodleBox> box; // incomplete pictures only
};

std::string answerText(const Riddle& riddle)
{
    if (auto math = riddle.answer.mathAnswer())
        return std::to_string(math->value);
    const auto& doodle = *riddle.answer.doodleAnswer();
    std::string text(rawValue(doodle.doodle));
    if (!doodle.similarDoodles.empty()) {
        text += " (";
        for (std::size_t i = 0; i < doodle.similarDoodles.size(); ++i)
            text += (i ? ", " : "") + std::string(rawValue(doodle.similarDoodles[i]));
        text += ")";
    }
    return text;
}

void drawText(CGContext& context, const std::string& text, CGRect rect, CGFloat size, UIColor color)
{
    TextAttributes attributes;
    attributes.font = UIFont::systemFont(size, UIFontWeight::medium());
    attributes.foregroundColor = color;
    NSAttributedString(text, attributes).draw(context, rect);
}

void cross(CGContext& context, CGRect rect)
{
    context.setStrokeColor(UIColor(0.9, 0.1, 0.1, 1).cgColor());
    context.setLineWidth(3);
    CGPath path;
    path.move({ rect.minX(), rect.minY() });
    path.addLine({ rect.maxX(), rect.maxY() });
    path.move({ rect.maxX(), rect.minY() });
    path.addLine({ rect.minX(), rect.maxY() });
    context.beginPath();
    context.addPath(path);
    context.strokePath();
}

// Draws the picture fitted and centred in the square at `origin`, as an aspect-fit image
// view shows it; false when it cannot be loaded. The fitted frame comes back in `frame`.
bool drawFitted(CGContext& context, const AssetBundle& bundle, const ImageAsset& asset, CGPoint origin, CGFloat side,
    CGRect& frame)
{
    const CGRect square = CGRect::fromXYWH(origin.x, origin.y, side, side);
    context.setStrokeColor(UIColor(0.8, 0.78, 0.72, 1).cgColor());
    context.setLineWidth(1);
    context.stroke(square);
    std::optional<UIImage> image;
    if (auto file = bundle.imageFile(asset.name))
        image = UIImage::fromFile(*file, 2);
    if (!image || image->isEmpty()) {
        cross(context, square);
        return false;
    }
    const CGSize fitted = aspectFit(image->size(), square.size);
    frame = CGRect::fromXYWH(square.midX() - fitted.width / 2, square.midY() - fitted.height / 2, fitted.width,
        fitted.height);
    image->draw(context, frame);
    return true;
}

void drawBox(CGContext& context, const DoodleBox& box, const CGRect& frame)
{
    const CGRect region = box.rect(frame).intersection(frame.insetBy(-6, -6));
    context.setFillColor(UIColor(0.95, 0.2, 0.2, 0.12).cgColor());
    context.fill(region);
    context.setStrokeColor(UIColor(0.9, 0.15, 0.15, 0.9).cgColor());
    context.setLineWidth(2);
    context.stroke(region);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: riddles-contact-sheet OUTPUT.png [LEVEL...]\n";
        return 2;
    }
    std::set<std::size_t> picked;
    for (int i = 2; i < argc; ++i)
        picked.insert(std::stoul(argv[i]));

    const auto& catalogue = Riddles::catalogue();
    std::vector<Entry> entries;
    for (std::size_t level = 0; level < catalogue.size(); ++level) {
        const Riddle& riddle = catalogue[level];
        if (!picked.empty() && !picked.contains(level))
            continue;
        Entry entry { level, &riddle, {}, std::nullopt, std::nullopt };
        if (auto expression = riddle.content.as<Riddle::Content::DoodleExpression>())
            entry.content = expression->expression;
        else if (auto image = riddle.content.as<Riddle::Content::IncompleteImage>())
            entry.content = image->image;
        else
            continue;
        if (auto doodle = riddle.answer.doodleAnswer()) {
            entry.preview = doodle->preview;
            if (riddle.content.kind() == Riddle::Content::Kind::incompleteImage)
                entry.box = doodle->box;
        }
        entries.push_back(std::move(entry));
    }

    const auto& bundle = AssetBundle::shared();
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    const CGSize size { columns * cellWidth, rows * cellHeight };
    int failures = 0;
    const UIImage sheet = UIGraphicsImageRenderer(size).image([&](CGContext& context) {
        // The game shows its pictures over paper, so the sheet does too.
        context.setFillColor(UIColor(0.97, 0.95, 0.91, 1).cgColor());
        context.fill(makeRect(size));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            const CGPoint cell { (i % columns) * cellWidth + gap, (i / columns) * cellHeight + gap / 2 };
            drawText(context, "#" + std::to_string(entry.level) + "  " + entry.content.name + "  →  " + answerText(*entry.riddle),
                CGRect::fromXYWH(cell.x, cell.y, cellWidth - 2 * gap, label), 14, UIColor::black());
            const CGFloat top = cell.y + label;
            CGRect frame;
            if (drawFitted(context, bundle, entry.content, { cell.x, top }, picture, frame)) {
                if (entry.box)
                    drawBox(context, *entry.box, frame);
            } else {
                ++failures;
            }
            CGRect thumbFrame;
            if (!drawFitted(context, bundle, entry.content, { cell.x + 2 * picture + 2 * gap, top }, thumbnail, thumbFrame))
                ++failures;
            if (entry.preview) {
                CGRect previewFrame;
                if (!drawFitted(context, bundle, *entry.preview, { cell.x + picture + gap, top }, picture, previewFrame))
                    ++failures;
                if (!drawFitted(context, bundle, *entry.preview,
                        { cell.x + 2 * picture + 2 * gap, top + thumbnail + gap }, thumbnail, thumbFrame))
                    ++failures;
            }
        }
    });
    auto png = sheet.cgImage().pngData();
    if (!png) {
        std::cerr << "riddles-contact-sheet: the sheet could not be encoded\n";
        return 1;
    }
    writeFileAtomically(argv[1], *png);
    std::cout << argv[1] << ": " << entries.size() << " levels, " << failures / 2 << " pictures missing or broken\n";
    return failures ? 1 : 0;
}
