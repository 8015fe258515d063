/*
 * Computes the frames of a stack's arranged views and the size the stack asks for. Both start from
 * visibleArranged(), preferredSize() and gaps(), so measuring and laying out count the same views
 * and gaps. Changes to the list or the settings go through arrangementChanged(), which invalidates
 * the intrinsic size; intrinsicContentSize() answers whoever sizes the stack, and layoutSubviews()
 * turns the resulting bounds into frames. The size handed out is kept in reportedIntrinsicSize_,
 * which layout compares with a fresh measurement to see whether the stack must be sized again.
 */
#include "platform/ui/controls/UIStackView.hpp"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// A view's size for arranging: its intrinsic size, with the current size standing in for
// a side that has none.
CGSize preferredSize(const UIView& view)
{
    const CGSize intrinsic = view.intrinsicContentSize();
    const CGSize current = view.bounds().size;
    // A negative side means there is no intrinsic size; zero is a real size, so an empty label
    // takes no length instead of keeping its old one.
    return { intrinsic.width >= 0 ? intrinsic.width : current.width,
        intrinsic.height >= 0 ? intrinsic.height : current.height };
}

// The index of the first smallest value.
template <class Key>
std::size_t firstMinimum(std::size_t count, Key key)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < count; ++i) {
        // Strictly less, so equals keep the earliest index. A count of 0 also gives 0, so callers
        // need at least one value.
        if (key(i) < key(best))
            best = i;
    }
    return best;
}

CGFloat sum(const std::vector<CGFloat>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

} // namespace

std::shared_ptr<UIStackView> UIStackView::create(std::vector<std::shared_ptr<UIView>> arrangedSubviews)
{
    // Null entries are skipped, and a view listed twice ends up at its later place: a, b, a
    // becomes b, a.
    auto stack = make<UIStackView>(CGRect::zero());
    for (auto& view : arrangedSubviews)
        stack->addArrangedSubview(std::move(view));
    return stack;
}

// ---- arranged subviews ----

void UIStackView::addArrangedSubview(std::shared_ptr<UIView> view)
{
    insertArrangedSubview(std::move(view), arranged_.size());
}

void UIStackView::insertArrangedSubview(std::shared_ptr<UIView> view, std::size_t index)
{
    if (!view || view.get() == this)
        return;
    // Erasing first turns a repeated insert into a move, with the index counted without the view:
    // moving a to 1 in a, b, c gives b, a, c.
    std::erase(arranged_, view);
    // Adding an arranged view again passes the old count, which is one past the end after the
    // erase.
    index = std::min(index, arranged_.size());
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view->superview() != this)
        addSubview(view);
    arrangementChanged();
}

void UIStackView::removeArrangedSubview(const UIView* view)
{
    const auto before = arranged_.size();
    // This may release the last reference to the view, so from here on the pointer is compared but
    // not dereferenced.
    std::erase_if(arranged_, [view](const auto& v) { return v.get() == view; });
    // Entries are keyed by address; one left behind could apply to a later view created at the
    // same address.
    std::erase_if(customSpacings_, [view](const auto& entry) { return entry.first == view; });
    if (arranged_.size() != before)
        arrangementChanged();
}

void UIStackView::willRemoveSubview(UIView* subview) { removeArrangedSubview(subview); }

void UIStackView::subviewVisibilityDidChange(UIView& subview)
{
    // Hiding a view drops both its room and the gap after it, so the stack's size changes; other
    // subviews do not count.
    if (std::any_of(arranged_.begin(), arranged_.end(), [&](const auto& v) { return v.get() == &subview; }))
        arrangementChanged();
}

// ---- arrangement ----

void UIStackView::arrangementChanged() { invalidateIntrinsicContentSize(); }

template <class T>
void UIStackView::change(T& field, T value)
{
    // There is no comparison with the old value, so setting the same value again also invalidates
    // the size.
    field = value;
    arrangementChanged();
}

void UIStackView::setAxis(UILayoutConstraintAxis axis) { change(axis_, axis); }
void UIStackView::setDistribution(Distribution distribution) { change(distribution_, distribution); }
void UIStackView::setAlignment(Alignment alignment) { change(alignment_, alignment); }
void UIStackView::setSpacing(CGFloat spacing) { change(spacing_, spacing); }

CGFloat UIStackView::customSpacing(const UIView* after) const
{
    for (const auto& [view, spacing] : customSpacings_) {
        if (view == after)
            return spacing;
    }
    // Returns the marker and not spacing_, so a caller can tell that no gap was set; gaps() puts
    // the default in.
    return useDefaultSpacing;
}

void UIStackView::setCustomSpacing(CGFloat spacing, const UIView* after)
{
    // Erasing first keeps one entry per view, and makes useDefaultSpacing a plain removal.
    std::erase_if(customSpacings_, [after](const auto& entry) { return entry.first == after; });
    if (spacing != useDefaultSpacing)
        customSpacings_.emplace_back(after, spacing);
    arrangementChanged();
}

