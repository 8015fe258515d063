#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The application's standard folders (see platform::StandardDirectories), named by their
// raw values "caches", "documents" and "temporary", coded as that text.
enum class Directory { caches, documents, temporary };

std::optional<Directory> directoryFromRawValue(std::string_view rawValue);
std::string rawValue(Directory directory);
std::filesystem::path path(Directory directory);

void to_json(nlohmann::json& json, Directory directory);
// Throws for a text that names no folder.
void from_json(const nlohmann::json& json, Directory& directory);
