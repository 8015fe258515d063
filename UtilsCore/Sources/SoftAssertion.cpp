#include "UtilsCore/Sources/SoftAssertion.hpp"

#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/ErrorTracker.hpp"
#include "platform/foundation/Error.hpp"
#include "platform/foundation/SourceFileName.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string_view>

std::string capitalizedTitle(const std::string& title)
{
    // Words are runs of non-whitespace; each starts upper case and goes on lower case.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(title);
    icu::UnicodeString result;
    bool atWordStart = true;
    for (int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        if (u_isUWhiteSpace(c)) {
            result.append(c);
            atWordStart = true;
            continue;
        }
        result.append(atWordStart ? u_toupper(c) : u_tolower(c));
        atWordStart = false;
    }
    std::string out;
    result.toUTF8String(out);
    return out;
}

platform::Error makeAssertionError(const std::string& title, const std::optional<std::string>& message,
    const std::source_location& location)
{
    std::string domain = "[Assertion]: " + capitalizedTitle(title);
    platform::Error::UserInfo userInfo {
        { "message", message.value_or(domain) },
        { "file", platform::sourceFileName(location.file_name()) },
        { "line", std::to_string(location.line()) },
    };
    return platform::Error(std::move(domain), 1, std::move(userInfo));
}

namespace softassert_detail {

void report(std::string title, std::optional<std::string> message, const std::source_location& location)
{
    auto tracker = Environment::errorTracker();
    if (!tracker)
        return;
    tracker->track(makeAssertionError(title, message, location));
}

std::string describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::Error& e) {
        return e.localizedDescription();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace softassert_detail
