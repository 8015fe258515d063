#pragma once

#include "platform/layout/Variable.hpp"

#include <vector>

namespace platform::layout {

struct Term {
    Variable variable;
    double coefficient = 1;
};

// A linear expression: the sum of coefficient × variable terms plus a constant. Built
// with the usual operators: `left + width * 0.5 - 10`.
class Expression {
public:
    Expression(double constant = 0) // NOLINT(google-explicit-constructor): numbers read as expressions
        : constant_(constant)
    {
    }
    Expression(const Variable& variable) // NOLINT(google-explicit-constructor)
        : terms_ { { variable, 1 } }
    {
    }
    Expression(const Term& term) // NOLINT(google-explicit-constructor)
        : terms_ { term }
    {
    }
    Expression(std::vector<Term> terms, double constant)
        : terms_(std::move(terms))
        , constant_(constant)
    {
    }

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }

    // The value with the variables' current values.
    double value() const
    {
        double result = constant_;
        for (const auto& term : terms_)
            result += term.coefficient * term.variable.value();
        return result;
    }

    void append(const Expression& other)
    {
        terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
        constant_ += other.constant_;
    }
    void scale(double factor)
    {
        for (auto& term : terms_)
            term.coefficient *= factor;
        constant_ *= factor;
    }

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

// Free operators, so that variables and numbers on either side convert to expressions.
inline Expression operator+(Expression a, const Expression& b)
{
    a.append(b);
    return a;
}
inline Expression operator*(Expression a, double factor)
{
    a.scale(factor);
    return a;
}
inline Expression operator*(double factor, Expression a) { return std::move(a) * factor; }
inline Expression operator-(Expression a) { return std::move(a) * -1.0; }
inline Expression operator-(Expression a, const Expression& b) { return std::move(a) + (-b); }

} // namespace platform::layout
