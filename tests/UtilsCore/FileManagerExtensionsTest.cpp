#include "UtilsCore/Sources/Extensions/Foundation/FileManager+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/URL+Extensions.hpp"

#include "platform/foundation/FileIO.hpp"
#include "tests/support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using platform::URL;

TEST(FileManager, RemoveCreateAndWrite)
{
    TemporaryDirectory folder;
    const auto file = URL::fileURL(folder / "a.json");
    const auto nested = URL::fileURL(folder / "x/y/z");

    FileManager::removeItemIfExists(file);  // nothing there: nothing happens
    FileManager::write({ 'o', 'l', 'd' }, file);
    FileManager::write({ 'n', 'e', 'w' }, file);  // replaces
    EXPECT_EQ(platform::readFile(folder / "a.json"), (platform::Data { 'n', 'e', 'w' }));
    EXPECT_THROW(FileManager::write({ 'x' }, URL::fileURL(folder / "missing/b.json")), platform::Error);

    FileManager::createDirectoryIfNeeded(nested);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x/y/z"));
    FileManager::createDirectoryIfNeeded(file);  // a file is there: left alone, no error
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a.json"));

    // A folder where a file is written stays, with its contents.
    FileManager::write({ 'k' }, URL::fileURL(folder / "x/y/z/keep"));
    EXPECT_THROW(FileManager::write({ 'n' }, nested), platform::Error);
    EXPECT_TRUE(std::filesystem::exists(folder / "x/y/z/keep"));

    FileManager::removeItemIfExists(URL::fileURL(folder / "x"));
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    EXPECT_THROW(FileManager::removeItemIfExists(*URL::string("https://example.com/x")), platform::Error);
}
