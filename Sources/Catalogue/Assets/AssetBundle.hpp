#pragma once

// The application's resources as the asset types and the custom font find them, under
// the main bundle's resource folder (platform::Bundle):
//   images/<name>.svg or images/<name>.png   named images (SVG preferred)
//   colors.json                              named colours, {"name": "#RRGGBB" or "#RRGGBBAA"}
//   data/<name>.<extension>                  named data items (the sounds among them)
//   <file> or fonts/<file>                   files named with their extension (the font)
// The shared bundle is looked up on first use and kept for the process; tests make
// their own over a fixture folder. Only reads files; any thread.

#include <filesystem>
#include <optional>
#include <string_view>

class AssetBundle {
public:
    // ----- creation
    explicit AssetBundle(std::filesystem::path root);
    // The bundle over the resource root, made once on first use (safe from any thread).
    static const AssetBundle& shared();

    // ----- files
    const std::filesystem::path& root() const { return root_; }
    std::optional<std::filesystem::path> imageFile(std::string_view name) const;
    std::optional<std::filesystem::path> dataFile(std::string_view name) const;
    std::optional<std::filesystem::path> resourceFile(std::string_view fileName) const;
    std::filesystem::path colorsFile() const { return root_ / "colors.json"; }

private:
    std::filesystem::path root_;
};
