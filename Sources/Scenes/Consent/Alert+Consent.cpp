/*
 * Builds the alert and leaves presenting it to the caller. Each button carries a ready-made
 * ConsentResult, so the button pressed alone decides what the completion receives.
 */
#include "Sources/Scenes/Consent/Alert+Consent.hpp"

#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Consent/URL+Pages.hpp"

using namespace platform;

std::shared_ptr<UIAlertController> consentAlert(std::function<void(const ConsentResult&)> completion)
{
    namespace General = Strings::General;
    auto alert = UIAlertController::create(General::consentTitle(),
        General::consentBody(General::termsOfUse(), General::privacyPolicy()), UIAlertController::Style::alert);
    // Makes one handler per button, with its own copies of the completion and the result, so the
    // handlers stay valid after this function returns. With an empty completion the buttons do
    // nothing.
    auto handing = [completion](ConsentResult result) {
        return [completion, result = std::move(result)](UIAlertAction&) {
            if (completion)
                completion(result);
        };
    };
    alert->addAction(UIAlertAction::create(General::privacyPolicy(), UIAlertAction::Style::normal,
        handing(ConsentResult::redirect(privacyPolicyURL()))));
    alert->addAction(UIAlertAction::create(General::termsOfUse(), UIAlertAction::Style::normal,
        handing(ConsentResult::redirect(termsOfUseURL()))));
    auto agree = UIAlertAction::create(General::continue_(), UIAlertAction::Style::normal, handing(ConsentResult::agreed()));
    alert->addAction(agree);
    // The preferred action has to be one the alert already holds, hence after addAction.
    alert->setPreferredAction(agree);
    return alert;
}
