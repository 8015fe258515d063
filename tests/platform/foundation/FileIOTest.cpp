#include "platform/foundation/FileIO.hpp"

#include "tests/support/TemporaryDirectory.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using platform::Data;

namespace {

Data bytes(const std::string& text) { return Data(text.begin(), text.end()); }
std::string text(const Data& data) { return std::string(data.begin(), data.end()); }

std::size_t entriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

TEST(FileIO, AtomicWriteCreatesAndReplaces)
{
    TemporaryDirectory folder;
    const auto file = folder / "settings.json";
    platform::writeFileAtomically(file, bytes("first"));
    EXPECT_EQ(text(platform::readFile(file)), "first");
    ::chmod(file.c_str(), 0600);

    platform::writeFileAtomically(file, bytes("second, longer"));
    EXPECT_EQ(text(platform::readFile(file)), "second, longer");
    EXPECT_EQ(entriesIn(folder.path()), 1u);  // no temporary file left behind
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);    // the replaced file's permissions are kept
}

TEST(FileIO, AFolderAtThePathIsNeverDeleted)
{
    TemporaryDirectory folder;
    const auto target = folder / "data";
    std::filesystem::create_directory(target);
    platform::writeFileAtomically(target / "inside", bytes("keep me"));

    try {
        platform::writeFileAtomically(target, bytes("x"));
        FAIL() << "writing over a folder must fail";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.domain(), platform::posixErrorDomain);
        EXPECT_EQ(error.code(), EISDIR);
    }
    EXPECT_EQ(text(platform::readFile(target / "inside")), "keep me");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileIO, FailuresAreErrorsNamingTheFile)
{
    TemporaryDirectory folder;
    try {
        platform::writeFileAtomically(folder / "missing" / "file", bytes("x"));
        FAIL() << "a missing parent folder must fail";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_NE(error.localizedDescription().find("file"), std::string::npos);
    }
    EXPECT_THROW(platform::readFile(folder / "absent"), platform::Error);
    EXPECT_THROW(platform::readFile(folder.path()), platform::Error);
}

TEST(FileIO, AFailureBeforeTheSwapKeepsTheOldFile)
{
    TemporaryDirectory folder;
    const auto file = folder / "progress.json";
    platform::writeFileAtomically(file, bytes("old"));

    platform::AtomicWriteOptions failing;
    failing.beforeCommit = [](const std::filesystem::path&) { throw std::runtime_error("disk full"); };
    EXPECT_THROW(platform::writeFileAtomically(file, bytes("new"), failing), std::runtime_error);
    EXPECT_EQ(text(platform::readFile(file)), "old");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileIO, ACrashMidWriteLosesNothing)
{
    TemporaryDirectory folder;
    const auto file = folder / "progress.json";
    platform::writeFileAtomically(file, bytes("old"));

    // The process dies with the new contents written and flushed but not yet in place.
    platform::AtomicWriteOptions crashing;
    crashing.beforeCommit = [](const std::filesystem::path& temporary) {
        if (std::filesystem::file_size(temporary) == 3)
            ::_exit(7);
    };
    EXPECT_EXIT(platform::writeFileAtomically(file, bytes("new"), crashing), ::testing::ExitedWithCode(7), "");

    EXPECT_EQ(text(platform::readFile(file)), "old");
    // The next write succeeds despite the crashed one's leftover.
    platform::writeFileAtomically(file, bytes("newer"));
    EXPECT_EQ(text(platform::readFile(file)), "newer");
}
