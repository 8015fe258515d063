#pragma once

#include "platform/foundation/Data.hpp"
#include "platform/foundation/Error.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

// Whole-file reads and crash-safe whole-file writes. Errors are thrown as platform::Error
// in the domain "NSPOSIXErrorDomain" with the errno value as code and a description that
// names the file.

inline constexpr const char* posixErrorDomain = "NSPOSIXErrorDomain";
Error posixError(int code, const std::string& description);

// The file's bytes. Throws when it cannot be opened or read, when it is no regular file
// after following links (a folder, a FIFO, a device: nothing that could block or never
// end), or when it holds more than `maximumSize` bytes.
Data readFile(const std::filesystem::path& path, std::size_t maximumSize = SIZE_MAX);

struct AtomicWriteOptions {
    // Permission bits of the new file; when absent, those of the file it replaces, or
    // 0644 for a new file.
    std::optional<mode_t> permissions;
    // Runs after the new contents are on disk beside the target and before they replace
    // it; given the temporary file's path. Lets tests cut a write short, as a crash
    // would, at its most delicate moment.
    std::function<void(const std::filesystem::path& temporary)> beforeCommit;
};

// Replaces the file's contents as one step: the data goes to a new temporary file in the
// same folder, is flushed to the disk, and is renamed over the target. Whatever happens
// on the way (a full disk, a crash, a power cut), the path holds either the old file or
// the new one, never a part or nothing. The old file is never removed first, and a
// folder at the path is left alone (an error is thrown). The parent folder must exist.
// On failure the temporary file is removed and the error thrown.
void writeFileAtomically(const std::filesystem::path& path, const Data& data, const AtomicWriteOptions& options = {});

} // namespace platform
