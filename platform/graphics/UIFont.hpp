#pragma once

#include "platform/graphics/CGFloat.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

// The weight of a font as the platform measures it, from −0.8 (ultra-light) to 0.62
// (black); the named weights are the ones the interface uses.
struct UIFontWeight {
    CGFloat rawValue = 0;

    static constexpr UIFontWeight ultraLight() { return {-0.8}; }
    static constexpr UIFontWeight thin() { return {-0.6}; }
    static constexpr UIFontWeight light() { return {-0.4}; }
    static constexpr UIFontWeight regular() { return {0}; }
    static constexpr UIFontWeight medium() { return {0.23}; }
    static constexpr UIFontWeight semibold() { return {0.3}; }
    static constexpr UIFontWeight bold() { return {0.4}; }
    static constexpr UIFontWeight heavy() { return {0.56}; }
    static constexpr UIFontWeight black() { return {0.62}; }

    // The nearest of the nine named weights, as a CSS/OpenType weight (100 ... 900).
    int openTypeWeight() const;

    friend constexpr bool operator==(const UIFontWeight&, const UIFontWeight&) = default;
};

// A font face at a point size, found through fontconfig and drawn through Pango. The system
// font is Lato where it is installed (its nine weights match the interface's), otherwise
// fontconfig's sans-serif. Fonts from files are made known to the whole process with
// `registerFontFile`. A plain value; the metrics are read once when the font is made.
// Creation and registration are safe from any thread.
class UIFont {
public:
    // --- creation
    static UIFont systemFont(CGFloat size, UIFontWeight weight = UIFontWeight::regular());
    // The font with this PostScript name ("Schoolbell-Regular"); none when no installed or
    // registered font has it.
    static std::optional<UIFont> named(const std::string& postScriptName, CGFloat size);
    [[nodiscard]] UIFont withSize(CGFloat size) const;

    // --- the font list
    // Makes the fonts of a file known to this process; false when the file holds no font.
    static bool registerFontFile(const std::filesystem::path& path);
    static std::vector<std::string> familyNames();
    // The PostScript names of a family's faces.
    static std::vector<std::string> fontNames(const std::string& familyName);
    // The weights (100 ... 900) of a family's upright faces, lightest first.
    static std::vector<int> faceWeights(const std::string& familyName);

    // --- attributes
    const std::string& familyName() const { return familyName_; }
    const std::string& fontName() const { return postScriptName_; }
    CGFloat pointSize() const { return pointSize_; }
    UIFontWeight weight() const { return weight_; }

    // --- metrics, in points
    CGFloat ascender() const { return metrics_->ascender * pointSize_; }
    // Below the baseline, so negative.
    CGFloat descender() const { return metrics_->descender * pointSize_; }
    CGFloat leading() const { return metrics_->lineGap * pointSize_; }
    CGFloat capHeight() const { return metrics_->capHeight * pointSize_; }
    CGFloat xHeight() const { return metrics_->xHeight * pointSize_; }
    // ascender − descender + leading.
    CGFloat lineHeight() const { return ascender() - descender() + leading(); }

    // For the text code: a Pango description of this font at its size in user units. The
    // caller frees it with pango_font_description_free.
    PangoFontDescription* makePangoDescription() const;

    friend bool operator==(const UIFont& a, const UIFont& b)
    {
        return a.familyName_ == b.familyName_ && a.postScriptName_ == b.postScriptName_ && a.pointSize_ == b.pointSize_
            && a.openTypeWeight_ == b.openTypeWeight_ && a.italic_ == b.italic_;
    }

private:
    // Per unit of point size.
    struct Metrics {
        CGFloat ascender = 0.8;
        CGFloat descender = -0.2;
        CGFloat lineGap = 0;
        CGFloat capHeight = 0.7;
        CGFloat xHeight = 0.5;
    };

    UIFont() = default;
    void loadMetrics();

    std::string familyName_;
    std::string postScriptName_;
    CGFloat pointSize_ = 0;
    UIFontWeight weight_;
    int openTypeWeight_ = 400;
    bool italic_ = false;
    std::shared_ptr<const Metrics> metrics_;
};

} // namespace platform
