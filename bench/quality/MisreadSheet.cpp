/*
 * Collects misread drawings and turns them into one PNG contact sheet plus a one-line summary.
 * Each add counts a misread and, while its priority's list has room, keeps a cell with its image
 * already rendered. cells() joins the two lists into the final order, and image() and write() both
 * go through it, so picture and reported counts agree. checkWritable needs no sheet, so a caller
 * can run it before collecting anything.
 */
#include "bench/quality/MisreadSheet.hpp"

#include "bench/quality/QualityCommand.hpp"

#include "platform/foundation/FileIO.hpp"
#include "platform/graphics/CGContext.hpp"
#include "platform/graphics/NSAttributedString.hpp"
#include "platform/graphics/UIGraphicsImageRenderer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

using namespace platform;

namespace {

constexpr CGFloat inkWidth = 2.5;
constexpr CGFloat drawingMargin = 6;

// Draws the paths scaled uniformly to fit the square (less a margin), centred.
void drawPaths(CGContext& context, const std::vector<CGPath>& paths, const CGRect& square)
{
    context.setFillColor(UIColor::white().cgColor());
    context.fill(square);
    context.setStrokeColor(UIColor(0.8, 1).cgColor());
    context.setLineWidth(1);
    context.stroke(square.insetBy(0.5, 0.5));

    // The null rectangle adds nothing to a union, whereas a zero one would drag the origin into
    // the box. It stays null when no path has content, which leaves just the framed white square.
    CGRect box = CGRect::null();
    for (const CGPath& path : paths)
        if (!path.isEmpty())
            box = box.united(path.boundingBox());
    if (box.isNull())
        return;
    const CGFloat room = square.width() - 2 * drawingMargin;
    const CGFloat longer = std::max(box.width(), box.height());
    // The longer side fills the room of 96 - 2 * 6 = 84, so a 200 by 100 box is scaled by 0.42 to
    // 84 by 42. A lone dot has no extent: scale 1 avoids a division by zero, and the translation
    // below still centres it.
    const CGFloat scale = longer > 0 ? room / longer : 1;
    const CGAffineTransform fit { scale, 0, 0, scale, square.midX() - box.midX() * scale, square.midY() - box.midY() * scale };
    context.setStrokeColor(UIColor(0.08, 1).cgColor());
    context.setLineWidth(inkWidth);
    context.setLineCap(CGLineCap::round);
    context.setLineJoin(CGLineJoin::round);
    for (const CGPath& path : paths)
        context.strokePath(path, fit);
}

// The classifier's image, each pixel a square of `imageScale` pixels, so that it stays sharp.
void drawImage(CGContext& context, const DrawingReplay::Image& image, CGPoint origin)
{
    constexpr int side = DrawingReplay::imageSide;
    constexpr CGFloat pixel = MisreadSheet::imageScale;
    context.setFillColor(UIColor::black().cgColor());
    context.fill(CGRect::fromXYWH(origin.x, origin.y, side * pixel, side * pixel));
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            if (const std::uint8_t value = image[static_cast<std::size_t>(row * side + column)]) {
                context.setFillColor(UIColor(value / 255.0, 1).cgColor());
                context.fill(CGRect::fromXYWH(origin.x + column * pixel, origin.y + row * pixel, pixel, pixel));
            }
}

void drawLine(CGContext& context, const std::string& text, const CGRect& rect, CGFloat size, UIFontWeight weight)
{
    TextAttributes attributes;
    attributes.font = UIFont::systemFont(size, weight);
    attributes.foregroundColor = UIColor(0.1, 1);
    NSParagraphStyle paragraph;
    paragraph.lineBreakMode = NSLineBreakMode::byTruncatingTail;
    attributes.paragraphStyle = paragraph;
    NSAttributedString(text, attributes).draw(context, rect);
}

void drawCell(CGContext& context, const MisreadSheet::Cell& cell, CGPoint origin)
{
    constexpr CGFloat padding = MisreadSheet::padding;
    const CGRect square = CGRect::fromXYWH(origin.x + padding, origin.y + padding, MisreadSheet::drawingSide,
        MisreadSheet::drawingSide);
    drawPaths(context, cell.paths, square);
    drawImage(context, cell.image, { square.maxX() + padding, square.minY() });
    const CGFloat width = MisreadSheet::cellWidth - 2 * padding;
    // The gap of 3 is also written into cellHeight (6 + 96 + 3 + 2 * 15 + 6 = 141), so the two
    // must change together.
    const CGFloat top = square.maxY() + 3;
    drawLine(context, cell.title, CGRect::fromXYWH(square.minX(), top, width, MisreadSheet::lineHeight), 11,
        UIFontWeight::semibold());
    drawLine(context, cell.detail,
        CGRect::fromXYWH(square.minX(), top + MisreadSheet::lineHeight, width, MisreadSheet::lineHeight), 10,
        UIFontWeight::regular());
}

} // namespace

