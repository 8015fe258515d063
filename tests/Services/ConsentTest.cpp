#include "Sources/Services/Consent/Consent.hpp"
#include "Sources/Services/Settings/AppSettings.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "tests/support/RecordingErrorTracker.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

using platform::UserDefaults;
using Statuses = std::vector<ConsentStatus>;

namespace {

class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() { platform::setRxDebugSink([this](const std::string& line) { debugLines_.push_back(line); }); }
    ~ConsentTest() override { platform::setRxDebugSink({}); }

    void storeRaw(const UserDefaults::Value& value) { UserDefaults::standard()->set(value, "consent-status"); }

    VirtualMainLoop loop_;
    TemporaryDefaults defaults_;
    std::shared_ptr<AppSettings> settings_ = std::make_shared<AppSettings>(UserDefaults::standard());
    Consent consent_ = Consent::stored([settings = settings_] { return settings; });
    std::vector<std::string> debugLines_;
};

} // namespace

TEST_F(ConsentTest, StreamsTheStoredStatusWithoutRepeats)
{
    EXPECT_EQ(consent_.getStatus(), ConsentStatus::disagreed);
    const auto driver = consent_.status();
    Statuses seen;
    platform::DisposeBag bag;
    bag += driver.drive([&](const ConsentStatus& status) { seen.push_back(status); });
    EXPECT_EQ(seen, Statuses { ConsentStatus::disagreed });

    consent_.setStatus(ConsentStatus::agreed);
    consent_.setStatus(ConsentStatus::agreed);
    loop_.runUntilIdle();
    EXPECT_EQ(seen, (Statuses { ConsentStatus::disagreed, ConsentStatus::agreed }));
    EXPECT_EQ(consent_.getStatus(), ConsentStatus::agreed);

    // A new observer of the same driver gets the latest status at once.
    Statuses late;
    bag += driver.drive([&](const ConsentStatus& status) { late.push_back(status); });
    EXPECT_EQ(late, Statuses { ConsentStatus::agreed });

    // A relaunch reads the stored record.
    UserDefaults::resetForTesting();
    EXPECT_EQ(Consent::stored([] { return std::make_shared<AppSettings>(UserDefaults::standard()); }).getStatus(),
        ConsentStatus::agreed);
}

TEST_F(ConsentTest, AnUndecodableRecordReadsAsDisagreedAndTheStreamGoesOn)
{
    ScopedErrorTracker tracker;
    consent_.setStatus(ConsentStatus::agreed);
    Statuses seen;
    bool ended = false;
    platform::DisposeBag bag;
    bag += consent_.status().asObservable().subscribe([&](const ConsentStatus& status) { seen.push_back(status); },
        [&](std::exception_ptr) { ended = true; }, [&] { ended = true; });

    const std::string_view maybe = R"({"status": "maybe"})";
    storeRaw(UserDefaults::dataValue(platform::Data(maybe.begin(), maybe.end())));
    loop_.runUntilIdle();
    EXPECT_EQ(consent_.getStatus(), ConsentStatus::disagreed);
    storeRaw("agreed"); // a bare text, not the keyed record
    consent_.setStatus(ConsentStatus::agreed);
    loop_.runUntilIdle();

    EXPECT_EQ(seen, (Statuses { ConsentStatus::agreed, ConsentStatus::disagreed, ConsentStatus::agreed }));
    EXPECT_FALSE(ended);
    EXPECT_GE(tracker->count(), 1u);
}

TEST_F(ConsentTest, WritesItsDebugLogOnlyInDevelopmentBuilds)
{
    platform::DisposeBag bag;
    bag += consent_.status().drive([](const ConsentStatus&) {});
    consent_.setStatus(ConsentStatus::agreed);
    loop_.runUntilIdle();
    if (Environment::isDebug()) {
        ASSERT_FALSE(debugLines_.empty());
        EXPECT_NE(debugLines_.front().find("Consent"), std::string::npos);
    } else {
        EXPECT_TRUE(debugLines_.empty());
    }
}
