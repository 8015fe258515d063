#pragma once

// A view that hosts one layer (a sublayer of its own) so that the layer follows the view's
// layout: on every layout pass the layer is centred (`centers`), made as large as the
// bounds (`fills`, which wins when both are set), and then `onLayout` is called with the
// view. The view takes no touches. Main thread only.

#include "platform/ui/core/UIView.hpp"

#include <functional>
#include <memory>

template <class L>
class LayerWrapperView : public platform::UIView {
public:
    using LayoutHandler = std::function<void(LayerWrapperView&)>;

    // ---- creation ----
    // The view takes the layer's current frame as its own.
    static std::shared_ptr<LayerWrapperView> create(std::shared_ptr<L> wrapped, bool fills, bool centers)
    {
        const platform::CGRect frame = wrapped->frame();
        auto view = make<LayerWrapperView>(frame, std::move(wrapped), fills, centers);
        view->layer().addSublayer(view->wrapped_);
        view->setUserInteractionEnabled(false);
        return view;
    }

    // ---- the layer ----
    const std::shared_ptr<L>& wrapped() const { return wrapped_; }

    // ---- layout ----
    virtual const LayoutHandler& onLayout() const { return onLayout_; }
    virtual void setOnLayout(LayoutHandler handler) { onLayout_ = std::move(handler); }
    virtual bool fills() const { return fills_; }
    virtual void setFills(bool fills) { fills_ = fills; }
    virtual bool centers() const { return centers_; }
    virtual void setCenters(bool centers) { centers_ = centers; }

    void layoutSubviews() override
    {
        platform::UIView::layoutSubviews();
        const platform::CGRect bounds = this->bounds();
        if (centers())
            wrapped_->setPosition({ bounds.midX(), bounds.midY() });
        if (fills())
            wrapped_->setFrame(bounds);
        if (const auto& handler = onLayout())
            handler(*this);
    }

protected:
    friend class platform::UIView;
    LayerWrapperView(std::shared_ptr<L> wrapped, bool fills, bool centers)
        : wrapped_(std::move(wrapped))
        , fills_(fills)
        , centers_(centers)
    {
    }

private:
    const std::shared_ptr<L> wrapped_;
    LayoutHandler onLayout_;
    bool fills_;
    bool centers_;
};