MisreadSheet::MisreadSheet(std::size_t limit)
    : limit_(limit)
{
}

// Permission is tested on the folder, not on an existing file, because creating or replacing an
// entry needs write and search rights there.
void MisreadSheet::checkWritable(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string problem;
    // A path ending in a slash has an empty filename and counts as a folder. The error_code
    // overloads make a missing path answer false instead of throwing.
    if (path.filename().empty() || std::filesystem::is_directory(path, error))
        problem = "it is a folder";
    else if (!std::filesystem::is_directory(folder, error))
        problem = "no folder " + folder.string();
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        problem = std::strerror(errno);
    if (!problem.empty())
        throw QualityCommand::Failure("--misreads: cannot write " + path.string() + ": " + problem);
}

void MisreadSheet::add(const std::vector<CGPath>& paths, DrawingKind kind, std::string title, std::string detail,
    Priority priority)
{
    ++misreads_;
    firstMisreads_ += priority == Priority::first;
    std::vector<Cell>& cells = priority == Priority::first ? first_ : others_;
    // Each list is capped on its own, because first-priority misreads may still arrive after the
    // normal ones have filled theirs. With a limit of 400, 400 normal ones followed by 10 first
    // ones show as 10 + 390. Past the cap a drawing is counted but not rendered.
    if (cells.size() < limit_)
        cells.push_back({ paths, DrawingReplay::render(paths, kind), std::move(title), std::move(detail) });
}

// The pointers lead into the sheet's own vectors, so a later add, which may reallocate them, can
// leave them dangling.
std::vector<const MisreadSheet::Cell*> MisreadSheet::cells() const
{
    std::vector<const Cell*> shown;
    for (const std::vector<Cell>* cells : { &first_, &others_ })
        for (const Cell& cell : *cells)
            if (shown.size() < limit_)
                shown.push_back(&cell);
    return shown;
}

CGImage MisreadSheet::image() const
{
    const std::vector<const Cell*> shown = cells();
    const std::size_t count = std::max<std::size_t>(shown.size(), 1);
    const std::size_t across = std::min<std::size_t>(count, columns);
    // Rounds up: 12 cells take one row, 13 take (13 + 11) / 12 = 2, for a sheet of 2040 by 282
    // pixels. The count of at least 1 keeps both sides non-zero for an empty sheet.
    const std::size_t down = (count + columns - 1) / columns;
    const CGSize size { static_cast<CGFloat>(across * cellWidth), static_cast<CGFloat>(down * cellHeight) };
    return UIGraphicsImageRenderer(size, { .scale = 1, .opaque = true })
        .image([&](CGContext& context) {
            context.setFillColor(UIColor(0.9, 1).cgColor());
            context.fill(CGRect::fromXYWH(0, 0, size.width, size.height));
            for (std::size_t i = 0; i < shown.size(); ++i)
                drawCell(context, *shown[i],
                    { static_cast<CGFloat>(i % columns * cellWidth), static_cast<CGFloat>(i / columns * cellHeight) });
        })
        .cgImage();
}

void MisreadSheet::write(const std::filesystem::path& path, std::ostream& report) const
{
    const std::optional<Data> png = image().pngData();
    if (!png)
        throw QualityCommand::Failure("--misreads: the sheet could not be encoded as PNG");
    try {
        writeFileAtomically(path, *png);
    } catch (const std::exception& error) {
        throw QualityCommand::Failure("--misreads: cannot write " + path.string() + ": " + error.what());
    }
    // Reached only once the file is written. A cell exists only for a counted misread, so shown
    // can't exceed misreads_ and the unsigned subtraction below doesn't wrap.
    const std::size_t shown = cells().size();
    report << "misreads: " << misreads_ << " drawings read wrong";
    if (firstMisreads_ > 0)
        report << " (" << firstMisreads_ << " of them put first)";
    report << ", " << shown << " on the sheet " << path.string();
    if (shown < misreads_)
        report << ", " << misreads_ - shown << " left off";
    report << "\n";
}
