/*
 * Exercises a constraint solver through its public calls: constraints over variables are added or
 * removed, updateVariables computes a solution, and the values are then read from the variables. A
 * value reflects the latest constraints only after that call, so the tests solve before they read.
 * Each test builds its own solver and variables and shares no state with the others. Besides the
 * solved values, the tests check what adding and removing return, because callers learn of
 * duplicates and conflicts there.
 */
#include "platform/layout/Solver.hpp"

#include "tests/support/ScopedProblemLog.hpp"

#include <gtest/gtest.h>
#include <random>

using namespace platform::layout;

namespace {

// Three named variables and a solver for the small tests. Tests that need more variables or other
// names build their own.
struct Fixture {
    Solver solver;
    Variable x { "x" }, y { "y" }, z { "z" };

    // Accepts only the result added, so a constraint expected to be broken or already present must
    // go straight to the solver. A failed ASSERT leaves just this helper, and the calling test
    // runs on.
    void add(const Constraint& c) { ASSERT_EQ(solver.addConstraint(c), Solver::AddResult::added); }
    void solve() { solver.updateVariables(); }
};

} // namespace

TEST(Solver, RequiredEqualitiesAndInequalities)
{
    Fixture f;
    f.add(equal(f.x, 10));
    f.add(equal(f.y, f.x + 5));
    f.add(greaterOrEqual(f.z, f.y * 2));
    // The wish z = 0 is weaker than the required z >= 2y. With x = 10 and y = 15 the nearest z can
    // get to 0 is 30.
    f.add(equal(f.z, 0, Priority::defaultLow)); // pulled down as far as allowed
    f.solve();
    EXPECT_DOUBLE_EQ(f.x.value(), 10);
    EXPECT_DOUBLE_EQ(f.y.value(), 15);
    EXPECT_DOUBLE_EQ(f.z.value(), 30);
}

TEST(Solver, PrioritiesTable)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> preferences; // (value, priority) for x == value
        double low, high;                                   // required bounds
        double expected;
    };
    // Priorities rank strictly and are not summed. In the second case seven wishes of 250 add up
    // to 1750, yet the single wish of 500 for x = 100 must win. The clipping cases show a
    // preference outside 10 to 20 ending at the nearer bound: 100 gives 20 and -5 gives 10.
    const Case cases[] = {
        { "higher priority wins", { { 50, 750 }, { 100, 250 } }, -1e9, 1e9, 50 },
        { "many weak ones do not outweigh one stronger", { { 0, 250 }, { 0, 250 }, { 0, 250 }, { 0, 250 }, { 0, 250 }, { 0, 250 }, { 0, 250 }, { 100, 500 } }, -1e9, 1e9, 100 },
        { "required bound clips a preference", { { 100, 750 } }, 10, 20, 20 },
        { "required bound from below", { { -5, 750 } }, 10, 20, 10 },
        { "no preference: lowest non-negative basic solution", {}, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        Solver solver;
        Variable x("x");
        solver.addConstraint(greaterOrEqual(x, c.low));
        solver.addConstraint(lessOrEqual(x, c.high));
        // Preferences come after the bounds and may contradict each other or the bounds. Their
        // results are not checked here, only the value that comes out.
        for (auto [value, priority] : c.preferences)
            solver.addConstraint(equal(x, value, priority));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), c.expected, 1e-9) << c.what;
    }
}

TEST(Solver, RemovingRestoresThePreviousSolution)
{
    Fixture f;
    f.add(equal(f.x, 100, Priority::defaultLow));
    // Kept in a variable because the same constraint is needed again for the second add and for
    // the removal.
    const Constraint cap = lessOrEqual(f.x, 40);
    f.add(cap);
    f.solve();
    EXPECT_DOUBLE_EQ(f.x.value(), 40);
    // A repeated add leaves one copy, so one removal takes the cap away completely and the second
    // removal finds nothing.
    EXPECT_EQ(f.solver.addConstraint(cap), Solver::AddResult::alreadyPresent);
    EXPECT_TRUE(f.solver.removeConstraint(cap));
    EXPECT_FALSE(f.solver.removeConstraint(cap));
    f.solve();
    // The weak wish for 100 was never added again. It stayed in the solver while the cap held x at
    // 40 and takes effect once the cap is gone.
    EXPECT_DOUBLE_EQ(f.x.value(), 100);
}

