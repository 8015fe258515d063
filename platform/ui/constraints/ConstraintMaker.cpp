/*
 * Turns chained layout descriptions into NSLayoutConstraint objects. While the caller's closure
 * runs, a description only records its attributes, relation, target and numbers, so modifiers may
 * come in whatever order. Once the closure has returned, makeAll builds inactive constraints, one
 * for each attribute that can be resolved, and the free functions at the end either activate them
 * or merge them into those the view already has. A handle shares its state with the description it
 * came from, so one taken inside the closure is filled when the constraints are made.
 */
#include "platform/ui/constraints/ConstraintMaker.hpp"
#include "platform/foundation/ProblemReport.hpp"

#include "platform/ui/constraints/UILayoutGuide.hpp"
#include "platform/ui/core/UIView.hpp"

#include <cstdio>

namespace platform {

namespace {

// Sizes can be fixed to a plain number; a position needs another item to be measured from, and
// makeConstraints branches on this.
bool isDimension(NSLayoutAttribute attribute)
{
    return attribute == NSLayoutAttribute::width || attribute == NSLayoutAttribute::height;
}

// +1 for edges that an inset moves towards larger coordinates, −1 for the far edges.
CGFloat insetSign(NSLayoutAttribute attribute)
{
    switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::leading:
    case NSLayoutAttribute::top:
        return 1;
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::trailing:
    case NSLayoutAttribute::bottom:
        return -1;
    default:
        return 0;
    }
}

// The inset as a signed amount to add to the target's coordinate. With 16 on each side, leading
// gets +16 and trailing −16, so both edges move inwards. Centres and sizes take no inset.
CGFloat insetFor(NSLayoutAttribute attribute, const UIEdgeInsets& insets)
{
    switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::leading:
        return insets.left;
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::trailing:
        return -insets.right;
    case NSLayoutAttribute::top:
        return insets.top;
    case NSLayoutAttribute::bottom:
        return -insets.bottom;
    default:
        return 0;
    }
}

// Two builder-made constraints describe the same relation (their constants may differ).
bool sameRelation(const NSLayoutConstraint& a, const NSLayoutConstraint& b)
{
    // Constant and priority are left out because they are what updateConstraints changes. The
    // multiplier is compared exactly, so a different factor counts as a new relation.
    return a.firstItem() == b.firstItem() && a.firstAttribute() == b.firstAttribute() && a.relation() == b.relation()
        && a.secondItem() == b.secondItem() && a.secondAttribute() == b.secondAttribute() && a.multiplier() == b.multiplier();
}

// Keeps only constraints where the view is the first item. Those in which it is merely the target
// belong to another view's description and must survive a remake of this one.
std::vector<std::shared_ptr<NSLayoutConstraint>> builderConstraints(UIView& view)
{
    std::vector<std::shared_ptr<NSLayoutConstraint>> result;
    for (const auto& constraint : view.affectingConstraints()) {
        if (constraint->isMadeByBuilder() && constraint->firstItem().get() == static_cast<LayoutItem*>(&view))
            result.push_back(constraint);
    }
    return result;
}

} // namespace

// ---- handle ----

const std::vector<std::shared_ptr<NSLayoutConstraint>>& ConstraintHandle::layoutConstraints() const
{
    // An empty handle still has to return a reference, so it refers to this shared empty list,
    // which outlives the call.
    static const std::vector<std::shared_ptr<NSLayoutConstraint>> none;
    return state_ ? state_->constraints : none;
}

// Replaces the whole constant instead of adding to it: a height made with equalTo(44) becomes 60
// after updateOffset(60), not 104.
void ConstraintHandle::updateOffset(CGFloat amount) const
{
    for (const auto& constraint : layoutConstraints())
        constraint->setConstant(amount);
}

// Replaces the whole constant too, so an earlier offset is not kept: a trailing edge made with
// offset 4 and inset 16 has −12, and updateInset(20) sets it to −20.
void ConstraintHandle::updateInset(CGFloat amount) const
{
    if (!state_)
        return;
    // The two vectors run in parallel: entry i of insetSigns belongs to constraint i.
    for (std::size_t i = 0; i < state_->constraints.size(); ++i)
        state_->constraints[i]->setConstant(amount * state_->insetSigns[i]);
}

void ConstraintHandle::updatePriority(UILayoutPriority priority) const
{
    for (const auto& constraint : layoutConstraints())
        constraint->setPriority(priority);
}

void ConstraintHandle::activate() const { NSLayoutConstraint::activate(layoutConstraints()); }
void ConstraintHandle::deactivate() const { NSLayoutConstraint::deactivate(layoutConstraints()); }

