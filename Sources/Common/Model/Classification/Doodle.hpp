#pragma once

#include "Sources/Common/Utils/RawRepresentable.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The game's vocabulary of drawable things: one case for each category that the doodle
// classifier knows, plus `unknown` first. Three names belong to every category:
//   - the raw value: the classifier's label, character for character ("aircraft carrier",
//     "t-shirt", "The Eiffel Tower");
//   - the case name: the label with every space and hyphen turned into an underscore,
//     capitals kept; it is also the key of the display name in the "Doodles" table;
//   - the display name shown to the player (localizedName).
// A plain value, compared and hashed as a case (which is the same as by raw value, since
// no two raw values are equal).
//
// The cases and their labels are written at build time from DoodleLabels.txt, which is also
// the class list the doodle model is trained with: the model's outputs come in the order of
// the cases after `unknown` (a test holds the shipped model to it). That order is fixed: a
// label that extends another comes before it, and the three capitalised landmarks stand
// after "tent". The display names live in the "Doodles" string tables, one key per case.
enum class Doodle : std::uint16_t {
#include "Sources/Common/Model/Classification/DoodleCases.inc"
};

template <>
struct RawValueTable<Doodle> {
    // The labels, in case order.
    static constexpr auto values = std::to_array<std::string_view>({
#include "Sources/Common/Model/Classification/DoodleRawValues.inc"
    });
};

// The display name: for `unknown` its raw value, untranslated; for every other case the
// text of its key in the "Doodles" table in the player's language (the key itself when the
// table lacks it), read once per key and kept for the process.
std::string localizedName(Doodle doodle);

// The key of the display name, which is the case name ("aircraft_carrier"); empty for
// `unknown`, which has none.
std::string displayNameKey(Doodle doodle);

void to_json(nlohmann::json& json, Doodle doodle);
void from_json(const nlohmann::json& json, Doodle& doodle);
