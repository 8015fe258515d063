#include "Sources/Common/Model/Riddle/RiddleQuestions.hpp"

// Until the string catalogue is linked in, each text reads as its key, which is what the
// catalogue gives for a key without a translation ("from.x.to.y" has no placeholders in
// that form, so the bounds do not show).
namespace RiddleQuestions {

std::string drawAnswer() { return "question.draw.answer"; }
std::string drawMissing() { return "question.draw.missing"; }
std::string drawNext() { return "question.draw.next"; }
std::string rateOurGame() { return "rate.our.game"; }
std::string fromXToY(const std::string&, const std::string&) { return "from.x.to.y"; }

} // namespace RiddleQuestions
