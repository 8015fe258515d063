#include "platform/graphics/TextLayout.hpp"

#include "platform/graphics/CGContext.hpp"
#include "platform/foundation/Cache.hpp"
#include "platform/graphics/PangoSupport.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>
#include <pango/pangocairo.h>

namespace platform {

namespace {

int pangoUnits(CGFloat value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1e6) * PANGO_SCALE)); }

guint16 colorComponent(CGFloat value)
{
    return static_cast<guint16>(std::lround((std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0)) * 65535));
}

void addAttribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

bool isHangul(gunichar c)
{
    return (c >= 0xAC00 && c <= 0xD7A3) // syllables
        || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) // jamo, compatibility jamo
        || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF); // jamo extended A and B
}

// Korean is read in words set apart by spaces, and its readers expect lines to break at
// those spaces only; the default rules would break between any two Hangul syllables. Each
// run of Hangul letters is kept whole (a word wider than the line overflows it).
void keepHangulWordsWhole(PangoAttrList* list, const std::string& text)
{
    std::optional<std::size_t> word;
    std::size_t at = 0;
    while (true) {
        std::size_t next = text.size();
        bool hangul = false;
        if (at < text.size()) {
            const gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
            const bool valid = c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2);
            hangul = valid && isHangul(c);
            // A byte that starts no character is passed over on its own.
            next = valid ? static_cast<std::size_t>(g_utf8_next_char(text.data() + at) - text.data()) : at + 1;
        }
        if (hangul && !word)
            word = at;
        if (!hangul && word) {
            addAttribute(list, pango_attr_allow_breaks_new(false), *word, at);
            word.reset();
        }
        if (at >= text.size())
            break;
        at = next;
    }
}

// The font a run of the text asks for, by byte range.
struct AskedFont {
    std::size_t start = 0, end = 0;
    UIFont font;
};

// Values worked out from the font list, kept until it changes; at most `limit` (the least
// recently used go first), 0 for no limit. Under Pango's lock, as everything here is.
template <class Value>
class FontListCache {
public:
    explicit FontListCache(std::size_t limit = 0) { entries_.setCountLimit(limit); }

    template <class Make>
    std::shared_ptr<Value> get(const std::string& key, Make make)
    {
        if (generation_ != pango_support::fontsGeneration()) {
            entries_.removeAllObjects();
            generation_ = pango_support::fontsGeneration();
        }
        auto value = entries_.object(key);
        if (!value) {
            value = make();
            entries_.setObject(value, key);
        }
        return value;
    }

private:
    unsigned generation_ = 0;
    Cache<std::string, Value> entries_;
};

// The asked font as Pango loads it; null when it cannot be loaded.
std::shared_ptr<PangoFont> loadedFont(const UIFont& font)
{
    static FontListCache<PangoFont> known;
    return known.get(font.fontName() + "/" + std::to_string(font.weight().openTypeWeight()), [&] {
        PangoFontDescription* description = font.withSize(64).makePangoDescription();
        PangoFont* loaded = pango_context_load_font(pango_support::context(), description);
        pango_font_description_free(description);
        return std::shared_ptr<PangoFont>(loaded, [](PangoFont* f) {
            if (f)
                g_object_unref(f);
        });
    });
}

// Whether the font has a glyph for every character of the bytes. Control characters and
// ASCII are taken as there: every font the game asks for has the ASCII letters.
bool hasEveryCharacter(const UIFont& font, std::string_view text)
{
    const auto nonASCII = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (nonASCII == text.end())
        return true;
    const auto loaded = loadedFont(font);
    if (!loaded)
        return false;
    for (const char* at = &*nonASCII; at < text.data() + text.size(); at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char_validated(at, static_cast<gssize>(text.data() + text.size() - at));
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || (c >= 0x20 && !pango_font_has_char(loaded.get(), c)))
            return false;
    }
    return true;
}

// A run of the text set to a lighter weight than its font asks for.
struct LighterRun {
    std::size_t start, end;
    int weight;
};

