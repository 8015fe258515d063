#include "platform/ui/core/DamageRegion.hpp"

#include <algorithm>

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

void DamageRegion::add(const PixelRect& rect)
{
    PixelRect merged = rect.intersection(surface_);
    if (merged.isEmpty())
        return;
    // Swallow every rectangle the new one touches, again until none is left to merge.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = rects_.begin(); it != rects_.end();) {
            if (it->touches(merged)) {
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
    if (rects_.size() > maximumRects) {
        const PixelRect all = bounds();
        rects_ = { all };
    }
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

bool DamageRegion::isWhole() const { return rects_.size() == 1 && rects_.front() == surface_; }

} // namespace platform
