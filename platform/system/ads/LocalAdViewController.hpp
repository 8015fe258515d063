#pragma once

// The full-screen screen of the local ad client: one of our house-ad pictures over a dark
// backdrop, a progress bar along the top and a close button. An interstitial counts down
// for a short time before its close button appears; a rewarded "video" runs for its length
// with the close button shown all along (closing early earns nothing). Taps on the picture
// are reported; nothing is opened. Made and presented by LocalAdClient. Main thread.

#include "platform/graphics/UIImage.hpp"
#include "platform/runloop/Clock.hpp"
#include "platform/ui/controllers/UIViewController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Timer;
class UIButton;

class UIImageView;

// One of the house-ad pictures under Resources/ads ("<name>.svg"), drawn at twice its
// size; none when it is missing (the ad then shows its backdrop alone).
std::optional<UIImage> localAdImage(const std::string& name);

class LocalAdViewController : public UIViewController {
public:
    enum class Kind { interstitial, rewardedVideo };

    struct Callbacks {
        std::function<void()> onTap;
        // The count or the video has run its length.
        std::function<void()> onFinish;
        // The close button was tapped; `finished` tells whether the run was complete.
        std::function<void(bool finished)> onClose;
    };

    // ---- creation ----
    // `duration`: the count before an interstitial can be closed, or a video's length.
    static std::shared_ptr<LocalAdViewController> create(Kind kind, std::optional<UIImage> picture, double duration, Callbacks callbacks);
    ~LocalAdViewController() override;

    // ---- state ----
    Kind kind() const { return kind_; }
    bool isFinished() const { return finished_; }
    // From 0 at presentation to 1 at the end of the run.
    double progress() const;
    // The parts a test taps.
    const std::shared_ptr<UIButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<UIImageView>& pictureView() const { return pictureView_; }

    bool prefersStatusBarHidden() const override { return true; }
    bool prefersHomeIndicatorAutoHidden() const override { return true; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    friend class UIViewController;
    LocalAdViewController(Kind kind, std::optional<UIImage> picture, double duration, Callbacks callbacks);
    void tick();
    void closeTapped();
    std::shared_ptr<LocalAdViewController> self();

    Kind kind_;
    std::optional<UIImage> picture_;
    double duration_;
    Callbacks callbacks_;
    std::optional<Clock::time_point> startedAt_;
    bool finished_ = false;
    bool closed_ = false;
    std::shared_ptr<UIImageView> pictureView_;
    std::shared_ptr<UIView> progressTrack_;
    std::shared_ptr<UIView> progressFill_;
    std::shared_ptr<UIButton> closeButton_;
    std::shared_ptr<Timer> ticker_;
};

} // namespace platform