// The runs another family supplies in a face heavier than asked, where that family has a
// face no heavier than asked: such runs get the heaviest of those.
std::vector<LighterRun> lighterRuns(PangoAttrList* list, std::string_view text, const std::vector<AskedFont>& asked)
{
    static FontListCache<std::vector<int>> familyWeights;
    std::vector<LighterRun> lighter;
    GList* items = pango_itemize(pango_support::context(), text.data(), 0, static_cast<int>(text.size()), list, nullptr);
    for (GList* node = items; node; node = node->next) {
        auto* item = static_cast<PangoItem*>(node->data);
        const auto start = static_cast<std::size_t>(item->offset);
        const auto run = std::find_if(asked.begin(), asked.end(), [&](const AskedFont& a) { return a.start <= start && start < a.end; });
        if (item->analysis.font && run != asked.end()) {
            PangoFontDescription* used = pango_font_describe(item->analysis.font);
            const char* family = pango_font_description_get_family(used);
            const int weight = pango_font_description_get_weight(used);
            const int askedWeight = run->font.weight().openTypeWeight();
            if (family && family != run->font.familyName() && weight > askedWeight) {
                const auto weights = familyWeights.get(family, [&] { return std::make_shared<std::vector<int>>(UIFont::faceWeights(family)); });
                const auto above = std::upper_bound(weights->begin(), weights->end(), askedWeight);
                if (above != weights->begin() && *std::prev(above) < weight)
                    lighter.push_back({ start, start + static_cast<std::size_t>(item->length), *std::prev(above) });
            }
            pango_font_description_free(used);
        }
        pango_item_free(item);
    }
    g_list_free(items);
    return lighter;
}

// Letters the asked font lacks (CJK, Thai beside Lato) come from another family, and
// fontconfig takes that family's nearest face: for semibold, where the family has only a
// regular and a bold face, the bold one, which reads far heavier than the asked font's own
// semibold beside it. Such a run gets the heaviest face of its family that is not heavier
// than asked. What a text needs is kept: a label that fits its text to its width lays it
// out a dozen times at sizes that change nothing here.
void keepOtherFamiliesNoHeavierThanAsked(PangoAttrList* list, const char* text, const std::vector<AskedFont>& asked)
{
    const std::string_view view(text);
    // Only weights above regular are looked at: there a family with no face between regular
    // and bold is given its bold one.
    const auto needsAnother = [&](const AskedFont& a) {
        return a.font.weight().openTypeWeight() > 400 && a.start < view.size()
            && !hasEveryCharacter(a.font, view.substr(a.start, std::min(a.end, view.size()) - a.start));
    };
    if (std::none_of(asked.begin(), asked.end(), needsAnother))
        return;
    static FontListCache<std::vector<LighterRun>> known(1024);
    std::string key = std::to_string(view.size()) + ":" + std::string(view);
    for (const AskedFont& a : asked)
        key += "\n" + std::to_string(a.start) + "-" + std::to_string(a.end) + " " + a.font.fontName() + " "
            + std::to_string(a.font.weight().openTypeWeight());
    const auto lighter = known.get(key, [&] { return std::make_shared<std::vector<LighterRun>>(lighterRuns(list, view, asked)); });
    for (const LighterRun& run : *lighter)
        addAttribute(list, pango_attr_weight_new(static_cast<PangoWeight>(run.weight)), run.start, run.end);
}

const UIFont& defaultFont()
{
    static const UIFont font = UIFont::systemFont(12);
    return font;
}

} // namespace

