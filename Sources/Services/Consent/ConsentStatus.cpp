#include "Sources/Services/Consent/ConsentStatus.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <string>

void to_json(nlohmann::json& json, ConsentStatus status)
{
    json = nlohmann::json::object({ { "status", std::string(rawValue(status)) } });
}

void from_json(const nlohmann::json& json, ConsentStatus& status)
{
    const auto& text = json.at("status").get_ref<const std::string&>();
    status = unwrap(fromRawValue<ConsentStatus>(text));
}
