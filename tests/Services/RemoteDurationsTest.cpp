#include "Sources/Services/Settings/RemoteSettings.hpp"
#include "TovrinRemoteSettings/Sources/RemoteValueConversion.hpp"
#include "platform/runloop/RunLoop.hpp"
#include "platform/runloop/Timer.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

// Remote durations end up as timers and delayed blocks on the main loop: the ad cooldown,
// the automatic-check delays (milliseconds) and the post-win delays. Whatever the
// operators type, a negative one must fire at once and a huge one must wait "for ever"
// without overflowing the loop's deadline arithmetic.
TEST(RemoteDurations, ExtremeValuesCannotOverflowATimer)
{
    VirtualMainLoop loop;
    std::map<std::string, RemoteConfigValue> texts {
        { "interstitial_cooldown", { "-5" } },
        { "math_postwin_delay", { "1e300" } },
        { "doodle_postwin_delay", { "0x1p1023" } },
        { "math_autocheck_delay", { "9223372036854775807" } },
        { "doodle_autocheck_delay", { "-9223372036854775808" } },
    };
    const auto settings = convertedRemoteValues(texts).get<RemoteSettings>();
    ASSERT_EQ(settings.interstitialCooldown, -5.0);
    ASSERT_EQ(settings.mathPostwinDelay, 1e300);
    ASSERT_EQ(settings.mathAutocheckDelay, std::numeric_limits<std::int64_t>::max());

    std::vector<std::string> fired;
    auto record = [&fired](const char* name) { return [&fired, name](platform::Timer&) { fired.push_back(name); }; };
    using Repeat = platform::Timer::Repeat;
    const auto cooldown = platform::Timer::scheduled(settings.interstitialCooldown, Repeat::once, record("cooldown"));
    const auto postwin = platform::Timer::scheduled(settings.mathPostwinDelay, Repeat::once, record("math postwin"));
    const auto doodlePostwin = platform::Timer::scheduled(settings.doodlePostwinDelay, Repeat::repeating, record("doodle postwin"));
    const auto autocheck = platform::Timer::scheduled(
        static_cast<double>(settings.mathAutocheckDelay) / 1000, Repeat::once, record("math autocheck"));
    platform::RunLoop::main().asyncAfter(static_cast<double>(settings.doodleAutocheckDelay) / 1000,
        [&fired] { fired.emplace_back("doodle autocheck"); });

    loop.advance(0);
    EXPECT_EQ(fired, (std::vector<std::string> { "cooldown", "doodle autocheck" }));
    for (const auto& timer : { postwin, doodlePostwin, autocheck }) {
        ASSERT_TRUE(timer->fireDate());
        EXPECT_GT(*timer->fireDate(), loop.loop().now());
    }

    loop.advance(10.0 * 365 * 86400); // ten years later, nothing else has fired
    EXPECT_EQ(fired.size(), 2u);
}
