#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One button of an alert: a title, a style and the handler run when it is tapped. The
// handler runs once the alert has been dismissed (see UIAlertController). Actions are
// identity objects held by the alert that lists them. Main thread only.
class UIAlertAction : public std::enable_shared_from_this<UIAlertAction> {
public:
    enum class Style {
        // A plain button.
        normal,
        // The button that leaves the alert without acting: drawn bold; in an action
        // sheet it stands apart at the bottom.
        cancel,
        // A button that destroys something: drawn red.
        destructive,
    };
    using Handler = std::function<void(UIAlertAction&)>;

    // ---- creation ----
    static std::shared_ptr<UIAlertAction> create(std::optional<std::string> title, Style style, Handler handler = { })
    {
        return std::shared_ptr<UIAlertAction>(new UIAlertAction(std::move(title), style, std::move(handler)));
    }
    UIAlertAction(const UIAlertAction&) = delete;
    UIAlertAction& operator=(const UIAlertAction&) = delete;

    // ---- properties ----
    const std::optional<std::string>& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // ---- callbacks ----
    // Runs the handler, if there is one (the alert calls this after its dismissal).
    void performHandler()
    {
        if (handler_)
            handler_(*this);
    }

private:
    UIAlertAction(std::optional<std::string> title, Style style, Handler handler)
        : title_(std::move(title))
        , style_(style)
        , handler_(std::move(handler))
    {
    }

    std::optional<std::string> title_;
    Style style_;
    Handler handler_;
    bool enabled_ = true;
};

} // namespace platform
