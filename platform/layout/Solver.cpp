#include "platform/layout/Solver.hpp"

#include "platform/foundation/ProblemReport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::layout {

double strengthForPriority(double priority)
{
    return std::pow(10.0, priority / 125.0);
}

namespace {

constexpr double epsilon = 1.0e-8;

bool nearZero(double value) { return std::fabs(value) < epsilon; }

// A column of the tableau. External symbols stand for variables; slack and error symbols
// are restricted to non-negative values; dummies mark required equalities.
struct Symbol {
    enum class Type { invalid, external, slack, error, dummy };
    std::uint64_t id = 0;
    Type type = Type::invalid;

    bool isValid() const { return type != Type::invalid; }
    bool isExternal() const { return type == Type::external; }
    bool isRestricted() const { return type == Type::slack || type == Type::error; }
    bool isDummy() const { return type == Type::dummy; }

    friend bool operator<(const Symbol& a, const Symbol& b) { return a.id < b.id; }
};

// constant + Σ coefficient × symbol, kept ordered by symbol for reproducible pivots. The
// cells are a vector sorted by symbol: a row holds a few symbols, and every row is searched
// for the entering symbol at each pivot, which a node-based map makes slow.
class Row {
public:
    using Cell = std::pair<Symbol, double>;

    explicit Row(double constant = 0)
        : constant_(constant)
    {
    }

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }

    void add(double value) { constant_ += value; }

    void insert(const Symbol& symbol, double coefficient)
    {
        auto it = lowerBound(symbol);
        if (it != cells_.end() && it->first.id == symbol.id) {
            it->second += coefficient;
            if (nearZero(it->second))
                cells_.erase(it);
        } else if (!nearZero(coefficient)) {
            cells_.insert(it, { symbol, coefficient });
        }
    }

    void insert(const Row& other, double coefficient)
    {
        constant_ += other.constant_ * coefficient;
        for (const auto& [symbol, value] : other.cells_)
            insert(symbol, value * coefficient);
    }

    void remove(const Symbol& symbol)
    {
        if (auto it = find(symbol); it != cells_.end())
            cells_.erase(it);
    }

    void reverseSign()
    {
        constant_ = -constant_;
        for (auto& [symbol, value] : cells_)
            value = -value;
    }

    // Rewrites `0 = this` as `symbol = ...`; the symbol leaves the row.
    void solveFor(const Symbol& symbol)
    {
        auto it = find(symbol);
        if (it == cells_.end())
            throw std::out_of_range("layout solver: the symbol is not in the row");
        const double coefficient = -1.0 / it->second;
        cells_.erase(it);
        constant_ *= coefficient;
        for (auto& [s, value] : cells_)
            value *= coefficient;
    }

    // Rewrites `lhs = this` as `rhs = ...`.
    void solveFor(const Symbol& lhs, const Symbol& rhs)
    {
        insert(lhs, -1.0);
        solveFor(rhs);
    }

    double coefficientFor(const Symbol& symbol) const
    {
        auto it = find(symbol);
        return it == cells_.end() ? 0.0 : it->second;
    }

    void substitute(const Symbol& symbol, const Row& row)
    {
        auto it = find(symbol);
        if (it == cells_.end())
            return;
        const double coefficient = it->second;
        cells_.erase(it);
        insert(row, coefficient);
    }

private:
    // The first cell whose symbol is not before `symbol`; the cell of `symbol` when present.
    template <typename Cells>
    static auto lowerBound(Cells& cells, const Symbol& symbol)
    {
        return std::lower_bound(cells.begin(), cells.end(), symbol, [](const Cell& cell, const Symbol& s) { return cell.first.id < s.id; });
    }
    template <typename Cells>
    static auto find(Cells& cells, const Symbol& symbol)
    {
        auto it = lowerBound(cells, symbol);
        return it != cells.end() && it->first.id == symbol.id ? it : cells.end();
    }
    std::vector<Cell>::iterator lowerBound(const Symbol& symbol) { return lowerBound(cells_, symbol); }
    std::vector<Cell>::iterator find(const Symbol& symbol) { return find(cells_, symbol); }
    std::vector<Cell>::const_iterator find(const Symbol& symbol) const { return find(cells_, symbol); }