TextLayout::TextLayout(const NSAttributedString& text, Options options)
    : options_(options)
{
    std::lock_guard lock(pango_support::mutex());
    layout_ = pango_layout_new(pango_support::context());
    pango_layout_set_text(layout_, text.string().c_str(), static_cast<int>(text.string().size()));

    PangoAttrList* list = pango_attr_list_new();
    std::vector<AskedFont> asked;
    for (const auto& run : text.runs()) {
        std::size_t start = text.byteOffset(run.range.location), end = text.byteOffset(run.range.end());
        const TextAttributes& a = run.attributes;
        const UIFont& font = a.font ? *a.font : defaultFont();
        asked.push_back({ start, end, font });
        PangoFontDescription* description = font.makePangoDescription();
        addAttribute(list, pango_attr_font_desc_new(description), start, end);
        pango_font_description_free(description);
        // Lines are as tall as the font says (ascender, descender and leading), as the
        // interface measures them; Pango alone would leave the leading out.
        addAttribute(list, pango_attr_line_height_new_absolute(static_cast<int>(std::lround(font.lineHeight() * PANGO_SCALE))),
            start, end);
        auto rgba = a.foregroundColor.value_or(UIColor::black()).cgColor().rgba();
        addAttribute(list, pango_attr_foreground_new(colorComponent(rgba[0]), colorComponent(rgba[1]), colorComponent(rgba[2])),
            start, end);
        addAttribute(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, colorComponent(rgba[3]))), start, end);
        if (a.kern && *a.kern != 0)
            addAttribute(list, pango_attr_letter_spacing_new(static_cast<int>(std::lround(*a.kern * PANGO_SCALE))), start, end);
        if (a.underlineStyle) {
            PangoUnderline underline = *a.underlineStyle == NSUnderlineStyle::double_ ? PANGO_UNDERLINE_DOUBLE
                : *a.underlineStyle == NSUnderlineStyle::thick                       ? PANGO_UNDERLINE_SINGLE_LINE
                                                                                     : PANGO_UNDERLINE_SINGLE;
            addAttribute(list, pango_attr_underline_new(underline), start, end);
        }
    }
    keepHangulWordsWhole(list, text.string());
    keepOtherFamiliesNoHeavierThanAsked(list, pango_layout_get_text(layout_), asked);
    pango_layout_set_attributes(layout_, list);
    pango_attr_list_unref(list);

    NSParagraphStyle style = text.attributes(0).paragraphStyle.value_or(NSParagraphStyle {});
    alignment_ = style.alignment;
    pango_layout_set_spacing(layout_, pangoUnits(style.lineSpacing));
    pango_layout_set_alignment(layout_, style.alignment == NSTextAlignment::center ? PANGO_ALIGN_CENTER
            : style.alignment == NSTextAlignment::right                          ? PANGO_ALIGN_RIGHT
                                                                                 : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout_, style.alignment == NSTextAlignment::justified);
    bool finiteWidth = options.width && std::isfinite(*options.width) && *options.width < 1e6;
    switch (style.lineBreakMode) {
    case NSLineBreakMode::byWordWrapping:
    case NSLineBreakMode::byCharWrapping:
        if (finiteWidth) {
            pango_layout_set_width(layout_, pangoUnits(*options.width));
            pango_layout_set_wrap(layout_,
                style.lineBreakMode == NSLineBreakMode::byCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
            if (options.truncatesLastVisibleLine && options.maxHeight && std::isfinite(*options.maxHeight)) {
                pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
                pango_layout_set_height(layout_, pangoUnits(*options.maxHeight));
            }
        }
        break;
    case NSLineBreakMode::byClipping:
        clips_ = true;
        break;
    case NSLineBreakMode::byTruncatingHead:
    case NSLineBreakMode::byTruncatingTail:
    case NSLineBreakMode::byTruncatingMiddle:
        if (finiteWidth) {
            pango_layout_set_width(layout_, pangoUnits(*options.width));
            pango_layout_set_height(layout_, -1); // one line per paragraph
            pango_layout_set_ellipsize(layout_, style.lineBreakMode == NSLineBreakMode::byTruncatingHead ? PANGO_ELLIPSIZE_START
                    : style.lineBreakMode == NSLineBreakMode::byTruncatingMiddle                       ? PANGO_ELLIPSIZE_MIDDLE
                                                                                                       : PANGO_ELLIPSIZE_END);
        }
        break;
    }
}

TextLayout::Options TextLayout::drawingOptions(const CGRect& rect, std::uint32_t drawingOptions)
{
    const CGRect box = rect.standardized();
    Options options;
    options.width = box.width();
    if (drawingOptions & NSStringDrawingOptions::usesLineFragmentOrigin) {
        options.maxHeight = box.height();
        options.truncatesLastVisibleLine = (drawingOptions & NSStringDrawingOptions::truncatesLastVisibleLine) != 0;
    }
    return options;
}

