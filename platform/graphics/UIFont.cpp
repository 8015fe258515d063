#include "platform/graphics/UIFont.hpp"

#include "platform/graphics/PangoSupport.hpp"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <set>

namespace platform {

namespace {

struct FaceInfo {
    std::string family;
    std::string postScriptName;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

std::string stringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value)
        return reinterpret_cast<const char*>(value);
    return {};
}

int intOf(FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

FaceInfo faceInfo(FcPattern* pattern)
{
    return {stringOf(pattern, FC_FAMILY), stringOf(pattern, FC_POSTSCRIPT_NAME), intOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR),
        intOf(pattern, FC_SLANT, FC_SLANT_ROMAN)};
}

// The faces that fontconfig lists for a pattern built by `fill`.
template <class Fill>
std::vector<FaceInfo> listFaces(Fill fill)
{
    std::lock_guard lock(pango_support::mutex());
    FcPattern* pattern = FcPatternCreate();
    fill(pattern);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::vector<FaceInfo> faces;
    if (set) {
        for (int i = 0; i < set->nfont; ++i)
            faces.push_back(faceInfo(set->fonts[i]));
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

std::vector<FaceInfo> familyFaces(const std::string& family)
{
    return listFaces([&](FcPattern* p) { FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())); });
}

const std::string& systemFamily()
{
    static const std::string family = [] {
        return familyFaces("Lato").empty() ? std::string("sans-serif") : std::string("Lato");
    }();
    return family;
}

// The face fontconfig picks for a family and weight.
FaceInfo matchFace(const std::string& family, int openTypeWeight)
{
    std::lock_guard lock(pango_support::mutex());
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(openTypeWeight));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FaceInfo info {family, family, FcWeightFromOpenType(openTypeWeight), FC_SLANT_ROMAN};
    if (match) {
        info = faceInfo(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return info;
}

CGFloat weightValue(int openTypeWeight)
{
    static constexpr std::pair<int, CGFloat> table[] = {{100, -0.8}, {200, -0.6}, {300, -0.4}, {400, 0}, {500, 0.23},
        {600, 0.3}, {700, 0.4}, {800, 0.56}, {900, 0.62}};
    const auto* best = std::min_element(std::begin(table), std::end(table),
        [&](const auto& a, const auto& b) { return std::abs(a.first - openTypeWeight) < std::abs(b.first - openTypeWeight); });
    return best->second;
}

} // namespace

int UIFontWeight::openTypeWeight() const
{
    static constexpr std::pair<CGFloat, int> table[] = {{-0.8, 100}, {-0.6, 200}, {-0.4, 300}, {0, 400}, {0.23, 500},
        {0.3, 600}, {0.4, 700}, {0.56, 800}, {0.62, 900}};
    const auto* best = std::min_element(std::begin(table), std::end(table),
        [&](const auto& a, const auto& b) { return std::abs(a.first - rawValue) < std::abs(b.first - rawValue); });
    return best->second;
}

UIFont UIFont::systemFont(CGFloat size, UIFontWeight weight)
{
    FaceInfo face = matchFace(systemFamily(), weight.openTypeWeight());
    UIFont font;
    font.familyName_ = face.family;
    font.postScriptName_ = face.postScriptName;
    font.pointSize_ = size;
    font.weight_ = weight;
    font.openTypeWeight_ = weight.openTypeWeight();
    font.loadMetrics();
    return font;
}

std::optional<UIFont> UIFont::named(const std::string& postScriptName, CGFloat size)
{
    auto faces = listFaces([&](FcPattern* p) {
        FcPatternAddString(p, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(postScriptName.c_str()));
    });
    auto face = std::find_if(faces.begin(), faces.end(), [&](const FaceInfo& f) { return f.postScriptName == postScriptName; });
    if (face == faces.end())
        return std::nullopt;
    UIFont font;
    font.familyName_ = face->family;
    font.postScriptName_ = face->postScriptName;
    font.pointSize_ = size;
    font.openTypeWeight_ = static_cast<int>(std::lround(FcWeightToOpenTypeDouble(face->weight)));
    font.weight_ = {weightValue(font.openTypeWeight_)};
    font.italic_ = face->slant != FC_SLANT_ROMAN;
    font.loadMetrics();
    return font;
}

UIFont UIFont::withSize(CGFloat size) const
{
    UIFont font = *this;
    font.pointSize_ = size;
    return font;
}

bool UIFont::registerFontFile(const std::filesystem::path& path)
{
    std::lock_guard lock(pango_support::mutex());
    bool added = FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
    if (added)
        pango_support::fontsChanged();
    return added;
}

std::vector<std::string> UIFont::familyNames()
{
    std::set<std::string> names;
    for (const FaceInfo& face : listFaces([](FcPattern*) {}))
        if (!face.family.empty())
            names.insert(face.family);
    return {names.begin(), names.end()};
}

std::vector<std::string> UIFont::fontNames(const std::string& familyName)
{
    std::set<std::string> names;
    for (const FaceInfo& face : familyFaces(familyName))
        if (!face.postScriptName.empty())
            names.insert(face.postScriptName);
    return {names.begin(), names.end()};
}

std::vector<int> UIFont::faceWeights(const std::string& familyName)
{
    std::set<int> weights;
    for (const FaceInfo& face : familyFaces(familyName))
        if (face.slant == FC_SLANT_ROMAN)
            weights.insert(static_cast<int>(std::lround(FcWeightToOpenTypeDouble(face.weight))));
    return {weights.begin(), weights.end()};
}

PangoFontDescription* UIFont::makePangoDescription() const
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, familyName_.c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(openTypeWeight_));
    pango_font_description_set_style(description, italic_ ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, std::max(pointSize_, CGFloat(0)) * PANGO_SCALE);
    return description;
}

void UIFont::loadMetrics()
{
    Metrics metrics;
    std::lock_guard lock(pango_support::mutex());
    // Metrics scale with the size, so read them once at a unit size from the font's tables.
    UIFont unit = withSize(64);
    PangoFontDescription* description = unit.makePangoDescription();
    PangoFont* font = pango_context_load_font(pango_support::context(), description);
    pango_font_description_free(description);
    if (font) {
        hb_font_t* hbFont = pango_font_get_hb_font(font);
        hb_face_t* face = hbFont ? hb_font_get_face(hbFont) : nullptr;
        if (face) {
            hb_font_t* unscaled = hb_font_create(face); // scale = units per em
            CGFloat upem = hb_face_get_upem(face);
            auto read = [&](hb_ot_metrics_tag_t tag, CGFloat& out) {
                hb_position_t value = 0;
                hb_ot_metrics_get_position_with_fallback(unscaled, tag, &value);
                out = value / upem;
            };
            read(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, metrics.ascender);
            read(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, metrics.descender);
            read(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, metrics.lineGap);
            read(HB_OT_METRICS_TAG_CAP_HEIGHT, metrics.capHeight);
            read(HB_OT_METRICS_TAG_X_HEIGHT, metrics.xHeight);
            hb_font_destroy(unscaled);
        }
        g_object_unref(font);
    }
    metrics_ = std::make_shared<const Metrics>(metrics);
}

} // namespace platform
