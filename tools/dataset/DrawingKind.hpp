#pragma once

#include <optional>
#include <string_view>

// What a stroke drawing shows, which decides how large a player draws it and how the game
// renders it for its classifier: a whole doodle or a single digit.
enum class DrawingKind { doodle, digit };

// The kind named "doodle" or "digit"; none for anything else.
std::optional<DrawingKind> drawingKind(std::string_view name);
