#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitionable.hpp"
#include "Sources/Common/View/CanvasView.hpp"

#include <memory>
#include <optional>

// A modal screen that shows one content controller: on a paper card centred over a
// dimmed background (normal and custom sizes; presented over the current context with
// the popup transition), or filling the whole screen on white (fullscreen; presented as
// the platform presents by default). The content controller is embedded into
// contentView() when the view loads. Main thread.
class Popup : public BaseViewController, public PopupTransitionable {
public:
    // The card's size, compared by value.
    class ContentSize {
    public:
        static ContentSize custom(platform::CGSize size) { return ContentSize(size); }
        // 318 × 450 points.
        static ContentSize normal() { return ContentSize(platform::CGSize { 318, 450 }); }
        static ContentSize fullscreen() { return ContentSize(std::nullopt); }

        bool isFullscreen() const { return !canvasSize_; }
        // The card's size; none for fullscreen.
        const std::optional<platform::CGSize>& canvasSize() const { return canvasSize_; }
        friend bool operator==(const ContentSize&, const ContentSize&) = default;

    private:
        explicit ContentSize(std::optional<platform::CGSize> size)
            : canvasSize_(size)
        {
        }
        std::optional<platform::CGSize> canvasSize_;
    };

    // --- creation
    static std::shared_ptr<Popup> create(std::shared_ptr<platform::UIViewController> contentViewController, ContentSize contentSize);

    // --- parts
    // Receives the content controller's view; inside the card's content view, or filling
    // the view for fullscreen.
    const std::shared_ptr<platform::UIView>& contentView() const { return contentView_; }
    const ContentSize& contentSize() const { return contentSize_; }
    const std::shared_ptr<CanvasView>& canvasView() const { return canvasView_; }
    const std::shared_ptr<platform::UIViewController>& contentViewController() const { return contentViewController_; }
    // The card, which the popup transition scales.
    std::shared_ptr<platform::UIView> popupView() const override { return canvasView_; }

protected:
    friend class platform::UIViewController;
    Popup(std::shared_ptr<platform::UIViewController> contentViewController, ContentSize contentSize);

    void viewDidLoad() override;

private:
    std::shared_ptr<CanvasView> canvasView_;
    ContentSize contentSize_;
    std::shared_ptr<platform::UIView> contentView_;
    std::shared_ptr<platform::UIViewController> contentViewController_;
};
