#pragma once

#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/core/UIView.hpp"

#include <memory>

// The paper canvas: the image "canvas" (a sheet of paper with its shadow) stretched over
// the whole view, and a content view for the users' views, inset from the paper's edge
// by 1 at the top, 4 on the left, 9 at the bottom and 9 on the right (the shadow lies in
// those insets). Main thread; stops the program when the image is missing.
class CanvasView : public platform::UIView {
public:
    static constexpr platform::UIEdgeInsets contentInsets { 1, 4, 9, 9 };

    // --- creation
    static std::shared_ptr<CanvasView> create();

    // --- hierarchy
    const std::shared_ptr<platform::UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::UIImageView>& imageView() const { return imageView_; }

protected:
    friend class platform::UIView;
    CanvasView();

private:
    void setup();

    std::shared_ptr<platform::UIView> contentView_;
    std::shared_ptr<platform::UIImageView> imageView_;
};
