#pragma once

#include "platform/graphics/CGImage.hpp"
#include "platform/graphics/CGPath.hpp"
#include "tools/dataset/DrawingKind.hpp"
#include "tools/dataset/DrawingReplay.hpp"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// A contact sheet of the drawings the game read wrong, for looking at what fails: each cell
// shows the paths the game judged (dark ink on white, fitted into a square), beside them the
// 28 × 28 image the classifier saw (white on black, each pixel 2 × 2), and under them two
// short lines: the label and what was read, and a detail. Holds at most `limit` cells:
// the ones added as `Priority::first` before the others, each kind in the order added; the
// rest are only counted. A plain value; one thread.
class MisreadSheet {
public:
    static constexpr std::size_t defaultLimit = 400;

    // Whether a misread is one of those to look at before the others.
    enum class Priority { first, normal };

    struct Cell {
        std::vector<platform::CGPath> paths; // as the game got them, in screen points
        DrawingReplay::Image image;
        std::string title;  // "4 → 9"
        std::string detail; // "misgrouped (2 groups)"
    };

    // The geometry of the sheet, in pixels.
    static constexpr int drawingSide = 96;
    static constexpr int imageScale = 2;
    static constexpr int padding = 6;
    static constexpr int lineHeight = 15;
    static constexpr int cellWidth = padding + drawingSide + padding + DrawingReplay::imageSide * imageScale + padding;
    static constexpr int cellHeight = padding + drawingSide + 3 + 2 * lineHeight + padding;
    static constexpr int columns = 12;

    // --- creation
    explicit MisreadSheet(std::size_t limit = defaultLimit);

    // Throws QualityCommand::Failure, before any work is done, when the sheet clearly could not
    // be written there: its folder is missing or not writable, or the path is a folder.
    static void checkWritable(const std::filesystem::path& path);

    // --- adding
    // One misread drawing: its paths as the game got them (rendered as the classifier of the
    // kind saw them, for the cell's image) and the cell's two lines.
    void add(const std::vector<platform::CGPath>& paths, DrawingKind kind, std::string title, std::string detail,
        Priority priority = Priority::normal);

    // --- reading
    // Every misread added, shown or not.
    std::size_t misreads() const { return misreads_; }
    // The cells on the sheet, in their order: the first ones, then the others, at most the limit.
    std::vector<const Cell*> cells() const;
    std::size_t leftOff() const { return misreads_ - cells().size(); }

    // --- drawing
    // The sheet: the cells left to right, top to bottom, `columns` a row (fewer when there are
    // fewer cells); a single empty cell's size when there are none.
    platform::CGImage image() const;
    // Writes image() as a PNG file (replacing the file in one step) and says on `report` how
    // many misreads there were, how many of them were put first and how many were left off. Throws QualityCommand::Failure naming
    // the path when it cannot be written.
    void write(const std::filesystem::path& path, std::ostream& report) const;

private:
    std::size_t limit_;
    std::size_t misreads_ = 0;
    std::size_t firstMisreads_ = 0;
    std::vector<Cell> first_;
    std::vector<Cell> others_;
};
