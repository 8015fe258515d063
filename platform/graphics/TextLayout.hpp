#pragma once

#include "platform/graphics/NSAttributedString.hpp"

#include <optional>

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;
typedef struct _PangoRectangle PangoRectangle;

namespace platform {

class CGContext;

// Attributed text laid out by Pango (not a public type of the platform layer: the text
// types measure and draw through it). Positions are in points from the top-left corner of
// the text's box.
class TextLayout {
public:
    struct Options {
        std::optional<CGFloat> width;     // wrap (or truncate) within this width
        std::optional<CGFloat> maxHeight; // lines below this are left out
        bool truncatesLastVisibleLine = false;
        // Lines after this many are left out. A line is as tall as the tallest font on it,
        // and a fallback font (another script's letters beside Latin ones) can make it
        // taller than the requested font's line: a limit in lines keeps such a line where
        // a limit in heights taken from the requested font would leave it out.
        std::optional<int> maxLines;
    };

    TextLayout(const NSAttributedString& text, Options options);
    // The options of text drawn into a box with NSStringDrawingOptions.
    static Options drawingOptions(const CGRect& box, std::uint32_t drawingOptions);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The size of all lines (not limited by maxHeight): the widest line and the total height.
    CGSize size() const;
    // The height of the lines that fit maxHeight and maxLines.
    CGFloat visibleHeight() const;
    // How many lines the text takes, all of them (not limited by maxHeight or maxLines).
    int lineCount() const;
    // Whether a line is cut short with an ellipsis.
    bool isEllipsized() const;
    // Draws the lines that fit into the box, starting at the box's top: the edge at the top
    // of the bitmap, whichever way the context's y axis runs. Text is drawn straight at a
    // whole number of pixels per point or at the screen's scale; under any other mapping (a
    // view scaled or turned by its transform, mostly while that animates) it is drawn at the
    // screen's scale (or a whole multiple of it, when enlarged) into a bitmap that is then
    // mapped, as a layer's contents are. Each mapping the letters are drawn at keeps their
    // shapes in the font library's caches, and a scaling animation would give each frame a
    // mapping of its own.
    void draw(CGContext& context, const CGRect& box) const;

    // ---- the screen ----
    // The pixels per point of the window the text is shown in (1 until set); any thread.
    static void setScreenScale(CGFloat scale);
    static CGFloat screenScale();

private:
    template <class Function>
    void forEachVisibleLine(Function function) const;
    // The visible lines into `cr`, whose user space has its origin at the box's top-left
    // corner and its y axis running down.
    void showLines(cairo_t* cr, CGFloat boxWidth) const;
    // Where a line whose logical extents are `logical` starts in the box.
    CGFloat lineStart(const PangoRectangle& logical, CGFloat boxWidth) const;
    // The same through a bitmap drawn `pixelsPerPoint` to a point; false, having drawn
    // nothing, when the source is not a plain colour or the bitmap cannot be made.
    bool showLinesThroughBitmap(cairo_t* cr, CGFloat boxWidth, CGFloat pixelsPerPoint) const;

    PangoLayout* layout_ = nullptr;
    Options options_;
    bool clips_ = false;
    NSTextAlignment alignment_ = NSTextAlignment::natural;
};

} // namespace platform
