#pragma once

// The name under which a message names a source file (a failed contract's place, a soft
// assertion's report): its path from the top of the source tree, "Sources/App/AppScene.cpp".
// The compiler gives the full path on the machine that built the program, which says
// nothing about the game and is nobody's business. Any thread.

#include <string>

namespace platform {

// The file's path from the top of the source tree; a name outside the tree is kept whole.
std::string sourceFileName(const char* fileName);

} // namespace platform
