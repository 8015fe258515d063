#pragma once

// A row-major grid of values: element (row, column) lives at row × columns + column.
// The constructors and JSON decoding keep the grid at exactly rows × columns elements;
// a grid of another length is refused, so no access can leave the storage. Reads and
// writes outside the grid through the plain accessors are reported as soft assertions
// ("matrix index out of range") and read a default value or write nothing; the safe
// accessors give nothing instead, without a report.

#include "UtilsCore/Sources/Extensions/Foundation/Collection+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Hasher.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"
#include "platform/foundation/Error.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <source_location>
#include <type_traits>
#include <vector>

struct MatrixPosition {
    std::int64_t row = 0;
    std::int64_t column = 0;

    friend bool operator==(const MatrixPosition&, const MatrixPosition&) = default;
};

inline void to_json(nlohmann::json& json, const MatrixPosition& position)
{
    json = { { "row", position.row }, { "column", position.column } };
}

inline void from_json(const nlohmann::json& json, MatrixPosition& position)
{
    json.at("row").get_to(position.row);
    json.at("column").get_to(position.column);
}

namespace matrix_detail {

// rows × columns when both are non-negative and the product fits; nothing otherwise.
inline std::optional<std::int64_t> elementCount(std::int64_t rows, std::int64_t columns)
{
    if (rows < 0 || columns < 0)
        return std::nullopt;
    if (columns != 0 && rows > std::numeric_limits<std::int64_t>::max() / columns)
        return std::nullopt;
    return rows * columns;
}

} // namespace matrix_detail

template <class T>
class Matrix {
public:
    // ---- creation ----
    Matrix() = default;

    // rows × columns copies of the value. A negative or overflowing shape is reported
    // and gives the empty matrix.
    Matrix(std::int64_t rows, std::int64_t columns, const T& repeating,
        std::source_location location = std::source_location::current())
    {
        auto count = matrix_detail::elementCount(rows, columns);
        if (!count || static_cast<std::uint64_t>(*count) > grid_.max_size()) {
            softAssertionFailure("invalid matrix size", location);
            return;
        }
        rows_ = rows;
        columns_ = columns;
        grid_.assign(static_cast<std::size_t>(*count), repeating);
    }

    // The matrix, or nothing when the grid does not hold exactly rows × columns elements.
    static std::optional<Matrix> make(std::int64_t rows, std::int64_t columns, std::vector<T> grid)
    {
        auto count = matrix_detail::elementCount(rows, columns);
        if (!count || static_cast<std::uint64_t>(*count) != grid.size())
            return std::nullopt;
        Matrix matrix;
        matrix.rows_ = rows;
        matrix.columns_ = columns;
        matrix.grid_ = std::move(grid);
        return matrix;
    }

    // One row array per row; the first one sets the column count. Nothing when a row
    // has another length than the first.
    static std::optional<Matrix> fromRows(const std::vector<std::vector<T>>& rowArrays)
    {
        Matrix matrix;
        matrix.rows_ = static_cast<std::int64_t>(rowArrays.size());
        matrix.columns_ = rowArrays.empty() ? 0 : static_cast<std::int64_t>(rowArrays.front().size());
        for (const auto& row : rowArrays) {
            if (static_cast<std::int64_t>(row.size()) != matrix.columns_)
                return std::nullopt;
            matrix.grid_.insert(matrix.grid_.end(), row.begin(), row.end());
        }
        return matrix;
    }

    // ---- shape ----
    std::int64_t rows() const { return rows_; }
    std::int64_t columns() const { return columns_; }
    const std::vector<T>& grid() const { return grid_; }
    std::int64_t count() const { return static_cast<std::int64_t>(grid_.size()); }

    bool contains(MatrixPosition position) const
    {
        return position.row >= 0 && position.row < rows_ && position.column >= 0 && position.column < columns_;
    }

    // ---- element access ----
    // The element at (row, column); outside the matrix, a report and a default value.
    T operator()(std::int64_t row, std::int64_t column,
        std::source_location location = std::source_location::current()) const
    {
        if (!contains({ row, column })) {
            softAssertionFailure("matrix index out of range", location);
            return T {};
        }
        return grid_[flatIndex(row, column)];
    }
    T operator[](MatrixPosition position) const { return (*this)(position.row, position.column); }

    // Writes the element at (row, column); outside the matrix, a report and no change.
    void set(std::int64_t row, std::int64_t column, T value,
        std::source_location location = std::source_location::current())
    {
        if (!contains({ row, column })) {
            softAssertionFailure("matrix index out of range", location);
            return;
        }
        grid_[flatIndex(row, column)] = std::move(value);
    }
    void set(MatrixPosition position, T value, std::source_location location = std::source_location::current())
    {
        set(position.row, position.column, std::move(value), location);
    }

