#include "UtilsCore/Sources/Extensions/Foundation/String+Interpolation.hpp"

#include "platform/foundation/JSONReader.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

constexpr const char* redacted = "<redacted>";

std::string lowercased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool namesASecret(const std::string& name)
{
    const auto lower = lowercased(name);
    return lower.find("key") != std::string::npos || lower.find("token") != std::string::npos;
}

bool isSecretHeader(const std::string& name)
{
    const auto lower = lowercased(name);
    return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie" || lower == "set-cookie"
        || namesASecret(name);
}

// The address with secret query values and any password replaced; the rest as written.
std::string redactedAddress(const platform::URL& url)
{
    std::string text = url.absoluteString();
    if (url.password()) {
        // The user information ends at the last "@" before the path.
        const auto start = text.find("//") + 2;
        const auto at = text.rfind('@', text.find_first_of("/?#", start));
        const auto colon = text.find(':', start);
        if (at != std::string::npos && colon < at)
            text.replace(colon + 1, at - colon - 1, redacted);
    }
    if (!url.query())
        return text;
    const auto queryStart = text.find('?');
    const auto queryEnd = text.find('#', queryStart);
    std::string query;
    bool first = true;
    std::string_view rest = std::string_view(text).substr(queryStart + 1, (queryEnd == std::string::npos ? text.size() : queryEnd) - queryStart - 1);
    for (;;) {
        const auto amp = rest.find('&');
        const std::string_view item = rest.substr(0, amp);
        const auto equals = item.find('=');
        const std::string rawName(item.substr(0, equals));
        const auto name = platform::URL::percentDecoded(rawName).value_or(rawName);
        if (!std::exchange(first, false))
            query += '&';
        if (equals != std::string_view::npos && namesASecret(name))
            query += rawName + "=" + redacted;
        else
            query += std::string(item);
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return text.substr(0, queryStart + 1) + query + (queryEnd == std::string::npos ? "" : text.substr(queryEnd));
}

} // namespace

std::string logText(const platform::URLRequest& request)
{
    std::string text = request.url ? redactedAddress(*request.url) : "nil";
    text += " | ";
    text += request.httpMethod.value_or("nil");
    text += " | Headers: ";
    if (!request.allHTTPHeaderFields) {
        text += "nil";
        return text;
    }
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : *request.allHTTPHeaderFields)
        headers[name] = isSecretHeader(name) ? redacted : value;
    text += platform::describe(headers);
    return text;
}

std::string logTextJSON(const platform::Data& data)
{
    // The reader's depth limit keeps the recursive dump below safe from hostile data.
    const auto parsed = platform::JSONReader::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed || !(parsed->is_object() || parsed->is_array()))
        return "Invalid JSON data";
    return "\n" + parsed->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}
