#include "platform/ml/MLModelDescription.hpp"

#include "platform/foundation/JSONReader.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <stdexcept>

namespace platform {

MLModelDescription MLModelDescription::fromJSON(std::string_view text)
{
    auto invalid = [](const std::string& why) { return std::invalid_argument(why); };
    std::string problem;
    auto parsed = JSONReader::parse(text, &problem);
    if (!parsed)
        throw invalid(problem);
    const nlohmann::json& json = *parsed;
    if (!json.is_object())
        throw invalid("not a JSON object");
    // A whole number read as written, never converted with wrap-around or rounding.
    auto whole = [](const nlohmann::json& value, std::int64_t smallest, std::int64_t largest) -> std::optional<std::int64_t> {
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(largest) ? std::optional(value.get<std::int64_t>()) : std::nullopt;
        if (value.is_number_integer() && value.get<std::int64_t>() >= smallest && value.get<std::int64_t>() <= largest)
            return value.get<std::int64_t>();
        return std::nullopt;
    };
    auto side = [&](const nlohmann::json& value, const char* name) {
        const auto number = whole(value, 1, maximumSide);
        if (!number)
            throw invalid(std::string("input ") + name + " out of range");
        return static_cast<int>(*number);
    };
    try {
        MLModelDescription description;
        const auto& input = json.at("input");
        description.inputName = input.at("name").get<std::string>();
        description.inputWidth = side(input.at("width"), "width");
        description.inputHeight = side(input.at("height"), "height");
        description.predictedFeatureName = json.at("predictedFeatureName").get<std::string>();
        description.predictedProbabilitiesName = json.at("predictedProbabilitiesName").get<std::string>();
        const auto& labels = json.at("classLabels");
        if (!labels.is_array() || labels.empty())
            throw invalid("no class labels");
        if (labels.front().is_number()) {
            std::vector<std::int64_t> numbers;
            for (const auto& label : labels) {
                const auto number = whole(label, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
                if (!number)
                    throw invalid("a class label that is not a whole number");
                numbers.push_back(*number);
            }
            description.classLabels = std::move(numbers);
        } else {
            description.classLabels = labels.get<std::vector<std::string>>();
        }
        return description;
    } catch (const nlohmann::json::exception& error) {
        throw invalid(error.what());
    }
}

} // namespace platform