TEST(Solver, ABrokenRequirementIsReportedOnceWhenAdded)
{
    Fixture f;
    // Has to exist before the conflict is added, since the report is made during addConstraint.
    ScopedProblemLog problems;
    f.add(equal(f.x, 10));
    const Constraint conflict = equal(f.x, 20);
    EXPECT_EQ(f.solver.addConstraint(conflict), Solver::AddResult::brokenRequired);
    EXPECT_EQ(f.solver.addConstraint(conflict), Solver::AddResult::alreadyPresent);
    f.solve();
    // Comparing the whole list proves that neither the repeated add nor the solving reported the
    // conflict again.
    EXPECT_EQ(problems.reports, (std::vector<ScopedProblemLog::Report> {
                                    { "layout: unable to satisfy a required constraint", "breaking it (priority 999)" } }));
}

TEST(Solver, ConflictingRequirementIsBrokenNotFatal)
{
    Fixture f;
    f.add(equal(f.x, 10));
    const Constraint conflict = equal(f.x, 20);
    EXPECT_EQ(f.solver.addConstraint(conflict), Solver::AddResult::brokenRequired);
    f.solve();
    EXPECT_DOUBLE_EQ(f.x.value(), 10);
    ASSERT_EQ(f.solver.brokenConstraints().size(), 1u);
    // A broken constraint stays known to the solver although it does not shape the solution. That
    // is why it can still be removed below, and why a repeated add counts as already present.
    EXPECT_TRUE(f.solver.hasConstraint(conflict));

    // Inequalities that cannot hold together are broken the same way.
    const Constraint below = lessOrEqual(f.x, 5);
    EXPECT_EQ(f.solver.addConstraint(below), Solver::AddResult::brokenRequired);
    EXPECT_TRUE(f.solver.removeConstraint(conflict));
    EXPECT_TRUE(f.solver.removeConstraint(below));
    f.add(equal(f.y, f.x * 3));
    f.solve();
    // After both conflicts are removed, x must still be 10, so y = 3 * 10 = 30.
    EXPECT_DOUBLE_EQ(f.y.value(), 30);
}

TEST(Solver, RowOfEqualWidthViews)
{
    // |-10-[a]-10-[b]-10-[c]-10-| in a 300-point container, equal widths.
    Solver solver;
    Variable container("container");
    std::vector<Variable> left, width;
    for (int i = 0; i < 3; ++i) {
        left.emplace_back("left");
        width.emplace_back("width");
    }
    solver.addConstraint(equal(container, 300));
    solver.addConstraint(equal(left[0], 10));
    for (int i = 1; i < 3; ++i) {
        solver.addConstraint(equal(left[i], left[i - 1] + width[i - 1] + 10));
        solver.addConstraint(equal(width[i], width[0]));
    }
    // Closes the row: four gaps of 10 and three equal widths fill 300, so 3w = 260 and w is about
    // 86.67. The last left edge is then 10 + 2 * 96.67, about 203.33.
    solver.addConstraint(equal(left[2] + width[2] + 10, container));
    solver.updateVariables();
    EXPECT_NEAR(width[1].value(), 260.0 / 3, 1e-9);
    EXPECT_NEAR(left[2].value(), 10 + 2 * (260.0 / 3 + 10), 1e-9);
}

