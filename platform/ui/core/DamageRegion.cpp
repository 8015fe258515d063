#include "platform/ui/core/DamageRegion.hpp"

#include <algorithm>
#include <climits>
#include <utility>

namespace platform {

PixelRect PixelRect::united(const PixelRect& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    return { left, top, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top };
}

PixelRect PixelRect::intersection(const PixelRect& other) const
{
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(maxX(), other.maxX()), bottom = std::min(maxY(), other.maxY());
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

bool PixelRect::touches(const PixelRect& other) const
{
    if (isEmpty() || other.isEmpty())
        return false;
    return x <= other.maxX() && other.x <= maxX() && y <= other.maxY() && other.y <= maxY();
}

DamageRegion::DamageRegion(PixelRect surface)
    : surface_(surface)
{
}

DamageRegion DamageRegion::whole(PixelRect surface)
{
    DamageRegion region(surface);
    region.add(surface);
    return region;
}

namespace {

// The pixels that the bounding box of the two covers and neither of them does.
long long wasteOfUnion(const PixelRect& a, const PixelRect& b)
{
    return a.united(b).area() - a.area() - b.area() + a.intersection(b).area();
}

// Whether two rectangles that overlap or touch are better drawn as their bounding box:
// it adds at most a quarter of the smaller one (side by side, nested, or much
// overlapping), so that a large rectangle does not swallow the small ones along it.
bool mergesWell(const PixelRect& a, const PixelRect& b)
{
    return a.touches(b) && wasteOfUnion(a, b) * 4 <= std::min(a.area(), b.area());
}

} // namespace

void DamageRegion::add(const PixelRect& rect)
{
    PixelRect merged = rect.intersection(surface_);
    if (merged.isEmpty())
        return;
    // Swallow every rectangle that merges well with the new one, again until none is left.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = rects_.begin(); it != rects_.end();) {
            if (mergesWell(*it, merged)) {
                const PixelRect before = merged;
                merged = merged.united(*it);
                it = rects_.erase(it);
                grew = grew || !(merged == before);
            } else {
                ++it;
            }
        }
    }
    rects_.push_back(merged);
    while (rects_.size() > maximumRects)
        mergeClosestPair();
}

void DamageRegion::mergeClosestPair()
{
    std::size_t first = 0, second = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            const long long waste = wasteOfUnion(rects_[i], rects_[j]);
            if (best < 0 || waste < best) {
                best = waste;
                first = i;
                second = j;
            }
        }
    }
    const PixelRect merged = rects_[first].united(rects_[second]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
    // The bigger rectangle may now merge well with others: add it the normal way.
    add(merged);
}

PixelRect DamageRegion::bounds() const
{
    PixelRect all;
    for (const PixelRect& rect : rects_)
        all = all.united(rect);
    return all;
}

bool DamageRegion::intersects(const PixelRect& rect) const
{
    return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& r) { return r.intersects(rect); });
}

bool DamageRegion::isWhole() const
{
    return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& r) { return r == surface_; });
}

long long DamageRegion::area() const
{
    // Rows of the rectangles' edges, and in each band the union of their spans.
    std::vector<int> edges;
    for (const PixelRect& rect : rects_) {
        edges.push_back(rect.y);
        edges.push_back(rect.maxY());
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    long long total = 0;
    std::vector<std::pair<int, int>> spans;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        spans.clear();
        for (const PixelRect& rect : rects_) {
            if (rect.y <= edges[band] && rect.maxY() >= edges[band + 1])
                spans.emplace_back(rect.x, rect.maxX());
        }
        std::sort(spans.begin(), spans.end());
        int reached = INT_MIN, covered = 0;
        for (const auto& [from, to] : spans) {
            const int start = std::max(from, reached);
            if (to > start)
                covered += to - start;
            reached = std::max(reached, to);
        }
        total += static_cast<long long>(covered) * (edges[band + 1] - edges[band]);
    }
    return total;
}

} // namespace platform
