// The desktop's link opener: how it starts xdg-open, what the player reads when the link
// does not open, and that xdg-open's own output stays out of the game's.

#include "platform/system/XdgURLOpener.hpp"

#include "platform/foundation/FileIO.hpp"
#include "tests/support/ScopedProblemLog.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/VirtualMainLoop.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

using platform::URL;

namespace {

// A stand-in for xdg-open: a script with the given body.
std::string writeScript(const TemporaryDirectory& folder, const std::string& body)
{
    const auto script = folder / "fake-xdg-open";
    const std::string text = "#!/bin/sh\n" + body + "\n";
    platform::writeFileAtomically(script, platform::Data(text.begin(), text.end()), { 0755, nullptr });
    return script.string();
}

// Turns the virtual main loop until the opener is done: it watches its runs on the loop
// until each has ended and been told, and then has nothing left on it. The stand-ins end
// at once, but starting /bin/sh can take seconds of real time in a loaded sanitizer run.
void waitForTheOutcome(VirtualMainLoop& loop)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (loop.loop().nextDeadline()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the opener never saw its program end";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loop.advance(0.1);
    }
}

} // namespace

TEST(XdgURLOpener, GetsTheLinkAsOneArgumentWithoutAShell)
{
    TemporaryDirectory folder;
    const auto output = folder / "arguments";
    // Written whole, then renamed into place: the file is there only once complete.
    platform::XdgURLOpener opener(writeScript(folder, "printf '%s\\n' \"$#\" \"$@\" > '" + output.string() + ".part' && mv '"
        + output.string() + ".part' '" + output.string() + "'"));
    // Shell syntax in a link is just text: encoded in a valid URL it stays one argument.
    const auto link = URL::string("https://example.com/a;touch%20pwned?x=$(id)&y='q'");
    ASSERT_TRUE(link);
    ASSERT_TRUE(opener.open(*link));
    const auto written = [&](std::chrono::seconds wait) {
        for (const auto deadline = std::chrono::steady_clock::now() + wait;
             !std::filesystem::exists(output) && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(output);
    };
    ASSERT_TRUE(written(std::chrono::seconds(60))) << "the stand-in never ran";

    const auto data = platform::readFile(output);
    EXPECT_EQ(std::string(data.begin(), data.end()), "1\n" + link->absoluteString() + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // Refused before starting anything: the stand-in does not run again.
    std::filesystem::remove(output);
    EXPECT_FALSE(opener.open(*URL::string("file:///etc/passwd")));
    EXPECT_FALSE(written(std::chrono::seconds(5)));
}

TEST(XdgURLOpener, ALinkThatDoesNotOpenIsExplainedToThePlayerInOneLine)
{
    struct Case {
        const char* what;
        std::string script;  // the body of the stand-in; empty: no program at all
        const char* link;
        std::optional<std::string> reason;
    };
    const std::vector<Case> cases {
        { "opened", "exit 0", "https://example.com", std::nullopt },
        { "no browser on the desktop", "exit 3", "https://example.com", "No web browser is set up on this computer." },
        { "no mail program", "exit 3", "mailto:support@example.com", "No mail program is set up on this computer." },
        { "the browser failed", "exit 4", "https://example.com", "The web browser could not open the link." },
        { "killed", "kill -9 $$", "https://example.com", "The web browser could not open the link." },
        { "no xdg-open", "", "https://example.com", "Links cannot be opened here: /nonexistent/xdg-open is not installed." },
        { "a phone-only link", "exit 0", "itms-apps://store.example.org/review?id=42",
            "This kind of link cannot be opened on this computer." },
    };
    ScopedEnvironmentVariable english("LANGUAGE", "en");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        VirtualMainLoop loop;
        TemporaryDirectory folder;
        const std::string program = test.script.empty() ? "/nonexistent/xdg-open" : writeScript(folder, test.script);
        platform::XdgURLOpener opener(program);
        std::optional<std::string> heard;
        opener.openOrExplain(*URL::string(test.link), [&](const std::string& reason) {
            EXPECT_FALSE(heard) << "told once";
            heard = reason;
        });
        ASSERT_NO_FATAL_FAILURE(waitForTheOutcome(loop));
        EXPECT_EQ(heard, test.reason);
        if (heard) {
            EXPECT_EQ(heard->find('\n'), std::string::npos);
        }
    }
}

TEST(XdgURLOpener, TheReasonIsInThePlayersLanguageWithTheProgramsNameAsItIs)
{
    struct Case {
        const char* language;
        std::string script; // empty: no program at all
        std::string reason;
    };
    const std::string missing = "/nonexistent/xdg\x1bopen";
    const std::vector<Case> cases {
        { "de", "exit 3", "Auf diesem Computer ist kein Webbrowser eingerichtet." },
        { "ja", "exit 4", "Webブラウザでリンクを開けませんでした。" },
        // The name keeps its place in the sentence, its control character made visible.
        { "ko", "", "여기에서는 링크를 열 수 없습니다. /nonexistent/xdg\\x1bopen이(가) 설치되어 있지 않습니다." },
    };
    ScopedProblemLog problems;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.language);
        ScopedEnvironmentVariable language("LANGUAGE", test.language);
        VirtualMainLoop loop;
        TemporaryDirectory folder;
        platform::XdgURLOpener opener(test.script.empty() ? missing : writeScript(folder, test.script));
        std::optional<std::string> heard;
        opener.openOrExplain(*URL::string("https://example.com"), [&](const std::string& reason) { heard = reason; });
        ASSERT_NO_FATAL_FAILURE(waitForTheOutcome(loop));
        EXPECT_EQ(heard, test.reason);
    }
}

