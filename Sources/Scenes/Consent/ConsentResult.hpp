#pragma once

#include "platform/foundation/URL.hpp"

#include <optional>
#include <variant>

// What the player chose in the consent alert: a page to read (the address is absent when
// the build's address for it is not a valid URL), or continue.
struct ConsentResult {
    struct Redirect {
        std::optional<platform::URL> url;
        friend bool operator==(const Redirect&, const Redirect&) = default;
    };
    struct Agreed {
        friend bool operator==(const Agreed&, const Agreed&) = default;
    };

    static ConsentResult redirect(std::optional<platform::URL> url) { return { Redirect { std::move(url) } }; }
    static ConsentResult agreed() { return { Agreed {} }; }

    std::variant<Redirect, Agreed> value;
    friend bool operator==(const ConsentResult&, const ConsentResult&) = default;
};
