#pragma once

#include "platform/ui/core/UIView.hpp"

#include <cstdint>
#include <string>

namespace platform {

// A view that a collection view shows for an item or a section (a cell, a header, a
// footer) and recycles: when it scrolls out of sight the collection view keeps it, and
// hands it out again for another index path. Made by the collection view from the class
// registered under its reuse identifier, and owned by it. Main thread only.
class UICollectionReusableView : public UIView {
public:
    // ---- creation ----
    static std::shared_ptr<UICollectionReusableView> create(const CGRect& frame = CGRect::zero())
    {
        return make<UICollectionReusableView>(frame);
    }

    // ---- reuse ----
    // The identifier it was registered and dequeued under (empty for a view made by hand).
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Called just before the view is handed out again; override to clear what the
    // previous item left (call through).
    virtual void prepareForReuse() { }

protected:
    UICollectionReusableView() = default;
    friend class UIView;

private:
    friend class UICollectionView;
    std::string reuseIdentifier_;
    std::uint64_t registration_ = 0;
};

} // namespace platform
