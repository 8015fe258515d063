#include "UtilsCore/Sources/SoftAssertion.hpp"

#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/ErrorTracker.hpp"
#include "platform/foundation/Error.hpp"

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

namespace {

// A source file's name from the top of the source tree ("Sources/App/AppScene.cpp"), as a
// file identifier in a report should be: the compiler gives the full path on the machine
// that built the program, which says nothing about the game and is nobody's business. The
// top of the tree is where this very file's path ends in its place in the tree; names
// outside it are kept whole.
std::string sourceFileIdentifier(const char* fileName)
{
    static const std::string root = [] {
        constexpr std::string_view placeInTree = "UtilsCore/Sources/SoftAssertion.cpp";
        const std::string_view own = std::source_location::current().file_name();
        return own.ends_with(placeInTree) ? std::string(own.substr(0, own.size() - placeInTree.size())) : std::string();
    }();
    const std::string_view name = fileName;
    if (!root.empty() && name.starts_with(root))
        return std::string(name.substr(root.size()));
    return std::string(name);
}

} // namespace

platform::Error makeAssertionError(const std::string& title, const std::optional<std::string>& message,
    const std::source_location& location)
{
    std::string domain = "[Assertion]: " + capitalizedTitle(title);
    platform::Error::UserInfo userInfo {
        { "message", message.value_or(domain) },
        { "file", sourceFileIdentifier(location.file_name()) },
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
