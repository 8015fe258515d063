#pragma once

#include "platform/layout/Expression.hpp"

#include <memory>

namespace platform::layout {

enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };

// Layout priorities run from 1 to 1000; 1000 is required, anything lower may be broken
// when constraints conflict, higher priorities winning over lower ones.
namespace Priority {
inline constexpr double required = 1000;
inline constexpr double defaultHigh = 750;
inline constexpr double defaultLow = 250;
inline constexpr double fittingSizeLevel = 50;
} // namespace Priority

// `lhs relation rhs` at a priority. Copies share one identity: the solver knows a
// constraint by identity, so the same object can be removed later.
class Constraint {
public:
    Constraint(const Expression& lhs, Relation relation, const Expression& rhs, double priority = Priority::required);

    // lhs − rhs, reduced: one term per variable, zero coefficients dropped.
    const Expression& expression() const { return data_->expression; }
    Relation relation() const { return data_->relation; }
    double priority() const { return data_->priority; }
    bool isRequired() const { return data_->priority >= Priority::required; }

    const void* identity() const { return data_.get(); }
    friend bool operator==(const Constraint& a, const Constraint& b) { return a.data_ == b.data_; }

private:
    struct Data {
        Expression expression;
        Relation relation;
        double priority;
    };
    std::shared_ptr<const Data> data_;
};

// Readable builders: `equal(view.left, guide.left + 16)`.
inline Constraint equal(const Expression& lhs, const Expression& rhs, double priority = Priority::required)
{
    return { lhs, Relation::equal, rhs, priority };
}
inline Constraint lessOrEqual(const Expression& lhs, const Expression& rhs, double priority = Priority::required)
{
    return { lhs, Relation::lessThanOrEqual, rhs, priority };
}
inline Constraint greaterOrEqual(const Expression& lhs, const Expression& rhs, double priority = Priority::required)
{
    return { lhs, Relation::greaterThanOrEqual, rhs, priority };
}

// The same constraint at another priority (a new identity).
[[nodiscard]] Constraint withPriority(const Constraint& constraint, double priority);

} // namespace platform::layout
