#include "bench/quality/MisreadSheet.hpp"

#include "bench/quality/QualityCommand.hpp"
#include "platform/foundation/FileIO.hpp"
#include "tests/support/Snapshots.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <sstream>

using platform::CGImage;
using platform::CGPath;
using platform::CGRect;

namespace {

// A stroke from one point to the other, in screen points.
CGPath line(double x0, double y0, double x1, double y1)
{
    CGPath path;
    path.move({ x0, y0 });
    path.addLine({ x1, y1 });
    return path;
}

// The pixels in the rectangle darker (below `below`) or lighter (above `above`) than a grey.
int countPixels(const CGImage& image, const CGRect& rect, int below, int above = 256)
{
    int count = 0;
    for (int row = static_cast<int>(rect.minY()); row < static_cast<int>(rect.maxY()); ++row)
        for (int column = static_cast<int>(rect.minX()); column < static_cast<int>(rect.maxX()); ++column) {
            const int green = (image.pixel(column, row) >> 8) & 0xFF;
            count += green < below || green > above;
        }
    return count;
}

} // namespace

TEST(MisreadSheet, DrawsEachMisreadWithInkTheClassifiersImageAndItsTwoLines)
{
    MisreadSheet sheet;
    // A "1" written far from the origin and a doodle's cross: each is fitted into its square.
    sheet.add({ line(500, 300, 500, 400) }, DrawingKind::digit, "1 → 7", "one digit, misread");
    sheet.add({ line(0, 0, 200, 100), line(0, 100, 200, 0) }, DrawingKind::doodle, "tree → broccoli 0.41", "label #4 at 0.02");
    // A drawing without paths gets its cell, with nothing in its square.
    sheet.add({}, DrawingKind::digit, "5 → nothing", "one digit, misgrouped (0 groups)");
    const CGImage image = sheet.image();
    platform::writeFileAtomically(snapshotPath("MisreadSheet.png"), *image.pngData());

    ASSERT_EQ(image.width(), 3 * MisreadSheet::cellWidth);
    ASSERT_EQ(image.height(), MisreadSheet::cellHeight);
    const std::vector<int> inkExpected { 1, 1, 0 };
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        const double left = cell * MisreadSheet::cellWidth + MisreadSheet::padding;
        const double top = MisreadSheet::padding;
        // Ink inside the square, off its one-pixel border: about a line's length or nothing.
        const CGRect square = CGRect::fromXYWH(left + 2, top + 2, MisreadSheet::drawingSide - 4, MisreadSheet::drawingSide - 4);
        const int ink = countPixels(image, square, 64);
        EXPECT_EQ(ink > 100, inkExpected[static_cast<std::size_t>(cell)] == 1) << ink << " dark pixels";
        // The classifier's image beside it shows white strokes on black when there is ink.
        const CGRect classified = CGRect::fromXYWH(left + MisreadSheet::drawingSide + MisreadSheet::padding, top,
            DrawingReplay::imageSide * MisreadSheet::imageScale, DrawingReplay::imageSide * MisreadSheet::imageScale);
        EXPECT_EQ(countPixels(image, classified, 0, 128) > 20, inkExpected[static_cast<std::size_t>(cell)] == 1);
        // Both lines of text are written under the square.
        for (int textLine = 0; textLine < 2; ++textLine) {
            const CGRect text = CGRect::fromXYWH(left, top + MisreadSheet::drawingSide + 3 + textLine * MisreadSheet::lineHeight,
                MisreadSheet::cellWidth - 2 * MisreadSheet::padding, MisreadSheet::lineHeight);
            EXPECT_GT(countPixels(image, text, 100), 20) << "line " << textLine;
        }
    }
}

TEST(MisreadSheet, ShowsTheFirstMisreadsAheadOfTheOthersUpToItsLimitAndCountsTheRest)
{
    MisreadSheet sheet(3);
    const std::vector<std::pair<std::string, MisreadSheet::Priority>> added {
        { "a", MisreadSheet::Priority::normal },
        { "b", MisreadSheet::Priority::first },
        { "c", MisreadSheet::Priority::normal },
        { "d", MisreadSheet::Priority::first },
        { "e", MisreadSheet::Priority::normal },
    };
    for (const auto& [title, priority] : added)
        sheet.add({ line(0, 0, 10, 10) }, DrawingKind::doodle, title, "", priority);

    std::string shown;
    for (const MisreadSheet::Cell* cell : sheet.cells())
        shown += cell->title;
    EXPECT_EQ(shown, "bda");
    EXPECT_EQ(sheet.misreads(), 5u);
    EXPECT_EQ(sheet.leftOff(), 2u);

    // Written, the file holds the sheet and the report says what was left off.
    TemporaryDirectory folder;
    std::ostringstream report;
    sheet.write(folder / "misreads.png", report);
    const std::optional<CGImage> written = CGImage::fromPNGFile(folder / "misreads.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, sheet.image());
    EXPECT_NE(report.str().find("5 drawings read wrong (2 of them put first), 3 on the sheet"), std::string::npos)
        << report.str();
    EXPECT_NE(report.str().find("2 left off"), std::string::npos) << report.str();
}

TEST(MisreadSheet, RefusesAPathItCannotWriteWithAMessageNamingIt)
{
    TemporaryDirectory folder;
    MisreadSheet sheet;
    sheet.add({ line(0, 0, 10, 10) }, DrawingKind::digit, "1 → 7", "");
    // A missing folder and a folder in the file's place: refused before any work is done, and
    // by the writing itself.
    for (const std::filesystem::path& path : { folder / "missing" / "misreads.png", folder.path() }) {
        SCOPED_TRACE(path);
        try {
            MisreadSheet::checkWritable(path);
            ADD_FAILURE() << "accepted";
        } catch (const QualityCommand::Failure& failure) {
            EXPECT_NE(std::string(failure.what()).find(path.string()), std::string::npos) << failure.what();
        }
        std::ostringstream report;
        EXPECT_THROW(sheet.write(path, report), QualityCommand::Failure);
        EXPECT_EQ(report.str(), "");
    }
    EXPECT_NO_THROW(MisreadSheet::checkWritable(folder / "misreads.png"));
    EXPECT_NO_THROW(MisreadSheet::checkWritable("misreads.png")) << "a bare name is in the working folder";
}
