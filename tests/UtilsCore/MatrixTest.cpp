#include "UtilsCore/Sources/Types/Matrix.hpp"

#include "UtilsCore/Sources/Extensions/Foundation/Codable+Extensions.hpp"
#include "tests/support/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Ints = std::vector<int>;

Matrix<int> threeByTwo() { return *Matrix<int>::fromRows({ { 1, 2 }, { 3, 4 }, { 5, 6 } }); }

platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

} // namespace

TEST(Matrix, Construction)
{
    const auto m = threeByTwo();
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(m.columns(), 2);
    EXPECT_EQ(m.grid(), (Ints { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(m.count(), 6);
    EXPECT_EQ(Matrix<int>::fromRows({ { 1, 2 }, { 3 } }), std::nullopt);
    EXPECT_EQ(Matrix<int>::fromRows({}), Matrix<int>());
    EXPECT_EQ(Matrix<int>::make(2, 2, { 1, 2, 3, 4, 5 }), std::nullopt);
    EXPECT_EQ(Matrix<int>::make(-1, -1, { 1 }), std::nullopt);
    EXPECT_EQ(Matrix<int>(2, 3, 7).grid(), Ints(6, 7));
}

TEST(Matrix, ImpossibleShapeIsReportedNotAllocated)
{
    ScopedErrorTracker tracker;
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Matrix<int>(big, 2, 0).count(), 0);
    EXPECT_EQ(Matrix<int>(-2, 3, 0).count(), 0);
    EXPECT_EQ(tracker->count(), 2u);
}

TEST(Matrix, AccessTable)
{
    const auto m = threeByTwo();
    EXPECT_EQ(m.column(1), (Ints { 2, 4, 6 }));
    EXPECT_EQ(m.row(2), (Ints { 5, 6 }));
    EXPECT_EQ(m.safeColumn(2), std::nullopt);
    EXPECT_EQ(m.safeRow(3), std::nullopt);
    EXPECT_EQ(m.safeRow(-1), std::nullopt);
    EXPECT_EQ(m.safeRow(0), (Ints { 1, 2 }));
    EXPECT_EQ(m(1, 1), 4);
    EXPECT_EQ((m[MatrixPosition { 2, 0 }]), 5);

    // Safe reads check only the flat index: (0, 2) is element 2 (the next row).
    struct Case {
        std::int64_t row, column;
        std::optional<int> expected;
    };
    const Case cases[] = {
        { 0, 2, 3 },
        { 2, 2, std::nullopt },
        { -1, 0, std::nullopt },
        { 0, -1, std::nullopt },
        { 1, -1, 2 },
        { std::numeric_limits<std::int64_t>::max(), 1, std::nullopt },
        { 1, std::numeric_limits<std::int64_t>::max(), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.safe(c.row, c.column), c.expected) << c.row << "," << c.column;
}

TEST(Matrix, PlainAccessOutsideReportsInsteadOfTouchingMemory)
{
    ScopedErrorTracker tracker;
    auto m = threeByTwo();
    EXPECT_EQ(m(3, 0), 0);
    EXPECT_EQ(m(0, 2), 0); // the plain subscript checks the position, not the flat index
    m.set(-1, 0, 99);
    m.set(MatrixPosition { 0, 5 }, 99);
    EXPECT_EQ(m.row(7), Ints {});
    EXPECT_EQ(m.column(-1), Ints {});
    EXPECT_EQ(m, threeByTwo());
    EXPECT_EQ(tracker->count(), 6u);
    EXPECT_EQ(tracker->errors()[0].domain(), "[Assertion]: Matrix Index Out Of Range");

    m.set(2, 1, 60);
    EXPECT_EQ(m(2, 1), 60);
}

TEST(Matrix, IterationAndTransforms)
{
    const auto two = *Matrix<int>::fromRows({ { 1, 2 }, { 3, 4 } });
    std::vector<MatrixPosition> visited;
    two.forEachPosition([&](std::int64_t r, std::int64_t c, int) { visited.push_back({ r, c }); });
    EXPECT_EQ(visited, (std::vector<MatrixPosition> { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } }));
    EXPECT_EQ(two.firstWhere([](int v) { return v > 2; }), 3);
    EXPECT_EQ(two.firstWhere([](int v) { return v > 9; }), std::nullopt);
    const auto doubled = two.map([](int v) { return v * 2.5; });
    EXPECT_EQ(doubled.grid(), (std::vector<double> { 2.5, 5, 7.5, 10 }));
    EXPECT_EQ(doubled.rows(), 2);
    auto changed = two;
    changed.mutateEach([](int& v) { v = -v; });
    EXPECT_EQ(changed.grid(), (Ints { -1, -2, -3, -4 }));
    EXPECT_EQ(two.rowArrays(), (std::vector<Ints> { { 1, 2 }, { 3, 4 } }));
    EXPECT_EQ(Matrix<int>(0, 3, 1).column(0), Ints {}); // no rows: empty column
    EXPECT_EQ(std::hash<Matrix<int>> {}(two), std::hash<Matrix<int>> {}(*Matrix<int>::fromRows({ { 1, 2 }, { 3, 4 } })));
}

TEST(Matrix, JsonCodingRejectsAGridOfTheWrongLength)
{
    const auto m = *Matrix<int>::fromRows({ { 7, 8 } });
    const auto encoded = encodeJSON(m);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), R"({"columns":2,"grid":[7,8],"rows":1})");
    EXPECT_EQ(decodedJSON<Matrix<int>>(encoded), m);
    EXPECT_EQ(decodedJSON<Matrix<int>>(bytes(R"({"rows":3,"columns":3,"grid":[1,2]})")), std::nullopt);
    EXPECT_EQ(decodedJSON<Matrix<int>>(bytes(R"({"rows":-1,"columns":-2,"grid":[1,2]})")), std::nullopt);
    EXPECT_THROW(decodeJSON<Matrix<int>>(bytes(R"({"rows":1,"columns":1,"grid":[]})")), platform::Error);
    EXPECT_EQ(decodedJSON<MatrixPosition>(bytes(R"({"row":2,"column":5})")), (MatrixPosition { 2, 5 }));
}
