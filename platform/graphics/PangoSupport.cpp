#include "platform/graphics/PangoSupport.hpp"

#include "platform/foundation/Locale.hpp"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace platform::pango_support {

std::recursive_mutex& mutex()
{
    static std::recursive_mutex instance;
    return instance;
}

namespace {

PangoFontMap* fontMap()
{
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

} // namespace

void configureForDrawing(PangoContext* context)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, false);
}

PangoContext* context()
{
    static PangoContext* shared = [] {
        PangoContext* created = pango_font_map_create_context(fontMap());
        configureForDrawing(created);
        // Letters several languages share (Han) take the shapes of the language the player
        // reads first, the one the game's strings are chosen by. Left alone, fontconfig goes
        // by LANG and the like and Pango by the program's C locale, which the game never
        // sets; neither reads LANGUAGE, which the strings follow first.
        if (const auto languages = Locale::preferredLanguages(); !languages.empty())
            pango_context_set_language(created, pango_language_from_string(languages.front().c_str()));
        return created;
    }();
    return shared;
}

namespace {

unsigned generation = 0;

} // namespace

unsigned fontsGeneration() { return generation; }

void fontsChanged()
{
    ++generation;
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap()));
    pango_context_changed(context());
}

} // namespace platform::pango_support
