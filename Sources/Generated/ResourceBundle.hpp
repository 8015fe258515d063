#pragma once

// Where the catalogue and the asset types find the application's resources, and the
// user's preferred languages. A thin seam: each answer comes from the process
// environment at the moment of the call; callers keep what they need.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ResourceBundle {

// The resource root: the folder named by RIDDLES_RESOURCES when it is set and not
// empty, else the folder "Resources" beside the executable. Never the working
// directory.
std::filesystem::path resourceRoot();

// The user's preferred languages, most preferred first, as language tags ("pt-BR"):
// the colon-separated list in LANGUAGE, then the first of LC_ALL, LC_MESSAGES and LANG
// that is set. "C" and "POSIX" name no language. Empty when nothing is set.
std::vector<std::string> preferredLanguages();

// A locale name as a language tag: "pt_BR.UTF-8" gives "pt-BR", "sr_RS@latin" gives
// "sr-RS", "C" and "POSIX" give the empty text.
std::string languageTag(std::string_view localeName);

} // namespace ResourceBundle
