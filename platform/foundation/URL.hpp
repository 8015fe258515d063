#pragma once

#include "platform/foundation/URLQueryItem.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An absolute URL, parsed and validated once when it is made (RFC 3986 syntax).
//
// URL::string accepts only text that is already a valid URL: ASCII, no blanks or other
// characters that must be percent-encoded, every "%" followed by two hex digits, a scheme,
// and for http and https a host, for mailto an address. Anything else gives no URL, the
// way the phone platform's parser answers "not a URL". Custom schemes ("itms-apps:",
// "instagram://user?...") are accepted with the generic syntax. To build a URL from
// arbitrary text (a user name, a token) encode the pieces first (encodeQueryValue,
// encodePathSegment) or use URLComponents. A value type; compares by its text.
class URL {
public:
    // ---- Creation ----------------------------------------------------------------------
    static std::optional<URL> string(std::string_view text);
    // A "file://" URL for an absolute path (a relative one is made absolute first).
    static URL fileURL(const std::filesystem::path& path);

    // ---- Parts -------------------------------------------------------------------------
    const std::string& absoluteString() const { return text_; }
    // Lower case, without the colon.
    const std::string& scheme() const { return scheme_; }
    // Present when the URL has an authority ("//host"), possibly empty.
    const std::optional<std::string>& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    // Percent-decoded user and password of the authority, when given.
    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    // The path as written (percent-encoded).
    const std::string& path() const { return path_; }
    // The query without "?", as written (percent-encoded); absent when there is no "?".
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }
    // The query split at "&" into decoded names and values ("+" is not a blank here).
    std::vector<URLQueryItem> queryItems() const;

    bool isFileURL() const { return scheme_ == "file"; }
    // The decoded local path of a file URL; absent for other schemes.
    std::optional<std::filesystem::path> fileSystemPath() const;

    std::string description() const { return text_; }
    friend bool operator==(const URL& a, const URL& b) { return a.text_ == b.text_; }

    // ---- Percent-encoding --------------------------------------------------------------
    // Encodes every byte but the unreserved characters (A-Z a-z 0-9 - . _ ~): safe as a
    // query name or value, so "&", "=", "#", "?" and "+" in it cannot change the query.
    static std::string encodeQueryValue(std::string_view text);
    // Encodes every byte that may not stand in one path segment; "/" is encoded too.
    static std::string encodePathSegment(std::string_view text);
    // Decodes %XX sequences; absent when a "%" is not followed by two hex digits.
    static std::optional<std::string> percentDecoded(std::string_view text);

private:
    URL() = default;

    std::string text_;
    std::string scheme_;
    std::optional<std::string> userInfo_;
    std::optional<std::string> host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

} // namespace platform
