#include "UtilsCore/Sources/Extensions/Foundation/Collection+Extensions.hpp"

#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>
#include <string>

TEST(SafeSubscript, OutsideIsAbsent)
{
    const std::vector<int> three { 10, 20, 30 };
    EXPECT_EQ(safeAt(three, -1), std::nullopt);
    EXPECT_EQ(safeAt(three, 3), std::nullopt);
    EXPECT_EQ(safeAt(three, 0), 10);
    EXPECT_EQ(safeAt(three, 2u), 30);
    EXPECT_EQ(safeAt(std::vector<int> {}, 0), std::nullopt);
}

TEST(Chunked, TableOfCases)
{
    using Ints = std::vector<int>;
    struct Case {
        Ints input;
        long long size;
        std::vector<Ints> expected;
        const char* report; // domain of the one expected report, or nullptr
    };
    const Case cases[] = {
        { { 1, 2, 3, 4, 5, 6 }, 2, { { 1, 2 }, { 3, 4 }, { 5, 6 } }, nullptr },
        { { 1, 2, 3, 4, 5 }, 2, {}, "[Assertion]: Mod Should Be Zero" },
        { {}, 3, {}, nullptr },                                                // empty: no report
        { { 1, 2, 3 }, 0, {}, "[Assertion]: Chunk Size Should Be Positive" },  // no division by zero
        { { 1, 2, 3 }, -1, {}, "[Assertion]: Chunk Size Should Be Positive" },
        { {}, 0, {}, "[Assertion]: Chunk Size Should Be Positive" },
        { { 1, 2, 3 }, 3, { { 1, 2, 3 } }, nullptr },
    };
    for (const auto& c : cases) {
        ScopedErrorTracker tracker;
        EXPECT_EQ(chunked(c.input, c.size), c.expected) << "size " << c.size;
        if (c.report) {
            ASSERT_EQ(tracker->count(), 1u);
            EXPECT_EQ(tracker->errors()[0].domain(), c.report);
        } else {
            EXPECT_EQ(tracker->count(), 0u);
        }
    }
}

TEST(Chunked, TransformSeesEachChunkAndPassesErrorsOn)
{
    const std::vector<int> input { 1, 2, 3, 4 };
    auto sums = chunked(input, 2, [](std::vector<int> chunk) { return chunk[0] + chunk[1]; });
    EXPECT_EQ(sums, (std::vector<int> { 3, 7 }));
    EXPECT_THROW(chunked(input, 2, [](std::vector<int>) -> int { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(MutateEachAndUniqued, KeepOrderAndCopies)
{
    std::vector<int> values { 1, 2, 3 };
    const auto copy = values;
    mutateEach(values, [](int& v) { v *= 10; });
    EXPECT_EQ(values, (std::vector<int> { 10, 20, 30 }));
    EXPECT_EQ(copy, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(uniqued(std::vector<int> { 3, 1, 3, 2, 1 }), (std::vector<int> { 3, 1, 2 }));
    EXPECT_EQ(uniqued(std::vector<std::string> { "b", "a", "b" }), (std::vector<std::string> { "b", "a" }));
}
