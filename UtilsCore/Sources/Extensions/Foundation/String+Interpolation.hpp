#pragma once

#include "platform/foundation/Data.hpp"
#include "platform/foundation/Description.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <optional>
#include <string>

// Placeholders for log lines: each gives the text to put in the message.

// The value's standard text, or "nil".
template <class T>
std::string logText(const std::optional<T>& value)
{
    return platform::describe(value);
}

// "<url> | <method> | Headers: <fields>", "nil" for each part the request lacks. Secrets
// never reach the log: the Authorization, Proxy-Authorization, Cookie and Set-Cookie
// headers, every header and every query value whose name contains "key" or "token" (any
// letter case), and a password in the address are written as "<redacted>".
std::string logText(const platform::URLRequest& request);

// A line break and the JSON re-written with indentation; "Invalid JSON data" when the
// data is not a JSON array or object.
std::string logTextJSON(const platform::Data& data);
