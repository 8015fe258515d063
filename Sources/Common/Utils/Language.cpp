#include "Sources/Common/Utils/Language.hpp"

#include "UtilsCore/Sources/SoftAssertion.hpp"

#include <string>
#include <vector>

namespace {

constexpr std::array<std::string_view, 14> codes { "en", "es", "pt", "ru", "de", "fr", "id", "it", "ja", "ko", "th",
    "tr", "vi", "zh" };

// Every part between "-" separators, empty ones included: "" gives one empty part.
std::vector<std::string_view> components(std::string_view code)
{
    std::vector<std::string_view> parts;
    while (true) {
        auto dash = code.find('-');
        parts.push_back(code.substr(0, dash));
        if (dash == std::string_view::npos)
            return parts;
        code.remove_prefix(dash + 1);
    }
}

Language::Case languageCase(std::string_view code)
{
    auto parts = components(code);
    if (parts.empty()) {
        softAssertionFailure("invalid code id", std::string(code));
        return Language::en;
    }
    for (std::size_t index = 0; index < codes.size(); ++index) {
        if (codes[index] == parts.front())
            return Language::allCases[index];
    }
    softAssertionFailure([&] { return "code " + std::string(parts.front()) + " is not provided"; });
    return Language::en;
}

} // namespace

Language::Language(std::string_view code)
    : value_(languageCase(code))
{
}

std::string_view Language::rawValue() const
{
    return codes[value_];
}