// ---- layout ----

std::vector<UIView*> UIStackView::visibleArranged() const
{
    // A view moved into another superview is no longer arranged here.
    std::vector<UIView*> visible;
    for (const auto& view : arranged_) {
        if (view->superview() == this && !view->isHidden())
            visible.push_back(view.get());
    }
    return visible;
}

std::vector<CGFloat> UIStackView::gaps(const std::vector<UIView*>& visible) const
{
    std::vector<CGFloat> result;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. A gap belongs
    // to the view before it.
    for (std::size_t i = 0; i + 1 < visible.size(); ++i) {
        const CGFloat custom = customSpacing(visible[i]);
        result.push_back(custom == useDefaultSpacing ? spacing_ : custom);
    }
    return result;
}

// Works from 0 along the axis: preferred sizes first, then the distribution adjusts sizes and
// gaps, then the starts follow, and last the alignment sets the other side.
std::vector<CGRect> UIStackView::arrangedFrames(const std::vector<UIView*>& visible) const
{
    const std::size_t n = visible.size();
    if (n == 0)
        return {};
    const bool horizontal = axis_ == UILayoutConstraintAxis::horizontal;
    auto along = [horizontal](CGSize s) { return horizontal ? s.width : s.height; };
    auto across = [horizontal](CGSize s) { return horizontal ? s.height : s.width; };
    const CGFloat length = along(bounds().size), breadth = across(bounds().size);

    std::vector<CGSize> preferred;
    for (const UIView* view : visible)
        preferred.push_back(preferredSize(*view));
    std::vector<CGFloat> sizes;
    for (const CGSize& size : preferred)
        sizes.push_back(along(size));
    // A copy that the spacing distributions overwrite; gapTotal keeps the sum of the gaps asked
    // for.
    std::vector<CGFloat> gapSizes = gaps(visible);
    const CGFloat gapTotal = sum(gapSizes);

    // Takes `missing` points from the views that resist compression least, first of equals.
    auto compress = [&](CGFloat missing) {
        // Each pass empties one view or covers the rest. With sizes 50 and 80, priorities 250 and
        // 750 and 70 missing, the first drops to 0 and the second to 60. The small limit stops
        // rounding remainders from causing another pass.
        while (missing > 1e-9) {
            std::vector<std::size_t> candidates;
            for (std::size_t i = 0; i < n; ++i) {
                if (sizes[i] > 0)
                    candidates.push_back(i);
            }
            // Every view is at 0 already; the gaps are not shrunk, so the row runs past the end.
            if (candidates.empty())
                return;
            // firstMinimum() returns a place in candidates, which has to be mapped back to a
            // view's index.
            const std::size_t pick = candidates[firstMinimum(candidates.size(),
                [&](std::size_t k) { return visible[candidates[k]]->contentCompressionResistancePriority(axis_); })];
            const CGFloat taken = std::min(sizes[pick], missing);
            sizes[pick] -= taken;
            missing -= taken;
        }
    };
    // Sizes that fill the length: the free room to the view that hugs least.
    auto fill = [&] {
        const CGFloat free = length - sum(sizes) - gapTotal;
        if (free > 0)
            sizes[firstMinimum(n, [&](std::size_t i) { return visible[i]->contentHuggingPriority(axis_); })] += free;
        else if (free < 0)
            compress(-free);
    };

    std::vector<CGFloat> starts(n, 0);
    bool packed = true; // each view right after the previous one and its gap
    if (n == 1) {
        // This also keeps the divisions by n - 1 below away from zero.
        sizes[0] = length; // one view is pinned to both ends
    } else {
        switch (distribution_) {
        case Distribution::fill:
            fill();
            break;
        case Distribution::fillEqually:
            std::fill(sizes.begin(), sizes.end(), std::max(0.0, (length - gapTotal) / static_cast<CGFloat>(n)));
            break;
        case Distribution::fillProportionally: {
            const CGFloat total = sum(sizes), room = std::max(0.0, length - gapTotal);
            // Sizes 50 and 100 in a length of 310 with a gap of 10 share 300 as 100 and 200. When
            // all sizes are 0 there is no proportion, so the room is split equally.
            for (auto& size : sizes)
                size = total > 0 ? size * room / total : room / static_cast<CGFloat>(n);
            break;
        }
        case Distribution::equalSpacing: {
            // Free room here includes the gaps: sizes 50, 50 and 80 in 300 leave 120, so two gaps
            // of 60. If less is left than the gaps ask for, the views shrink and the gaps stay.
            const CGFloat free = length - sum(sizes);
            if (free >= gapTotal)
                std::fill(gapSizes.begin(), gapSizes.end(), free / static_cast<CGFloat>(n - 1));
            else
                compress(gapTotal - free);
            break;
        }
        case Distribution::equalCentering: {
            if (sum(sizes) + gapTotal > length) {
                compress(sum(sizes) + gapTotal - length);
                break;
            }
            // Centres evenly apart from the first view's at the start to the last's at the end.
            const CGFloat first = sizes.front() / 2, last = length - sizes.back() / 2;
            // Sizes 40, 60 and 100 in 300 have centres from 20 to 250, so the step is 115, the
            // starts are 0, 105 and 200, and the gaps 65 and 35. If a gap of 40 is asked for, 35
            // is too little and both gaps become 50.
            const CGFloat step = (last - first) / static_cast<CGFloat>(n - 1);
            bool roomy = true;
            for (std::size_t i = 0; i + 1 < n; ++i)
                roomy = roomy && step - sizes[i] / 2 - sizes[i + 1] / 2 >= gapSizes[i] - 1e-9;
            if (!roomy) { // the gaps decide; the centres cannot all be evenly apart
                const CGFloat free = length - sum(sizes);
                std::fill(gapSizes.begin(), gapSizes.end(), free / static_cast<CGFloat>(n - 1));
                break;
            }
            // The starts come from the centres, and the packing pass below would overwrite them.
            packed = false;
            for (std::size_t i = 0; i < n; ++i)
                starts[i] = first + step * static_cast<CGFloat>(i) - sizes[i] / 2;
            break;
        }
        }
    }
    if (packed) {
        CGFloat position = 0;
        for (std::size_t i = 0; i < n; ++i) {
            starts[i] = position;
            position += sizes[i] + (i + 1 < n ? gapSizes[i] : 0);
        }
    }

    std::vector<CGRect> frames;
    for (std::size_t i = 0; i < n; ++i) {
        CGFloat offset = 0, extent = breadth;
        if (alignment_ != Alignment::fill) {
            // Capped at the breadth, so an offset is never negative: a view 30 high in 40 sits at
            // 5 centred and at 10 trailing.
            extent = std::min(across(preferred[i]), breadth);
            if (alignment_ == Alignment::center)
                offset = (breadth - extent) / 2;
            else if (alignment_ == Alignment::trailing)
                offset = breadth - extent;
        }
        const CGRect frame = horizontal ? CGRect::fromXYWH(starts[i], offset, sizes[i], extent)
                                        : CGRect::fromXYWH(offset, starts[i], extent, sizes[i]);
        // Subviews are placed in the stack's own coordinates, whose origin need not be zero.
        frames.push_back(frame.offsetBy(bounds().minX(), bounds().minY()));
    }
    return frames;
}

