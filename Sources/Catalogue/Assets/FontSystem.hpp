#pragma once

// What the custom font needs of the system's fonts: the names listed under a family,
// registration of a font file for this process, and a font by name and size. The shared
// instance is the graphics layer's font list (platform::UIFont); tests install their own.

#include "platform/graphics/UIFont.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FontSystem {
public:
    virtual ~FontSystem() = default;

    // The PostScript names of the fonts the system lists under the family.
    virtual std::vector<std::string> fontNames(std::string_view family) const = 0;
    // Registers the fonts of the file for the current process; the outcome shows in the
    // later lookups.
    virtual void registerFonts(const std::filesystem::path& file) = 0;
    // The font of that PostScript name at the size, or nothing.
    virtual std::optional<platform::UIFont> font(std::string_view name, platform::CGFloat pointSize) const = 0;

    // The process-wide font system.
    static std::shared_ptr<FontSystem> shared();
    // Replaces it; for tests and for the graphics layer at start-up.
    static void install(std::shared_ptr<FontSystem> system);
};