    // The element at the flat index row × columns + column when that index lies in the
    // grid: a column past the end of a row reaches into the next row, as documented.
    std::optional<T> safe(std::int64_t row, std::int64_t column) const
    {
        std::int64_t index = 0;
        if (__builtin_mul_overflow(row, columns_, &index) || __builtin_add_overflow(index, column, &index))
            return std::nullopt;
        return safeAt(grid_, index);
    }
    std::optional<T> safe(MatrixPosition position) const { return safe(position.row, position.column); }

    // ---- rows and columns ----
    std::vector<T> row(std::int64_t index, std::source_location location = std::source_location::current()) const
    {
        if (index < 0 || index >= rows_) {
            softAssertionFailure("matrix index out of range", location);
            return {};
        }
        auto begin = grid_.begin() + static_cast<std::ptrdiff_t>(index * columns_);
        return std::vector<T>(begin, begin + static_cast<std::ptrdiff_t>(columns_));
    }
    std::optional<std::vector<T>> safeRow(std::int64_t index) const
    {
        if (index < 0 || index >= rows_)
            return std::nullopt;
        return row(index);
    }

    std::vector<T> column(std::int64_t index, std::source_location location = std::source_location::current()) const
    {
        if (rows_ == 0)
            return {};
        if (index < 0 || index >= columns_) {
            softAssertionFailure("matrix index out of range", location);
            return {};
        }
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(rows_));
        for (std::int64_t r = 0; r < rows_; ++r)
            result.push_back(grid_[flatIndex(r, index)]);
        return result;
    }
    std::optional<std::vector<T>> safeColumn(std::int64_t index) const
    {
        if (index < 0 || index >= columns_)
            return std::nullopt;
        return column(index);
    }

    // The grid cut into rows; needs at least one column (see chunked()).
    std::vector<std::vector<T>> rowArrays(std::source_location location = std::source_location::current()) const
    {
        return chunked(grid_, columns_, location);
    }

    // ---- iteration ----
    template <class Body>
    void forEachPosition(Body&& body) const
    {
        for (std::int64_t r = 0; r < rows_; ++r)
            for (std::int64_t c = 0; c < columns_; ++c)
                body(r, c, grid_[flatIndex(r, c)]);
    }

    template <class Body>
    void forEach(Body&& body) const
    {
        for (const auto& element : grid_)
            body(element);
    }

    template <class Predicate>
    std::optional<T> firstWhere(Predicate&& predicate) const
    {
        for (const auto& element : grid_) {
            if (predicate(element))
                return element;
        }
        return std::nullopt;
    }

    template <class Transform>
    auto map(Transform&& transform) const -> Matrix<std::invoke_result_t<Transform, const T&>>
    {
        std::vector<std::invoke_result_t<Transform, const T&>> mapped;
        mapped.reserve(grid_.size());
        for (const auto& element : grid_)
            mapped.push_back(transform(element));
        return *Matrix<std::invoke_result_t<Transform, const T&>>::make(rows_, columns_, std::move(mapped));
    }

    template <class Mutate>
    void mutateEach(Mutate&& mutate)
    {
        ::mutateEach(grid_, std::forward<Mutate>(mutate));
    }

    friend bool operator==(const Matrix&, const Matrix&) = default;

private:
    std::size_t flatIndex(std::int64_t row, std::int64_t column) const
    {
        return static_cast<std::size_t>(row * columns_ + column);
    }

    std::int64_t rows_ = 0;
    std::int64_t columns_ = 0;
    std::vector<T> grid_;
};

template <class T>
void to_json(nlohmann::json& json, const Matrix<T>& matrix)
{
    json = { { "rows", matrix.rows() }, { "columns", matrix.columns() }, { "grid", matrix.grid() } };
}

// Refuses a stored matrix whose grid does not hold rows × columns elements, instead of
// accepting a shape that later reads would walk past.
template <class T>
void from_json(const nlohmann::json& json, Matrix<T>& matrix)
{
    auto decoded = Matrix<T>::make(json.at("rows").get<std::int64_t>(), json.at("columns").get<std::int64_t>(),
        json.at("grid").get<std::vector<T>>());
    if (!decoded) {
        throw platform::Error("DecodingError", 4864,
            { { platform::Error::localizedDescriptionKey, "The matrix grid does not hold rows × columns elements." } });
    }
    matrix = std::move(*decoded);
}

template <class T>
struct std::hash<Matrix<T>> {
    std::size_t operator()(const Matrix<T>& matrix) const
    {
        Hasher hasher;
        hasher.combine(matrix.rows());
        hasher.combine(matrix.columns());
        for (const auto& element : matrix.grid())
            hasher.combine(element);
        return hasher.finalize();
    }
};

template <>
struct std::hash<MatrixPosition> {
    std::size_t operator()(const MatrixPosition& position) const
    {
        Hasher hasher;
        hasher.combine(position.row);
        hasher.combine(position.column);
        return hasher.finalize();
    }
};