    double constant_;
    std::vector<Cell> cells_;
};

struct Tag {
    Symbol marker;
    Symbol other;
};

class Unsatisfiable : public std::runtime_error {
public:
    Unsatisfiable()
        : std::runtime_error("unsatisfiable required constraint")
    {
    }
};

} // namespace

class Solver::Impl {
public:
    AddResult add(const Constraint& constraint)
    {
        if (constraints_.contains(constraint.identity()))
            return AddResult::alreadyPresent;
        try {
            addChecked(constraint, strengthOf(constraint));
            return AddResult::added;
        } catch (const Unsatisfiable&) {
            // Keep the layout usable: the conflicting requirement becomes the strongest
            // preference, and the conflict is reported once.
            const Constraint broken = withPriority(constraint, Priority::required - 1);
            reportProblem("layout: unable to satisfy a required constraint", "breaking it (priority 999)");
            broken_.push_back(constraint);
            addChecked(broken, strengthOf(broken), &constraint);
            return AddResult::brokenRequired;
        }
    }

    bool remove(const Constraint& constraint)
    {
        auto it = constraints_.find(constraint.identity());
        if (it == constraints_.end())
            return false;
        const Entry entry = it->second;
        constraints_.erase(it);

        removeErrorEffects(entry.tag.marker, entry.strength);
        removeErrorEffects(entry.tag.other, entry.strength);

        if (rows_.erase(entry.tag.marker) == 0) {
            // A marker in no row belongs to a refused constraint that never entered.
            auto leaving = markerLeavingRow(entry.tag.marker);
            if (leaving != rows_.end()) {
                const Symbol leavingSymbol = leaving->first;
                Row row = std::move(leaving->second);
                rows_.erase(leaving);
                row.solveFor(leavingSymbol, entry.tag.marker);
                substitute(entry.tag.marker, row);
            }
        }
        optimize(objective_);
        for (const auto& term : entry.constraint.expression().terms())
            release(term.variable);
        return true;
    }

    bool has(const Constraint& constraint) const { return constraints_.contains(constraint.identity()); }
    std::size_t count() const { return constraints_.size(); }

    void updateVariables()
    {
        for (auto& [id, known] : variables_) {
            auto row = rows_.find(known.symbol);
            known.variable.setValue(row == rows_.end() ? 0.0 : row->second.constant());
        }
    }

    const std::vector<Constraint>& broken() const { return broken_; }

private:
    struct KnownVariable {
        Variable variable;
        Symbol symbol;
        int useCount = 0;
    };
    // The entry holds the constraint, and the one it is filed under, so that their
    // identities (addresses) cannot be reused by new constraints while it is in.
    struct Entry {
        Tag tag;
        double strength;
        Constraint constraint;
        Constraint filedAs;
    };

    static double strengthOf(const Constraint& constraint)
    {
        return constraint.isRequired() ? 0.0 : strengthForPriority(constraint.priority());
    }

    Symbol makeSymbol(Symbol::Type type) { return Symbol { nextSymbolId_++, type }; }

    Symbol symbolFor(const Variable& variable)
    {
        auto [it, inserted] = variables_.try_emplace(variable.id(), KnownVariable { variable, {}, 0 });
        if (inserted)
            it->second.symbol = makeSymbol(Symbol::Type::external);
        ++it->second.useCount;
        return it->second.symbol;
    }

    // Forgets a variable no constraint mentions any more, so its value stops being written.
    void release(const Variable& variable)
    {
        auto it = variables_.find(variable.id());
        if (it != variables_.end() && --it->second.useCount == 0) {
            rows_.erase(it->second.symbol);
            variables_.erase(it);
        }
    }

