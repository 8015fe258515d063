#pragma once

// The start-up check of the resource root. A missing or incomplete Resources folder, or
// a picture in it that cannot be decoded, would otherwise surface much later, as a stop
// on the first screen that needs it; checked first, it ends the program at once with one
// message that names the folder and what is wrong with it. The handwriting font is checked
// the same way.

#include "Sources/Catalogue/Assets/BundledFont.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ResourceCheck {

// The sound files of the game, relative to the resource root (data/<name>.wav).
std::vector<std::string> soundFiles();

// The files every resource root must hold, relative to it: the English string tables
// the catalogue was built from and the colour file.
std::vector<std::string> requiredResources();

// One line naming the sound files that the resource folder lacks or that are no sound the
// game can play; nothing when every sound is there. A sound is missed, not needed: the game
// says so and plays on without it.
std::optional<std::string> soundProblem(const std::filesystem::path& root);

// The images the screens name in place (icons, buttons, popup pictures, textures): a
// missing one would stop the game on the first screen that shows it. The riddles' pictures
// are Riddles::pictureNames().
std::vector<std::string> interfaceImageNames();

// The files of named pictures, relative to the resource root (images/<name>.svg).
std::vector<std::string> imageFiles(const std::vector<std::string>& names);

// One message naming the folder when it is missing, not a folder, or lacks any of the
// required files, or naming the required pictures (.svg, .png) that are there but cannot
// be decoded, or a required colour file that lacks a colour of the game; nothing when it
// is usable. Pictures are parsed, not drawn: an SVG must parse
// and give itself a size, a PNG must decode.
std::optional<std::string> problem(const std::filesystem::path& root, const std::vector<std::string>& required);

// The problem of the main bundle's resource folder with the given required files, also
// when no folder was found at all.
std::optional<std::string> mainBundleProblem(const std::vector<std::string>& required = requiredResources());

// One message naming the font's file when the font cannot be made: the file is missing
// from the resource folder (and the system has no such font of its own), or it holds no
// font. Nothing when the font can be made, which registers it for the process as its first
// use would. Main thread, like all text.
std::optional<std::string> fontProblem(const BundledFont& font = BundledFont::schoolbellRegular(),
    FontSystem& system = *FontSystem::shared(), const AssetBundle& bundle = AssetBundle::shared());

// Ends the program (message on standard error, exit status 1) when the main bundle's
// resource folder has a problem with the given required files. Called first thing by the
// executable with the string tables and colours, then with the pictures.
void requireResourceRoot(const std::vector<std::string>& required = requiredResources());

} // namespace ResourceCheck
