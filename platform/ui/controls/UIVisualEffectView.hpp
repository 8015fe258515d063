#pragma once

// A view that shows an effect over what lies behind it, with its content in contentView
// (which fills it). The blur is an approximation: a translucent backdrop tinted by the
// style, which frosts what is behind without blurring it. Without an effect the view
// shows only its content. Main thread only.

#include "platform/ui/controls/UIBlurEffect.hpp"
#include "platform/ui/core/UIView.hpp"

#include <optional>

namespace platform {

class UIVisualEffectView : public UIView {
public:
    // ---- creation ----
    static std::shared_ptr<UIVisualEffectView> create(std::optional<UIBlurEffect> effect = std::nullopt);

    // ---- content ----
    const std::optional<UIBlurEffect>& effect() const { return effect_; }
    void setEffect(std::optional<UIBlurEffect> effect);
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }

    // ---- layout ----
    void layoutSubviews() override;

protected:
    friend class UIView;
    UIVisualEffectView() = default;

private:
    std::optional<UIBlurEffect> effect_;
    std::shared_ptr<UIView> backdrop_;
    std::shared_ptr<UIView> contentView_;
};

} // namespace platform