TextLayout::~TextLayout()
{
    std::lock_guard lock(pango_support::mutex());
    g_object_unref(layout_);
}

CGSize TextLayout::size() const
{
    std::lock_guard lock(pango_support::mutex());
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // Lines wider than the box start left of it when centred; the width is the widest line.
    CGFloat width = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(iter, nullptr, &line);
        width = std::max(width, static_cast<CGFloat>(line.width) / PANGO_SCALE);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return {width, static_cast<CGFloat>(logical.height) / PANGO_SCALE};
}

template <class Function>
void TextLayout::forEachVisibleLine(Function function) const
{
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    int lines = 0;
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        CGFloat bottom = static_cast<CGFloat>(logical.y + logical.height) / PANGO_SCALE;
        if (options_.maxHeight && bottom > *options_.maxHeight + 1e-3)
            break;
        if (options_.maxLines && ++lines > *options_.maxLines)
            break;
        function(pango_layout_iter_get_line_readonly(iter), logical, pango_layout_iter_get_baseline(iter));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

CGFloat TextLayout::visibleHeight() const
{
    std::lock_guard lock(pango_support::mutex());
    CGFloat height = 0;
    forEachVisibleLine([&](PangoLayoutLine*, const PangoRectangle& logical, int) {
        height = static_cast<CGFloat>(logical.y + logical.height) / PANGO_SCALE;
    });
    return height;
}

int TextLayout::lineCount() const
{
    std::lock_guard lock(pango_support::mutex());
    return pango_layout_get_line_count(layout_);
}

bool TextLayout::isEllipsized() const
{
    std::lock_guard lock(pango_support::mutex());
    return pango_layout_is_ellipsized(layout_);
}

namespace {

std::atomic<CGFloat> screenPixelsPerPoint { 1 };

// Whether text under `matrix` (user space to device) is drawn straight: upright, at a whole
// number of pixels per point or at the screen's. Otherwise `bitmapScale` is the scale of the
// bitmap it is drawn through, which is never enlarged: the screen's when the text is shrunk,
// a whole multiple of it when grown.
bool drawnStraight(const cairo_matrix_t& matrix, CGFloat& bitmapScale)
{
    const CGFloat screen = screenPixelsPerPoint.load();
    const CGFloat sx = std::hypot(matrix.xx, matrix.yx), sy = std::hypot(matrix.xy, matrix.yy);
    const bool upright = std::abs(matrix.xy) < 1e-9 && std::abs(matrix.yx) < 1e-9 && std::abs(sx - sy) < 1e-6;
    if (upright && (std::abs(sx - std::round(sx)) < 1e-6 || std::abs(sx - screen) < 1e-6))
        return true;
    bitmapScale = screen * std::max(1.0, std::ceil(std::max(sx, sy) / screen - 1e-6));
    return false;
}

} // namespace

void TextLayout::setScreenScale(CGFloat scale)
{
    if (scale > 0 && std::isfinite(scale))
        screenPixelsPerPoint.store(scale);
}

CGFloat TextLayout::screenScale() { return screenPixelsPerPoint.load(); }

void TextLayout::showLines(cairo_t* cr, CGFloat boxWidth) const
{
    forEachVisibleLine([&](PangoLayoutLine* line, const PangoRectangle& logical, int baseline) {
        cairo_move_to(cr, lineStart(logical, boxWidth), static_cast<CGFloat>(baseline) / PANGO_SCALE);
        pango_cairo_show_layout_line(cr, line);
    });
}

CGFloat TextLayout::lineStart(const PangoRectangle& logical, CGFloat boxWidth) const
{
    CGFloat x = static_cast<CGFloat>(logical.x) / PANGO_SCALE;
    if (pango_layout_get_width(layout_) < 0) {
        // Unwrapped text is aligned by hand.
        CGFloat free = boxWidth - static_cast<CGFloat>(logical.width) / PANGO_SCALE;
        if (alignment_ == NSTextAlignment::center)
            x += free / 2;
        else if (alignment_ == NSTextAlignment::right)
            x += free;
    }
    return x;
}

bool TextLayout::showLinesThroughBitmap(cairo_t* cr, CGFloat boxWidth, CGFloat pixelsPerPoint) const
{
    // Only a plain colour means the same in the bitmap's space as in the target's.
    if (cairo_pattern_get_type(cairo_get_source(cr)) != CAIRO_PATTERN_TYPE_SOLID)
        return false;
    // Where the lines' ink can be, in the box's space: each line's ink box where it is drawn.
    CGFloat left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    forEachVisibleLine([&](PangoLayoutLine* line, const PangoRectangle& logical, int baseline) {
        PangoRectangle ink;
        pango_layout_line_get_extents(line, &ink, nullptr);
        const CGFloat x = lineStart(logical, boxWidth);
        const CGFloat y = static_cast<CGFloat>(baseline) / PANGO_SCALE;
        const CGFloat lineLeft = x + static_cast<CGFloat>(ink.x) / PANGO_SCALE;
        const CGFloat lineRight = lineLeft + static_cast<CGFloat>(ink.width) / PANGO_SCALE;
        const CGFloat lineTop = y + static_cast<CGFloat>(ink.y) / PANGO_SCALE;
        const CGFloat lineBottom = lineTop + static_cast<CGFloat>(ink.height) / PANGO_SCALE;
        if (ink.width <= 0 || ink.height <= 0)
            return;
        left = any ? std::min(left, lineLeft) : lineLeft;
        right = any ? std::max(right, lineRight) : lineRight;
        top = any ? std::min(top, lineTop) : lineTop;
        bottom = any ? std::max(bottom, lineBottom) : lineBottom;
        any = true;
    });
    if (!any)
        return true;
    // A pixel of room around the ink for its soft edge.
    const CGFloat margin = 1 / pixelsPerPoint;
    left = std::floor((left - margin) * pixelsPerPoint) / pixelsPerPoint;
    top = std::floor((top - margin) * pixelsPerPoint) / pixelsPerPoint;
    const int width = static_cast<int>(std::ceil((right + margin - left) * pixelsPerPoint));
    const int height = static_cast<int>(std::ceil((bottom + margin - top) * pixelsPerPoint));
    cairo_surface_t* bitmap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(bitmap);
        return false;
    }
    cairo_t* text = cairo_create(bitmap);
    cairo_set_source(text, cairo_get_source(cr));
    cairo_set_antialias(text, cairo_get_antialias(cr));
    cairo_scale(text, pixelsPerPoint, pixelsPerPoint);
    cairo_translate(text, -left, -top);
    showLines(text, boxWidth);
    cairo_destroy(text);
    cairo_save(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(bitmap);
    cairo_matrix_t toBitmap;
    cairo_matrix_init_scale(&toBitmap, pixelsPerPoint, pixelsPerPoint);
    cairo_matrix_translate(&toBitmap, -left, -top);
    cairo_pattern_set_matrix(pattern, &toBitmap);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, left, top, width / pixelsPerPoint, height / pixelsPerPoint);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    cairo_surface_destroy(bitmap);
    return true;
}

void TextLayout::draw(CGContext& context, const CGRect& rect) const
{
    CGRect box = rect.standardized();
    if (box.isNull())
        return;
    context.drawWithCairo([&](cairo_t* cr) {
        std::lock_guard lock(pango_support::mutex());
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        // A user space whose y axis runs up the bitmap has its top at maxY.
        if (matrix.xx * matrix.yy - matrix.xy * matrix.yx < 0) {
            cairo_translate(cr, box.minX(), box.maxY());
            cairo_scale(cr, 1, -1);
        } else {
            cairo_translate(cr, box.minX(), box.minY());
        }
        if (clips_) {
            cairo_rectangle(cr, 0, 0, box.width(), box.height());
            cairo_clip(cr);
        }
        cairo_get_matrix(cr, &matrix);
        CGFloat bitmapScale = 1;
        if (drawnStraight(matrix, bitmapScale) || !showLinesThroughBitmap(cr, box.width(), bitmapScale))
            showLines(cr, box.width());
    });
}

} // namespace platform
