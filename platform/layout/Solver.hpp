#pragma once

// The layout solver: an incremental Cassowary-style simplex solver over linear equality
// and inequality constraints with priorities.
//
// Required constraints (priority 1000) must all hold; the rest are satisfied as well as
// possible, a higher priority always outweighing many lower ones in practice (each step
// of 125 in priority weighs ten times more). Adding or removing a constraint re-optimises
// incrementally from the previous solution; variable values are written back by
// updateVariables(). A required constraint that contradicts the others is not dropped
// silently: addConstraint() reports it (platform::reportProblem), returns brokenRequired
// and keeps it at priority 999 instead, so the layout stays usable, as a platform layout
// engine does when it breaks a constraint.
//
// Owned by one layout engine; used on the main thread only.

#include "platform/layout/Constraint.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::layout {

class Solver {
public:
    enum class AddResult { added, alreadyPresent, brokenRequired };

    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    AddResult addConstraint(const Constraint& constraint);
    // Returns false when the constraint was not in the solver.
    bool removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;
    std::size_t constraintCount() const;

    // Writes the current solution into every variable the constraints mention.
    void updateVariables();

    // The constraints that were required but had to be broken, most recent last.
    const std::vector<Constraint>& brokenConstraints() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The objective weight of a priority below required.
double strengthForPriority(double priority);

} // namespace platform::layout
