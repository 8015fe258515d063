#include "platform/foundation/JSONReader.hpp"

#include "platform/foundation/Printable.hpp"

#include <utility>

namespace platform {

namespace {

using Json = nlohmann::json;

// Builds the value through nlohmann's own tree builder, which (like its parser) keeps an
// explicit stack, and stops the parse at the first container past the limit.
class DepthLimitedBuilder {
public:
    DepthLimitedBuilder(Json& result, std::size_t limit)
        : builder_(result, /*allow_exceptions=*/false)
        , limit_(limit)
    {
    }

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) { return builder_.number_float(value, text); }
    bool string(Json::string_t& value) { return builder_.string(value); }
    bool binary(Json::binary_t& value) { return builder_.binary(value); }
    bool key(Json::string_t& value) { return builder_.key(value); }
    bool start_object(std::size_t size) { return enter() && builder_.start_object(size); }
    bool end_object() { return leave() && builder_.end_object(); }
    bool start_array(std::size_t size) { return enter() && builder_.start_array(size); }
    bool end_array() { return leave() && builder_.end_array(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        problem_ = error.what();
        return false;
    }

    const std::string& problem() const { return problem_; }

private:
    bool enter()
    {
        if (++depth_ <= limit_)
            return true;
        problem_ = "nested deeper than " + std::to_string(limit_) + " levels";
        return false;
    }
    bool leave()
    {
        --depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    std::size_t limit_;
    std::size_t depth_ = 0;
    std::string problem_;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The position after the string that opens at `at` (a quote), or the end of the text when
// the string never closes. Only finds the extent; parse() judges the contents.
std::size_t stringEnd(std::string_view text, std::size_t at)
{
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

// Where the member that starts at `at` ends: the first comma or closing bracket outside
// strings and brackets, or the end of the text. Lexical only, so that a broken member
// still has an end and the next one can be read.
std::size_t memberEnd(std::string_view text, std::size_t at)
{
    std::size_t nesting = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = stringEnd(text, at);
            continue;
        }
        if (c == '{' || c == '[') {
            ++nesting;
        } else if (c == '}' || c == ']') {
            if (nesting == 0)
                return at;
            --nesting;
        } else if (c == ',' && nesting == 0) {
            return at;
        }
        ++at;
    }
    return at;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t begin = skipSpace(text, 0);
    std::size_t end = text.size();
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

std::optional<Json> JSONReader::parse(std::string_view text, std::string* problem, std::size_t depthLimit)
{
    Json result;
    DepthLimitedBuilder builder(result, depthLimit);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
        /*strict=*/true, /*ignore_comments=*/false);
    if (parsed && !result.is_discarded())
        return result;
    if (problem)
        *problem = shortened(builder.problem().empty() ? "not JSON" : builder.problem(), 160);
    return std::nullopt;
}

std::optional<JSONReader::Salvage> JSONReader::salvage(std::string_view text, std::string* problem,
    std::size_t depthLimit)
{
    auto refuse = [&](const std::string& why) -> std::optional<Salvage> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (depthLimit == 0)
        return refuse("nested deeper than 0 levels");
    std::size_t at = 0;
    if (text.starts_with("\xEF\xBB\xBF"))
        at = 3;
    at = skipSpace(text, at);
    if (at == text.size() || (text[at] != '{' && text[at] != '['))
        return refuse("not a JSON object or array");

    const bool isObject = text[at] == '{';
    const char closer = isObject ? '}' : ']';
    Salvage salvage { isObject ? Json::object() : Json::array(), {}, {} };
    ++at;
    bool closed = false;
    for (std::size_t index = 0; at < text.size(); ++index) {
        at = skipSpace(text, at);
        if (at < text.size() && (text[at] == '}' || text[at] == ']')) {
            if (index > 0)
                salvage.problems.push_back("a comma before the closing bracket");
            closed = true;
            ++at;
            break;
        }
        const std::size_t end = memberEnd(text, at);
        std::string_view member = text.substr(at, end - at);
        std::string name = "element " + std::to_string(index);
        std::string why;
        std::optional<std::string> key;
        std::optional<std::string> named;  // the member's key, once it could be read
        if (isObject) {
            // "key" : value
            const std::size_t keyEnd = member.starts_with('"') ? stringEnd(member, 0) : 0;
            std::optional<Json> parsedKey = parse(member.substr(0, keyEnd), &why, 0);
            const std::size_t colon = skipSpace(member, keyEnd);
            if (parsedKey && parsedKey->is_string()) {
                key = parsedKey->get<std::string>();
                named = key;
                name = "\"" + shortened(*key, 40) + "\"";
            } else {
                name = "member " + shortened(member.substr(0, keyEnd), 40);
                why = keyEnd == 0 ? "no key" : "unreadable key (" + why + ")";
            }
            if (key && (colon == member.size() || member[colon] != ':')) {
                key.reset();
                why = "no colon after the key";
            }
            if (key)
                member = member.substr(colon + 1);
        }
        if (!isObject || key) {
            if (std::optional<Json> value = parse(trimmed(member), &why, depthLimit - 1)) {
                if (isObject)
                    salvage.value[*key] = std::move(*value);
                else
                    salvage.value.push_back(std::move(*value));
                why.clear();
            }
        }
        if (!why.empty()) {
            salvage.problems.push_back(name + ": " + why);
            if (named)
                salvage.unreadableKeys.push_back(std::move(*named));
        }
        at = end;
        if (at == text.size())
            break;
        if (text[at] != ',') {
            if (text[at] != closer)
                salvage.problems.push_back(std::string("closed with '") + text[at] + "' instead of '" + closer + "'");
            closed = true;
            ++at;
            break;
        }
        ++at;
    }
    if (!closed)
        salvage.problems.push_back("the text ends before the closing bracket");
    else if (skipSpace(text, at) != text.size())
        salvage.problems.push_back("text after the closing bracket");
    return salvage;
}

std::size_t JSONReader::depth(const Json& value)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const Json*, std::size_t>> pending { { &value, 0 } };
    while (!pending.empty()) {
        auto [current, level] = pending.back();
        pending.pop_back();
        if (!current->is_structured())
            continue;
        deepest = std::max(deepest, level + 1);
        for (const Json& child : *current)
            pending.emplace_back(&child, level + 1);
    }
    return deepest;
}

} // namespace platform
