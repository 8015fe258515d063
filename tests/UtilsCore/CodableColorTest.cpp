#include "UtilsCore/Sources/PropertyWrappers/CodableColor.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"
#include "platform/foundation/Base64.hpp"

#include <gtest/gtest.h>

TEST(CodableColor, RoundTripsThroughItsArchive)
{
    for (const auto color : { platform::UIColor(1, 0.5, 0.25, 0.8), platform::UIColor::white(), platform::UIColor::clear(),
             platform::UIColor(0.1 + 0.2, 0.3, 1.0 / 3.0, 1) }) {
        const CodableColor wrapped { color };
        const auto json = nlohmann::json(wrapped);
        ASSERT_TRUE(json.is_array() && json.size() == 1 && json[0].is_string()) << json.dump();
        const auto decoded = decodeJSON<CodableColor>(encodeJSON(wrapped));
        EXPECT_EQ(decoded, wrapped) << json.dump();
        EXPECT_EQ(std::hash<CodableColor> {}(decoded), std::hash<CodableColor> {}(wrapped));
    }
}

TEST(CodableColor, GarbageDecodesToAnError)
{
    const std::string archive = nlohmann::json(CodableColor { platform::UIColor::red() })[0].get<std::string>();
    platform::Data truncated = platform::base64Decoded(archive);
    truncated.pop_back();
    platform::Data wrongMagic = platform::base64Decoded(archive);
    wrongMagic[0] = 'X';
    platform::Data notAColour = platform::base64Decoded(archive);
    for (std::size_t index = 6; index < 14; ++index)
        notAColour[index] = 0xFF; // a NaN red
    const nlohmann::json cases[] = {
        nlohmann::json::array(),
        nlohmann::json::array({ archive, archive }),
        nlohmann::json::object({ { "color", archive } }),
        nlohmann::json::array({ 42 }),
        nlohmann::json::array({ "not base64!" }),
        nlohmann::json::array({ platform::base64Encoded(truncated) }),
        nlohmann::json::array({ platform::base64Encoded(wrongMagic) }),
        nlohmann::json::array({ platform::base64Encoded(notAColour) }),
    };
    for (const auto& json : cases)
        EXPECT_ANY_THROW(json.get<CodableColor>()) << json.dump();
}
