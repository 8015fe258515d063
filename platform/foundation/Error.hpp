#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>

namespace platform {

// An error value: a domain, a code and a map of texts, as the game reports it to the
// error tracker and as every operation that "throws" throws it. Copyable; usable as an
// exception, but most callers pass it by value.
class Error : public std::exception {
public:
    using UserInfo = std::map<std::string, std::string>;

    // The user-info key whose text, when present, is the localised description.
    static constexpr const char* localizedDescriptionKey = "NSLocalizedDescription";

    Error() = default;
    Error(std::string domain, std::int64_t code, UserInfo userInfo = {});

    const std::string& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    const UserInfo& userInfo() const { return userInfo_; }

    // The text shown to a person: the localised description from the user info when it
    // has one, otherwise "The operation couldn't be completed. (<domain> error <code>.)".
    std::string localizedDescription() const;

    const char* what() const noexcept override { return what_.c_str(); }

    friend bool operator==(const Error& a, const Error& b)
    {
        return a.domain_ == b.domain_ && a.code_ == b.code_ && a.userInfo_ == b.userInfo_;
    }

private:
    std::string domain_;
    std::int64_t code_ = 0;
    UserInfo userInfo_;
    std::string what_;
};

} // namespace platform