void UIStackView::layoutSubviews()
{
    // Measuring skips views that moved elsewhere but cannot drop them, being const. This must come
    // before visible is built, since its raw pointers rely on arranged_ to keep the views alive.
    std::erase_if(arranged_, [this](const auto& view) { return view->superview() != this; });
    const auto visible = visibleArranged();
    const auto frames = arrangedFrames(visible);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        // Through bounds and centre, so that a view's transform is kept.
        UIView& view = *visible[i];
        // Just the size is replaced, so the view's own bounds origin survives.
        CGRect bounds = view.bounds();
        bounds.size = frames[i].size;
        view.setBounds(bounds);
        view.setCenter({ frames[i].midX(), frames[i].midY() });
    }
    // The arranged views' sizes have changed since the stack was sized from them (a wrapped
    // label, given its width just now, is taller than before): whatever sized the stack (a
    // stack around it, or the constraints) sizes it again. Otherwise it would keep the old
    // size, squeezing the views into it, until something else happened to lay it out anew.
    if (reportedIntrinsicSize_ && *reportedIntrinsicSize_ != measuredSize() && superview())
        invalidateIntrinsicContentSize();
}

CGSize UIStackView::intrinsicContentSize() const
{
    // Recording the size is what layoutSubviews() relies on; code that merely wants to look should
    // call measuredSize().
    reportedIntrinsicSize_ = measuredSize();
    return *reportedIntrinsicSize_;
}

CGSize UIStackView::measuredSize() const
{
    const auto visible = visibleArranged();
    if (visible.empty())
        return {};
    const bool horizontal = axis_ == UILayoutConstraintAxis::horizontal;
    CGFloat length = sum(gaps(visible)), breadth = 0, largest = 0;
    for (const UIView* view : visible) {
        const CGSize size = preferredSize(*view);
        const CGFloat along = horizontal ? size.width : size.height;
        length += along;
        largest = std::max(largest, along);
        breadth = std::max(breadth, horizontal ? size.height : size.width);
    }
    // Equal shares must each hold the largest view: sizes 50 and 80 with a gap of 10 need 170, not
    // 140.
    if (distribution_ == Distribution::fillEqually)
        length = sum(gaps(visible)) + largest * static_cast<CGFloat>(visible.size());
    return horizontal ? CGSize { length, breadth } : CGSize { breadth, length };
}

} // namespace platform
