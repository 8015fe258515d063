#include "platform/foundation/URL.hpp"

#include "platform/foundation/URLComponents.hpp"
#include "platform/foundation/URLQueryItem.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelimiter(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

// Characters that may appear anywhere in URL text once encoded: unreserved, reserved
// (gen-delims and sub-delims) and "%" of an escape. Blanks, controls, quotes, angle and
// curly brackets, "\", "^", "`", "|" and every non-ASCII byte must be encoded.
bool isURLCharacter(char c)
{
    return isUnreserved(c) || isSubDelimiter(c) || std::string_view(":/?#[]@%").find(c) != std::string_view::npos;
}

std::string lowercased(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string encode(std::string_view text, bool (*allowed)(char))
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (allowed(c)) {
            result += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += digits[byte >> 4];
            result += digits[byte & 0x0F];
        }
    }
    return result;
}

bool isPathSegmentCharacter(char c) { return isUnreserved(c) || isSubDelimiter(c) || c == ':' || c == '@'; }

} // namespace

std::optional<URL> URL::string(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), isURLCharacter) || !percentDecoded(text))
        return std::nullopt;

    URL url;
    url.text_ = std::string(text);

    // scheme ":"
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0]))
        return std::nullopt;
    const auto scheme = text.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; }))
        return std::nullopt;
    url.scheme_ = lowercased(scheme);
    std::string_view rest = text.substr(colon + 1);

    // ["#" fragment], then ["?" query]
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(hash + 1));
        if (url.fragment_->find('#') != std::string::npos)
            return std::nullopt;
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }

    // ["//" authority] path
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            url.userInfo_ = std::string(authority.substr(0, at));
            authority = authority.substr(at + 1);
        }
        std::string_view host = authority;
        if (authority.starts_with('[')) {
            const auto close = authority.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            host = authority.substr(0, close + 1);
            authority = authority.substr(close + 1);
            if (!authority.empty() && authority[0] != ':')
                return std::nullopt;
        } else {
            const auto portColon = authority.find(':');
            host = authority.substr(0, portColon);
            authority = portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon);
        }
        if (host.find_first_of("[]@") != std::string_view::npos && !host.starts_with('['))
            return std::nullopt;
        if (!authority.empty()) {  // ":" port
            const auto digits = authority.substr(1);
            if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), isDigit))
                return std::nullopt;
            if (!digits.empty()) {
                const int port = std::stoi(std::string(digits));
                if (port > 65535)
                    return std::nullopt;
                url.port_ = port;
            }
        }
        url.host_ = lowercased(host);
    }
    if (rest.find_first_of("[]") != std::string_view::npos)
        return std::nullopt;
    url.path_ = std::string(rest);

    // The schemes the game opens get their own checks.
    if ((url.scheme_ == "http" || url.scheme_ == "https") && (!url.host_ || url.host_->empty()))
        return std::nullopt;
    if (url.scheme_ == "mailto" && (url.host_ || url.path_.empty()))
        return std::nullopt;
    return url;
}

URL URL::fileURL(const std::filesystem::path& path)
{
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    std::string encoded;
    std::size_t start = 0;
    while (start <= absolute.size()) {
        const auto slash = absolute.find('/', start);
        const auto end = slash == std::string::npos ? absolute.size() : slash;
        encoded += encodePathSegment(std::string_view(absolute).substr(start, end - start));
        if (slash == std::string::npos)
            break;
        encoded += '/';
        start = slash + 1;
    }
    URL url;
    url.text_ = "file://" + encoded;
    url.scheme_ = "file";
    url.host_ = "";
    url.path_ = encoded;
    return url;
}

std::optional<std::string> URL::user() const
{
    if (!userInfo_)
        return std::nullopt;
    return percentDecoded(userInfo_->substr(0, userInfo_->find(':')));
}

std::optional<std::string> URL::password() const
{
    if (!userInfo_)
        return std::nullopt;
    const auto colon = userInfo_->find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    return percentDecoded(userInfo_->substr(colon + 1));
}

std::vector<URLQueryItem> URL::queryItems() const
{
    std::vector<URLQueryItem> items;
    if (!query_ || query_->empty())
        return items;
    std::string_view rest = *query_;
    for (;;) {
        const auto amp = rest.find('&');
        const std::string_view item = rest.substr(0, amp);
        const auto equals = item.find('=');
        URLQueryItem decoded;
        decoded.name = percentDecoded(item.substr(0, equals)).value_or(std::string(item.substr(0, equals)));
        if (equals != std::string_view::npos)
            decoded.value = percentDecoded(item.substr(equals + 1)).value_or(std::string(item.substr(equals + 1)));
        items.push_back(std::move(decoded));
        if (amp == std::string_view::npos)
            break;
        rest = rest.substr(amp + 1);
    }
    return items;
}

std::optional<std::filesystem::path> URL::fileSystemPath() const
{
    if (!isFileURL())
        return std::nullopt;
    auto decoded = percentDecoded(path_);
    if (!decoded || decoded->empty())
        return std::nullopt;
    return std::filesystem::path(*decoded);
}

std::string URL::encodeQueryValue(std::string_view text) { return encode(text, isUnreserved); }

std::string URL::encodePathSegment(std::string_view text) { return encode(text, isPathSegmentCharacter); }

std::optional<std::string> URL::percentDecoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
            return std::nullopt;
        result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    return result;
}

std::string URLComponents::string() const
{
    std::string text = scheme + ":";
    std::string path;
    for (std::size_t i = 0; i < pathSegments.size(); ++i) {
        if (i > 0)
            path += '/';
        path += URL::encodePathSegment(pathSegments[i]);
    }
    if (host) {
        text += "//" + URL::encodePathSegment(*host);
        if (!path.empty())
            text += "/";
    }
    text += path;
    if (queryItems) {
        text += '?';
        for (std::size_t i = 0; i < queryItems->size(); ++i) {
            const auto& item = (*queryItems)[i];
            if (i > 0)
                text += '&';
            text += URL::encodeQueryValue(item.name);
            if (item.value)
                text += "=" + URL::encodeQueryValue(*item.value);
        }
    }
    if (fragment)
        text += "#" + URL::encodeQueryValue(*fragment);
    return text;
}

} // namespace platform
