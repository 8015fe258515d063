#pragma once

// The start-up check of the resource root. A missing or incomplete Resources folder, or
// a picture in it that cannot be decoded, would otherwise surface much later, as a stop
// on the first screen that needs it; checked first, it ends the program at once with one
// message that names the folder and what is wrong with it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ResourceCheck {

// The sound files of the game, relative to the resource root (data/<name>.wav).
std::vector<std::string> soundFiles();

// The files every resource root must hold, relative to it: the English string tables
// the catalogue was built from, the colour file and the sound files.
std::vector<std::string> requiredResources();

// The files of named pictures, relative to the resource root (images/<name>.svg).
std::vector<std::string> imageFiles(const std::vector<std::string>& names);

// One message naming the folder when it is missing, not a folder, or lacks any of the
// required files, or naming the required pictures (.svg, .png) that are there but cannot
// be decoded; nothing when it is usable. Pictures are parsed, not drawn: an SVG must parse
// and give itself a size, a PNG must decode.
std::optional<std::string> problem(const std::filesystem::path& root, const std::vector<std::string>& required);

// The problem of the main bundle's resource folder with the given required files, also
// when no folder was found at all.
std::optional<std::string> mainBundleProblem(const std::vector<std::string>& required = requiredResources());

// Ends the program (message on standard error, exit status 1) when the main bundle's
// resource folder has a problem with the given required files. Called first thing by the
// executable with the string tables, colours and sounds, then with the riddle pictures.
void requireResourceRoot(const std::vector<std::string>& required = requiredResources());

} // namespace ResourceCheck
