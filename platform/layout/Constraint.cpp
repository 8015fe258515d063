#include "platform/layout/Constraint.hpp"

#include <algorithm>
#include <map>

namespace platform::layout {

namespace {

// One term per variable, in a stable order; terms that cancel out are dropped.
Expression reduced(const Expression& expression)
{
    std::map<std::uint64_t, Term> byVariable;
    for (const auto& term : expression.terms()) {
        auto [it, inserted] = byVariable.try_emplace(term.variable.id(), Term { term.variable, 0 });
        it->second.coefficient += term.coefficient;
    }
    std::vector<Term> terms;
    for (auto& [id, term] : byVariable) {
        if (term.coefficient != 0)
            terms.push_back(term);
    }
    return Expression(std::move(terms), expression.constant());
}

} // namespace

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs, double priority)
    : data_(std::make_shared<const Data>(Data { reduced(lhs - rhs), relation, std::clamp(priority, 1.0, Priority::required) }))
{
}

Constraint withPriority(const Constraint& constraint, double priority)
{
    return Constraint(constraint.expression(), constraint.relation(), Expression(0), priority);
}

} // namespace platform::layout
