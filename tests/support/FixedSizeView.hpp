#pragma once

#include "platform/ui/core/UIView.hpp"

#include <memory>

// A view with a fixed intrinsic size, like a label with a known text, so that layout
// tests get exact frames. setSize() changes it and invalidates the layout that used it.
class FixedSizeView : public platform::UIView {
public:
    static std::shared_ptr<FixedSizeView> create(platform::CGSize size)
    {
        return make<FixedSizeView>(platform::CGRect::zero(), size);
    }
    explicit FixedSizeView(platform::CGSize size)
        : size_(size)
    {
    }

    platform::CGSize intrinsicContentSize() const override { return size_; }
    void setSize(platform::CGSize size)
    {
        size_ = size;
        invalidateIntrinsicContentSize();
    }

private:
    platform::CGSize size_;
};
