#pragma once

// Shared Pango state for fonts and text (not a public type of the platform layer). Pango's
// font map and contexts are not thread-safe: hold the lock while using them.

#include <mutex>

typedef struct _PangoContext PangoContext;
typedef struct _cairo cairo_t;

namespace platform::pango_support {

std::recursive_mutex& mutex();
// The one context for measuring: no hinting and no rounding of glyph positions, so that
// text measures the same at every scale and in every bitmap.
PangoContext* context();
// Sets the same options on a context made for drawing into `cr`.
void configureForDrawing(PangoContext* context);
// Tells Pango that fontconfig's font list changed.
void fontsChanged();
// Counts the changes of the font list, for caches of what it holds.
unsigned fontsGeneration();

} // namespace platform::pango_support