TEST(Solver, HuggingAndCompressionAgainstAFixedContainer)
{
    // A label wants its intrinsic width 120 (hugging 250, compression 750) in a 100 wide slot
    // whose trailing edge only prefers to stay put (priority 500): compression wins.
    Solver solver;
    Variable width("width"), slot("slot");
    solver.addConstraint(equal(slot, 100, 500));
    // Required, so the width can reach 120 only if the slot grows with it. The slot's wish for 100
    // at priority 500 yields to compression at 750, and both end at 120. Hugging is satisfied at
    // 120 too.
    solver.addConstraint(lessOrEqual(width, slot));
    solver.addConstraint(lessOrEqual(width, 120, Priority::defaultLow));
    solver.addConstraint(greaterOrEqual(width, 120, Priority::defaultHigh));
    solver.updateVariables();
    EXPECT_NEAR(width.value(), 120, 1e-9);
    EXPECT_NEAR(slot.value(), 120, 1e-9);
}

TEST(Solver, RandomEditsKeepRequiredConstraintsSatisfied)
{
    // The fixed seed repeats the same sequence of edits on each run, so a failing step can be
    // reproduced.
    std::mt19937 random(7);
    Solver solver;
    std::vector<Variable> vars;
    for (int i = 0; i < 12; ++i)
        vars.emplace_back("v");
    std::vector<Constraint> live;
    std::uniform_int_distribution<int> pick(0, 11);
    std::uniform_real_distribution<double> amount(-50, 50);
    for (int step = 0; step < 400; ++step) {
        // Every third step removes a random live constraint, if there is one, and skips solving.
        // The next addition therefore solves for both edits at once.
        if (!live.empty() && step % 3 == 2) {
            const std::size_t index = static_cast<std::size_t>(pick(random)) % live.size();
            ASSERT_TRUE(solver.removeConstraint(live[index]));
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        const Variable& a = vars[static_cast<std::size_t>(pick(random))];
        const Variable& b = vars[static_cast<std::size_t>(pick(random))];
        // Optional priorities run from 100 to 650 in steps of 50.
        const double priority = step % 4 == 0 ? Priority::required : 100 + pick(random) * 50;
        Constraint c = step % 2 ? greaterOrEqual(a, b + amount(random), priority) : equal(a, amount(random), priority);
        // A required constraint that contradicts the live ones comes back as broken and is taken
        // out again. The live list thus holds only accepted constraints, which must all be
        // satisfiable together. It stores copies, so removing by a copy must work as well.
        if (solver.addConstraint(c) == Solver::AddResult::added)
            live.push_back(c);
        else
            solver.removeConstraint(c);
        solver.updateVariables();
        for (const auto& constraint : live) {
            if (!constraint.isRequired())
                continue;
            // A constraint is stored as an expression related to zero, so an equality holds when
            // its value is 0. The tolerance of 1e-6 absorbs rounding built up over many edits.
            const double v = constraint.expression().value();
            if (constraint.relation() == Relation::equal)
                EXPECT_NEAR(v, 0, 1e-6);
            else if (constraint.relation() == Relation::greaterThanOrEqual)
                EXPECT_GE(v, -1e-6);
            else
                EXPECT_LE(v, 1e-6);
        }
    }
}

TEST(Solver, KeepsConstraintsHandedOverAsTemporaries)
{
    // The layout engine builds its constraints on the fly and drops them at once; a new
    // constraint made in the memory of a dropped one must not look already present.
    Solver solver;
    std::vector<Variable> variables(50);
    for (std::size_t i = 0; i < variables.size(); ++i)
        EXPECT_EQ(solver.addConstraint(equal(variables[i], static_cast<double>(i))), Solver::AddResult::added) << i;
    // One entry for each of the 50 variables shows that no constraint was taken for an earlier
    // one.
    EXPECT_EQ(solver.constraintCount(), variables.size());
    solver.updateVariables();
    for (std::size_t i = 0; i < variables.size(); ++i)
        EXPECT_EQ(variables[i].value(), static_cast<double>(i));
}
