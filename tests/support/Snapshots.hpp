#pragma once

#include "platform/graphics/CGImage.hpp"

#include <filesystem>
#include <fstream>
#include <string>

// Where tests leave the pictures they draw for a person to look at: "snapshots" in the
// test's working folder (its build folder under CTest).
inline std::filesystem::path snapshotPath(const std::string& fileName)
{
    const auto folder = std::filesystem::current_path() / "snapshots";
    std::filesystem::create_directories(folder);
    return folder / fileName;
}

// Writes the image as a PNG into the snapshot folder; false when it cannot.
inline bool writeSnapshot(const platform::CGImage& image, const std::string& fileName)
{
    const auto png = image.pngData();
    if (!png)
        return false;
    std::ofstream file(snapshotPath(fileName), std::ios::binary);
    file.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(file);
}