bool ConstraintHandle::isActive() const
{
    // The first constraint answers for the whole group, which activate and deactivate switch
    // together. A handle without constraints counts as inactive.
    const auto& constraints = layoutConstraints();
    return !constraints.empty() && constraints.front()->isActive();
}

// ---- description ----

ConstraintDescription::Target ConstraintDescription::Target::forItem(LayoutItem& target)
{
    Target t;
    t.kind = Kind::item;
    // Held weakly, so a description doesn't keep its target alive; makeConstraints checks whether
    // it still exists.
    t.item = target.sharedLayoutItem();
    return t;
}

ConstraintDescription::Target ConstraintDescription::Target::forAnchor(const NSLayoutAnchor& anchor)
{
    Target t;
    t.kind = Kind::anchor;
    t.item = anchor.item;
    t.attribute = anchor.attribute;
    return t;
}

ConstraintDescription::Target ConstraintDescription::Target::forConstant(CGFloat value)
{
    Target t;
    t.kind = Kind::constant;
    t.constant = value;
    return t;
}

ConstraintDescription::Target ConstraintDescription::Target::forSize(CGSize value)
{
    Target t;
    t.kind = Kind::size;
    t.size = value;
    return t;
}

ConstraintDescription::Target ConstraintDescription::Target::forSuperview()
{
    Target t;
    t.kind = Kind::superview;
    return t;
}

ConstraintDescription::ConstraintDescription(UIView& view)
    : view_(&view)
    , handle_ { }
{
    // Created before any constraint exists, so that copies handed out by constraint() point to the
    // same state and see what makeConstraints adds later.
    handle_.state_ = std::make_shared<ConstraintHandle::State>();
}

ConstraintDescription& ConstraintDescription::add(NSLayoutAttribute attribute)
{
    attributes_.push_back(attribute);
    return *this;
}

// A description has one relation and one target; a later call replaces both.
ConstraintDescription& ConstraintDescription::relate(NSLayoutRelation relation, Target target)
{
    relation_ = relation;
    target_ = std::move(target);
    return *this;
}

ConstraintDescription& ConstraintDescription::equalTo(UIView& view) { return relate(NSLayoutRelation::equal, Target::forItem(view)); }
ConstraintDescription& ConstraintDescription::equalTo(UILayoutGuide& guide) { return relate(NSLayoutRelation::equal, Target::forItem(guide)); }
ConstraintDescription& ConstraintDescription::lessThanOrEqualTo(UIView& view) { return relate(NSLayoutRelation::lessThanOrEqual, Target::forItem(view)); }
ConstraintDescription& ConstraintDescription::greaterThanOrEqualTo(UIView& view) { return relate(NSLayoutRelation::greaterThanOrEqual, Target::forItem(view)); }

// The last call wins; offsets don't add up.
ConstraintDescription& ConstraintDescription::offset(CGFloat amount)
{
    offset_ = amount;
    return *this;
}

ConstraintDescription& ConstraintDescription::inset(CGFloat amount) { return inset(UIEdgeInsets { amount, amount, amount, amount }); }

ConstraintDescription& ConstraintDescription::inset(const UIEdgeInsets& insets)
{
    // Stored unsigned by edge. The sign is chosen for each attribute in makeConstraints, so one
    // set of insets serves all the edges in the chain.
    insets_ = insets;
    return *this;
}

ConstraintDescription& ConstraintDescription::multipliedBy(CGFloat factor)
{
    multiplier_ = factor;
    return *this;
}

// Stored as a multiplier, so dividedBy(4) gives 0.25 and replaces an earlier multipliedBy.
ConstraintDescription& ConstraintDescription::dividedBy(CGFloat divisor)
{
    if (divisor == 0) {
        reportProblem("layout: a constraint divided by 0", "its multiplier stays 1");
        return multipliedBy(1);
    }
    return multipliedBy(1 / divisor);
}

ConstraintDescription& ConstraintDescription::priority(UILayoutPriority priority)
{
    priority_ = priority;
    return *this;
}

