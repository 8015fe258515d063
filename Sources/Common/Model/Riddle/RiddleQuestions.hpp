#pragma once

#include <string>

// The localised texts that the riddle catalogue shows with its levels, read from the
// "Project" table of the string catalogue when the catalogue is built.
namespace RiddleQuestions {

std::string drawAnswer();
std::string drawMissing();
std::string drawNext();
std::string rateOurGame();
// The range text of the rating level, filled with the two bounds in order.
std::string fromXToY(const std::string& from, const std::string& to);

} // namespace RiddleQuestions
