#pragma once

#include <memory>
#include <string>

namespace platform {
class UIViewController;
}

// Opens the hint store over the whole screen, animated, from `from`; `source` names the
// place it was opened from ("Game", "No Hints Popup"). The one way the game reaches the store.
void presentHintStore(const std::shared_ptr<platform::UIViewController>& from, const std::string& source);
