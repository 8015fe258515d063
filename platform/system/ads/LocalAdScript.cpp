#include "platform/system/ads/LocalAdScript.hpp"

#include "platform/system/ads/AdMediationClient.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

double seconds(const nlohmann::json& value, const std::string& name)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
        throw std::invalid_argument(name + " must be a number of seconds, not negative");
    return value.get<double>();
}

bool flag(const nlohmann::json& value, const std::string& name)
{
    if (!value.is_boolean())
        throw std::invalid_argument(name + " must be true or false");
    return value.get<bool>();
}

void apply(const nlohmann::json& object, const std::string& typeName, LocalAdScript& script)
{
    if (!object.is_object())
        throw std::invalid_argument(typeName + " must be an object");
    for (const auto& [key, value] : object.items()) {
        const std::string name = typeName + "." + key;
        if (key == "load") {
            const auto text = value.is_string() ? value.get<std::string>() : std::string();
            if (text == "fill")
                script.load = LocalAdScript::Load::fill;
            else if (text == "no_fill")
                script.load = LocalAdScript::Load::noFill;
            else if (text == "failure")
                script.load = LocalAdScript::Load::failure;
            else
                throw std::invalid_argument(name + " must be \"fill\", \"no_fill\" or \"failure\"");
        } else if (key == "load_delay") {
            script.loadDelay = seconds(value, name);
        } else if (key == "present_fails") {
            script.presentFails = flag(value, name);
        } else if (key == "refuses_show") {
            script.refusesShow = flag(value, name);
        } else if (key == "video_length") {
            script.videoLength = seconds(value, name);
        } else {
            throw std::invalid_argument(name + " is not a setting of the simulation");
        }
    }
}

} // namespace

std::map<int, LocalAdScript> localAdScripts(const nlohmann::json& simulation, std::map<int, LocalAdScript> scripts)
{
    if (!simulation.is_object())
        throw std::invalid_argument("the simulation must be a JSON object");
    static const std::map<std::string, int> types {
        { "interstitial", AdMediationType::interstitial },
        { "rewarded_video", AdMediationType::rewardedVideo },
        { "banner", AdMediationType::banner },
    };
    for (const auto& [key, value] : simulation.items()) {
        const auto type = types.find(key);
        if (type == types.end())
            throw std::invalid_argument(key + " is not an ad type of the simulation");
        apply(value, key, scripts[type->second]);
    }
    return scripts;
}

} // namespace platform