// Makes one constraint for each attribute, skipping those whose target can't be resolved. Meant to
// run once per description, since each run appends to the handle's state.
std::vector<std::shared_ptr<NSLayoutConstraint>> ConstraintDescription::makeConstraints()
{
    std::vector<std::shared_ptr<NSLayoutConstraint>> made;
    if (target_.kind == Target::Kind::none) {
        reportProblem("layout: a constraint description has no target", "it is ignored");
        return made;
    }
    auto self = view_->sharedLayoutItem();
    for (NSLayoutAttribute attribute : attributes_) {
        std::shared_ptr<LayoutItem> other;
        // By default each attribute is tied to the same one of the target, so leading().trailing()
        // pairs leading with leading and trailing with trailing. Only an anchor names a different
        // one.
        NSLayoutAttribute otherAttribute = attribute;
        // Offset and signed inset are summed: offset 4 with inset 16 gives 20 for leading and −12
        // for trailing.
        CGFloat constant = offset_ + (insets_ ? insetFor(attribute, *insets_) : 0);
        switch (target_.kind) {
        case Target::Kind::item:
            other = target_.item.lock();
            break;
        case Target::Kind::anchor:
            other = target_.item.lock();
            otherAttribute = target_.attribute;
            break;
        case Target::Kind::superview:
            other = view_->superview() ? view_->superview()->sharedLayoutItem() : nullptr;
            if (!other) {
                reportProblem("layout: equalToSuperview() on a view without a superview", "it is ignored");
                continue;
            }
            break;
        case Target::Kind::constant:
        case Target::Kind::size:
            // A number fixes a size directly, leaving `other` null. For a position it is a
            // distance from the superview's same attribute, so top().equalTo(12) puts the view 12
            // below its superview's top.
            if (isDimension(attribute)) {
                constant += target_.kind == Target::Kind::size
                    ? (attribute == NSLayoutAttribute::width ? target_.size.width : target_.size.height)
                    : target_.constant;
            } else {
                other = view_->superview() ? view_->superview()->sharedLayoutItem() : nullptr;
                constant += target_.constant;
                if (!other)
                    continue;
            }
            break;
        case Target::Kind::none:
            break;
        }
        // Without this check a lost target would leave `other` null, and the constraint would be
        // made as if against a plain number.
        if ((target_.kind == Target::Kind::item || target_.kind == Target::Kind::anchor) && !other)
            continue; // the target is gone
        // Without a second item there is nothing to multiply, so the factor is passed as 1 and the
        // constant alone gives the size.
        auto constraint = NSLayoutConstraint::create(self, attribute, relation_, other,
            other ? otherAttribute : NSLayoutAttribute::notAnAttribute, other ? multiplier_ : 1, constant);
        constraint->setPriority(priority_);
        constraint->setMadeByBuilder(true);
        made.push_back(constraint);
        // Both lists must grow together, because updateInset reads them by the same index.
        handle_.state_->constraints.push_back(constraint);
        handle_.state_->insetSigns.push_back(insetSign(attribute));
    }
    return made;
}

// ---- maker ----

ConstraintDescription& ConstraintMaker::next()
{
    // The closure may hold the returned reference while it starts further descriptions. A deque
    // keeps references to its elements valid on push_back; a vector could move them.
    descriptions_.push_back(ConstraintDescription(view_));
    return descriptions_.back();
}

std::vector<std::shared_ptr<NSLayoutConstraint>> ConstraintMaker::makeAll()
{
    std::vector<std::shared_ptr<NSLayoutConstraint>> all;
    for (auto& description : descriptions_) {
        auto made = description.makeConstraints();
        all.insert(all.end(), made.begin(), made.end());
    }
    return all;
}

std::vector<std::shared_ptr<NSLayoutConstraint>> makeConstraints(UIView& view, const ConstraintClosure& closure)
{
    // Otherwise the view's current frame would also be turned into constraints and compete with
    // the ones described here.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    ConstraintMaker maker(view);
    closure(maker);
    auto constraints = maker.makeAll();
    NSLayoutConstraint::activate(constraints);
    return constraints;
}

std::vector<std::shared_ptr<NSLayoutConstraint>> remakeConstraints(UIView& view, const ConstraintClosure& closure)
{
    // The old constraints must go first: removal takes every builder-made constraint of the view,
    // so afterwards it would take the new ones as well.
    removeConstraints(view);
    return makeConstraints(view, closure);
}

void updateConstraints(UIView& view, const ConstraintClosure& closure)
{
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    ConstraintMaker maker(view);
    closure(maker);
    // Taken before anything new is activated, so the described constraints are matched only
    // against those that were there before this call.
    const auto existing = builderConstraints(view);
    for (const auto& constraint : maker.makeAll()) {
        // The freshly made constraint serves as a pattern. On a match only its constant and
        // priority are copied, it stays inactive, and the existing one remains in force.
        auto match = std::find_if(existing.begin(), existing.end(), [&](const auto& e) { return sameRelation(*e, *constraint); });
        if (match == existing.end()) {
            constraint->setActive(true);
            continue;
        }
        (*match)->setConstant(constraint->constant());
        (*match)->setPriority(constraint->priority());
    }
}

// builderConstraints returns its own list, so deactivating doesn't disturb the list being walked.
void removeConstraints(UIView& view) { NSLayoutConstraint::deactivate(builderConstraints(view)); }

} // namespace platform
