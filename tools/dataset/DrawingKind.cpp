/*
 * Matches the name exactly, case included, so "Doodle" or an empty name gives none.
 */
#include "tools/dataset/DrawingKind.hpp"

std::optional<DrawingKind> drawingKind(std::string_view name)
{
    if (name == "doodle")
        return DrawingKind::doodle;
    if (name == "digit")
        return DrawingKind::digit;
    return std::nullopt;
}
