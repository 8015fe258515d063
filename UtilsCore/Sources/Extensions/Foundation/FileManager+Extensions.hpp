#pragma once

#include "platform/foundation/Data.hpp"
#include "platform/foundation/URL.hpp"

// File conveniences over file URLs. Failures are thrown as platform::Error (POSIX
// domain, naming the file), as is a URL that is not a file URL; nothing is reported.
namespace FileManager {

// Removes whatever is at the path (a folder with its contents; a link, not its target).
// Nothing there: nothing happens.
void removeItemIfExists(const platform::URL& url);

// Creates the folder, with any missing parents, when nothing exists at the path. When
// anything is there, a file or a folder, nothing happens.
void createDirectoryIfNeeded(const platform::URL& url);

// Replaces the file's contents crash-safely (platform::writeFileAtomically): the old file
// is never removed first, and a folder at the path is left alone (an error). Creates a
// missing file; a missing parent folder is an error.
void write(const platform::Data& data, const platform::URL& url);

} // namespace FileManager
