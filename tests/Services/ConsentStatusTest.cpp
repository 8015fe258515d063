#include "Sources/Services/Consent/ConsentStatus.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Optional+Extensions.hpp"

#include <gtest/gtest.h>

TEST(ConsentStatus, RawValues)
{
    EXPECT_EQ(fromRawValue<ConsentStatus>("agreed"), ConsentStatus::agreed);
    EXPECT_EQ(fromRawValue<ConsentStatus>("disagreed"), ConsentStatus::disagreed);
    EXPECT_EQ(fromRawValue<ConsentStatus>("Agreed"), std::nullopt);
    EXPECT_EQ(rawValue(ConsentStatus::disagreed), "disagreed");
}

TEST(ConsentStatus, IsStoredAsAKeyedRecord)
{
    EXPECT_EQ(nlohmann::json(ConsentStatus::agreed).dump(), R"({"status":"agreed"})");
    EXPECT_EQ(nlohmann::json::parse(R"({"status": "disagreed"})").get<ConsentStatus>(), ConsentStatus::disagreed);
    EXPECT_EQ(nlohmann::json::parse(R"({"status": "agreed", "extra": 1})").get<ConsentStatus>(), ConsentStatus::agreed);

    EXPECT_THROW(nlohmann::json::parse(R"({"status": "maybe"})").get<ConsentStatus>(), OptionalTypeError);
    EXPECT_THROW(nlohmann::json::parse(R"({"state": "agreed"})").get<ConsentStatus>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"status": true})").get<ConsentStatus>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"("agreed")").get<ConsentStatus>(), nlohmann::json::exception);
}
