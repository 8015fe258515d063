/*
 * Checks the journal of calls to outside services from two sides. The first test goes through the
 * shared clients with the state folder redirected, and reads back what their calls left in the
 * file; the others drive a journal directly, with a small size cap or with a path that cannot be
 * created. Files are read back as one JSON value a line.
 */
#include "platform/system/AppPlatformClient.hpp"
#include "platform/system/FirstAttributionClient.hpp"
#include "platform/system/OutsideServiceJournal.hpp"
#include "platform/system/SecondAttributionClient.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using platform::OutsideServiceJournal;

namespace {

// A file that cannot be opened gives an empty list, while a line that is not complete JSON makes
// parse throw and so fails the test.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream input(file);
    for (std::string line; std::getline(input, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class ConversionRecorder final : public platform::FirstAttributionClientDelegate {
public:
    void onConversionDataSuccess(const std::map<std::string, std::string>& data) override { received.push_back(data); }
    void onConversionDataFail(const platform::Error&) override { ++failures; }
    std::vector<std::map<std::string, std::string>> received;
    int failures = 0;
};

} // namespace

TEST(OutsideServiceJournal, LiveStandInsWriteOneLineACallAndNeverAKey)
{
    TemporaryDirectory state;
    // Set before a client is first used, so that the journal lands in the temporary folder.
    ScopedEnvironmentVariable variable("XDG_STATE_HOME", state.path().string());
    VirtualMainLoop loop;
    const auto file = state / "riddles/outside-services.jsonl";

    platform::AppPlatformClient::shared()->logEvent("Riddle_Solved", { { "Riddle", "3" } });
    platform::SecondAttributionClient::shared()->setup(std::string("SECRETKEY0123456789ABCDEFGHIJKLM"));
    auto recorder = std::make_shared<ConversionRecorder>();
    auto first = platform::FirstAttributionClient::shared();
    first->configure({ std::string("SecretDeveloperKey0123"), std::string("123456789"), true });
    first->setDelegate(recorder);
    first->start();
    EXPECT_TRUE(recorder->received.empty());  // answered on a later turn
    loop.runUntilIdle();
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->received[0].at("status"), "Organic");

    const auto lines = readLines(file);
    // The four lines come from logEvent, setup, configure and start, in that order; setting the
    // delegate and delivering the answer add none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["service"], "app-platform");
    EXPECT_EQ(lines[0]["call"], "logEvent");
    EXPECT_EQ(lines[0]["parameters"]["Riddle"], "3");
    EXPECT_EQ(lines[1]["apiKey"], "given");
    EXPECT_EQ(lines[2]["developerKey"], "given");
    EXPECT_EQ(lines[3]["call"], "start");
    std::ifstream raw(file);
    const std::string all((std::istreambuf_iterator<char>(raw)), {});
    // The search is case-sensitive, so each of the two keys passed in above needs its own check.
    EXPECT_EQ(all.find("SECRET"), std::string::npos);
    EXPECT_EQ(all.find("Secret"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(OutsideServiceJournal, KeepsOneOldFileWhenTheCapIsReached)
{
    TemporaryDirectory folder;
    // A record takes at least 60 bytes with its names and values, so 20 of them pass the 300-byte
    // cap several times and the oldest have to go.
    OutsideServiceJournal journal(folder / "journal.jsonl", 300);
    for (int i = 0; i < 20; ++i)
        journal.record("app-platform", "logEvent", { { "name", "event " + std::to_string(i) } });
    const auto current = readLines(folder / "journal.jsonl");
    const auto old = readLines(folder / "journal.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    EXPECT_LE(std::filesystem::file_size(folder / "journal.jsonl"), 300u);
    // With 4 lines in the current file, for example, these are events 16 to 19, and the old file
    // has to end with event 19 - 4 = 15.
    EXPECT_EQ(current.back()["name"], "event 19");
    // The two files hold the newest lines, in order, without a gap.
    EXPECT_EQ(old.back()["name"], "event " + std::to_string(19 - current.size()));
    // A later rollover replaces the one old file instead of numbering a further one.
    EXPECT_FALSE(std::filesystem::exists(folder / "journal.jsonl.2"));
}

TEST(OutsideServiceJournal, AFailureIsSaidOnceOnStandardError)
{
    TemporaryDirectory folder;
    // A regular file stands where a folder is needed, so the journal's path cannot be created
    // whatever rights the test runs with.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    OutsideServiceJournal journal(folder / "blocker/journal.jsonl");
    testing::internal::CaptureStderr();
    journal.record("app-platform", "recordError");
    journal.record("app-platform", "recordError");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write the outside-service journal"), std::string::npos);
    // The second search starts one character after the first match, so finding nothing means that
    // two failed records gave one message.
    EXPECT_EQ(said.find("cannot write", said.find("cannot write") + 1), std::string::npos);
}