    // `strength` is 0 for required constraints; `original` names the entry (a broken
    // required constraint is filed under the original's identity so that removing it works).
    void addChecked(const Constraint& constraint, double strength, const Constraint* original = nullptr)
    {
        Tag tag;
        Row row = createRow(constraint, strength, tag);
        Symbol subject = chooseSubject(row, tag);

        if (!subject.isValid() && allDummies(row)) {
            if (!nearZero(row.constant())) {
                undoRow(constraint, tag, strength);
                throw Unsatisfiable();
            }
            subject = tag.marker;
        }

        if (!subject.isValid()) {
            if (!addWithArtificialVariable(row)) {
                // The row went in before the failure was known; take it back out.
                constraints_.emplace(constraint.identity(), Entry { tag, strength, constraint, constraint });
                remove(constraint);
                throw Unsatisfiable();
            }
        } else {
            row.solveFor(subject);
            substitute(subject, row);
            rows_.emplace(subject, std::move(row));
        }

        const Constraint& filedAs = original ? *original : constraint;
        constraints_.emplace(filedAs.identity(), Entry { tag, strength, constraint, filedAs });
        optimize(objective_);
    }

    // Releases what createRow() took when the constraint is refused before entering.
    void undoRow(const Constraint& constraint, const Tag& tag, double strength)
    {
        removeErrorEffects(tag.marker, strength);
        removeErrorEffects(tag.other, strength);
        for (const auto& term : constraint.expression().terms())
            release(term.variable);
    }

    Row createRow(const Constraint& constraint, double strength, Tag& tag)
    {
        const Expression& expression = constraint.expression();
        Row row(expression.constant());
        for (const auto& term : expression.terms()) {
            const Symbol symbol = symbolFor(term.variable);
            if (auto basic = rows_.find(symbol); basic != rows_.end())
                row.insert(basic->second, term.coefficient);
            else
                row.insert(symbol, term.coefficient);
        }

        const bool required = strength == 0.0;
        switch (constraint.relation()) {
        case Relation::lessThanOrEqual:
        case Relation::greaterThanOrEqual: {
            const double coefficient = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
            const Symbol slack = makeSymbol(Symbol::Type::slack);
            tag.marker = slack;
            row.insert(slack, coefficient);
            if (!required) {
                const Symbol error = makeSymbol(Symbol::Type::error);
                tag.other = error;
                row.insert(error, -coefficient);
                objective_.insert(error, strength);
            }
            break;
        }
        case Relation::equal:
            if (!required) {
                const Symbol plus = makeSymbol(Symbol::Type::error);
                const Symbol minus = makeSymbol(Symbol::Type::error);
                tag.marker = plus;
                tag.other = minus;
                row.insert(plus, -1.0);
                row.insert(minus, 1.0);
                objective_.insert(plus, strength);
                objective_.insert(minus, strength);
            } else {
                const Symbol dummy = makeSymbol(Symbol::Type::dummy);
                tag.marker = dummy;
                row.insert(dummy, 1.0);
            }
            break;
        }

        if (row.constant() < 0.0)
            row.reverseSign();
        return row;
    }

    static Symbol chooseSubject(const Row& row, const Tag& tag)
    {
        for (const auto& [symbol, coefficient] : row.cells()) {
            if (symbol.isExternal())
                return symbol;
        }
        if (tag.marker.isRestricted() && row.coefficientFor(tag.marker) < 0.0)
            return tag.marker;
        if (tag.other.isRestricted() && row.coefficientFor(tag.other) < 0.0)
            return tag.other;
        return {};
    }

    static bool allDummies(const Row& row)
    {
        for (const auto& [symbol, coefficient] : row.cells()) {
            if (!symbol.isDummy())
                return false;
        }
        return true;
    }

    bool addWithArtificialVariable(const Row& row)
    {
        const Symbol artificial = makeSymbol(Symbol::Type::slack);
        rows_.emplace(artificial, row);
        artificial_ = std::make_unique<Row>(row);
        optimize(*artificial_);
        const bool success = nearZero(artificial_->constant());
        artificial_.reset();

        if (auto it = rows_.find(artificial); it != rows_.end()) {
            Row basic = std::move(it->second);
            rows_.erase(it);
            if (basic.cells().empty())
                return success;
            const Symbol entering = anyPivotableSymbol(basic);
            if (!entering.isValid())
                return false;
            basic.solveFor(artificial, entering);
            substitute(entering, basic);
            rows_.emplace(entering, std::move(basic));
        }
        for (auto& [symbol, r] : rows_)
            r.remove(artificial);
        objective_.remove(artificial);
        return success;
    }