TEST(XdgURLOpener, WhatXdgOpenWritesStaysOutOfTheGamesOutput)
{
    VirtualMainLoop loop;
    TemporaryDirectory folder;
    platform::XdgURLOpener opener(writeScript(folder, "echo 'xdg-open: no method available' >&2; echo out; exit 3"));
    std::optional<std::string> heard;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    opener.openOrExplain(*URL::string("https://example.com"), [&](const std::string& reason) { heard = reason; });
    waitForTheOutcome(loop);
    const auto out = testing::internal::GetCapturedStdout();
    const auto errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(heard);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(out, "");
}

namespace {

// This process's children started from the program file of that name (a script's process
// carries its file's name), finished or not.
int childrenNamed(const std::string& name)
{
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Processes come and go while the folder is read: one that has gone is no child.
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // "pid (name) state ppid ...": the name may hold spaces, so read from its ")".
        const auto open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= text.size())
            continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        found += parent == ::getpid() && text.substr(open + 1, close - open - 1) == name;
    }
    return found;
}

} // namespace

TEST(XdgURLOpener, NoFinishedOpenerIsLeftBehind)
{
    struct Case {
        const char* what;
        const char* script;
        bool listens;  // openOrExplain with a handler, or open()
    };
    const Case cases[] = {
        { "opened, nobody listening", "exit 0", false },
        { "opened, someone listening", "exit 0", true },
        { "failed, its reason told", "exit 3", true },
        { "failed, nobody listening", "exit 3", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        VirtualMainLoop loop;
        TemporaryDirectory folder;
        platform::XdgURLOpener opener(writeScript(folder, test.script));
        std::optional<std::string> heard;
        const auto link = *URL::string("https://example.com");
        ASSERT_TRUE(test.listens ? opener.openOrExplain(link, [&](const std::string& reason) { heard = reason; })
                                 : opener.open(link));
        // The stand-in ends at once; the main loop turns on meanwhile, as the game's does.
        int left = 1;
        for (int turn = 0; turn < 500 && left > 0; ++turn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            loop.advance(0.1);
            left = childrenNamed("fake-xdg-open");
        }
        EXPECT_EQ(left, 0) << "a finished xdg-open waits to be collected while the opener lives on";
        EXPECT_EQ(heard.has_value(), test.listens && std::string(test.script) == "exit 3");
    }
}
