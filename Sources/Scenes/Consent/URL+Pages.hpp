#pragma once

#include "platform/foundation/URL.hpp"

#include <optional>
#include <source_location>
#include <string_view>

// The maker's two web pages that the consent alert and the settings link to, from the
// build's link settings, each made once, on first use. An address that is not a valid
// URL (the build checks them, so only a hand-edited build gets here) is reported once
// through the soft assertion "invalid page url" and gives no URL: its link opens nothing
// and the game goes on.
const std::optional<platform::URL>& termsOfUseURL();
const std::optional<platform::URL>& privacyPolicyURL();

// The URL of a page address; none, after the report above, when the text is not one.
std::optional<platform::URL> pageURL(std::string_view text, std::source_location location = std::source_location::current());