    static Symbol anyPivotableSymbol(const Row& row)
    {
        for (const auto& [symbol, coefficient] : row.cells()) {
            if (symbol.isRestricted())
                return symbol;
        }
        return {};
    }

    void substitute(const Symbol& symbol, const Row& row)
    {
        for (auto& [basic, r] : rows_)
            r.substitute(symbol, row);
        objective_.substitute(symbol, row);
        if (artificial_)
            artificial_->substitute(symbol, row);
    }

    void optimize(const Row& objective)
    {
        for (;;) {
            const Symbol entering = enteringSymbol(objective);
            if (!entering.isValid())
                return;
            auto leaving = leavingRow(entering);
            if (leaving == rows_.end())
                throw std::logic_error("layout solver: the objective is unbounded");
            const Symbol leavingSymbol = leaving->first;
            Row row = std::move(leaving->second);
            rows_.erase(leaving);
            row.solveFor(leavingSymbol, entering);
            substitute(entering, row);
            rows_.emplace(entering, std::move(row));
        }
    }

    static Symbol enteringSymbol(const Row& objective)
    {
        for (const auto& [symbol, coefficient] : objective.cells()) {
            if (!symbol.isDummy() && coefficient < 0.0)
                return symbol;
        }
        return {};
    }

    std::map<Symbol, Row>::iterator leavingRow(const Symbol& entering)
    {
        double ratio = std::numeric_limits<double>::max();
        auto found = rows_.end();
        for (auto it = rows_.begin(); it != rows_.end(); ++it) {
            if (it->first.isExternal())
                continue;
            const double coefficient = it->second.coefficientFor(entering);
            if (coefficient < 0.0) {
                const double r = -it->second.constant() / coefficient;
                if (r < ratio) {
                    ratio = r;
                    found = it;
                }
            }
        }
        return found;
    }

    std::map<Symbol, Row>::iterator markerLeavingRow(const Symbol& marker)
    {
        const double max = std::numeric_limits<double>::max();
        double r1 = max;
        double r2 = max;
        auto first = rows_.end();
        auto second = rows_.end();
        auto third = rows_.end();
        for (auto it = rows_.begin(); it != rows_.end(); ++it) {
            const double coefficient = it->second.coefficientFor(marker);
            if (coefficient == 0.0)
                continue;
            if (it->first.isExternal()) {
                third = it;
            } else if (coefficient < 0.0) {
                const double r = -it->second.constant() / coefficient;
                if (r < r1) {
                    r1 = r;
                    first = it;
                }
            } else {
                const double r = it->second.constant() / coefficient;
                if (r < r2) {
                    r2 = r;
                    second = it;
                }
            }
        }
        if (first != rows_.end())
            return first;
        if (second != rows_.end())
            return second;
        return third;
    }

    void removeErrorEffects(const Symbol& marker, double strength)
    {
        if (marker.type != Symbol::Type::error)
            return;
        if (auto it = rows_.find(marker); it != rows_.end())
            objective_.insert(it->second, -strength);
        else
            objective_.insert(marker, -strength);
    }

    std::uint64_t nextSymbolId_ = 1;
    std::map<Symbol, Row> rows_;
    Row objective_;
    std::unique_ptr<Row> artificial_;
    std::unordered_map<const void*, Entry> constraints_;
    std::map<std::uint64_t, KnownVariable> variables_;
    std::vector<Constraint> broken_;
};

Solver::Solver()
    : impl_(std::make_unique<Impl>())
{
}

Solver::~Solver() = default;

Solver::AddResult Solver::addConstraint(const Constraint& constraint) { return impl_->add(constraint); }
bool Solver::removeConstraint(const Constraint& constraint) { return impl_->remove(constraint); }
bool Solver::hasConstraint(const Constraint& constraint) const { return impl_->has(constraint); }
std::size_t Solver::constraintCount() const { return impl_->count(); }
void Solver::updateVariables() { impl_->updateVariables(); }
const std::vector<Constraint>& Solver::brokenConstraints() const { return impl_->broken(); }

} // namespace platform::layout
