#pragma once

#include "Sources/Scenes/Consent/ConsentResult.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"

#include <functional>
#include <memory>

// The consent question, not yet presented: the catalogue's consent title, a message that
// names the terms of use and the privacy policy, and three actions in this order, each
// handing its result to the completion after the alert has gone: the privacy policy
// (redirect to its page), the terms of use (redirect to theirs) and continue (agreed), the
// preferred action. Main thread.
std::shared_ptr<platform::UIAlertController> consentAlert(std::function<void(const ConsentResult&)> completion);
