#pragma once

// The start-up check of the resource root. A missing or incomplete Resources folder
// would otherwise surface much later, as a stop on the first screen that needs an
// image; checked first, it ends the program at once with one message that names the
// folder and what it lacks.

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

// One message naming the folder when it is missing, not a folder, or lacks any of the
// required files; nothing when it is usable.
std::optional<std::string> problem(const std::filesystem::path& root, const std::vector<std::string>& required);

// The problem of the main bundle's resource folder, also when none was found at all.
std::optional<std::string> mainBundleProblem();

// Ends the program (message on standard error, exit status 1) when the main bundle's
// resource folder has a problem. Called first thing by the executable.
void requireResourceRoot();

} // namespace ResourceCheck
