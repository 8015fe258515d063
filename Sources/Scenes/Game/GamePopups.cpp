/*
 * Builds the game's cards and presents each on the controller it is given, returning whether the
 * platform took it. The skip and no-hints cards report the player's choice through a completion,
 * while the hint card only shows the answer. The no-hints card can also start
 * presentRewardedHints(), which adds to the stored hint count itself and does not go through that
 * completion.
 */
#include "Sources/Scenes/Game/GamePopups.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/View/LoadingView.hpp"
#include "Sources/Common/View/RewardOptionsView.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Banner/AlertedRewardViewController.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

using namespace platform;

namespace {

// The hints a skip costs, as the skip popup states it.
constexpr const char* skipPrice = "2";

std::shared_ptr<ExtendedButton> makePopupButton(const std::string& title)
{
    return makeOptionButton({ .title = title, .titleColor = UIColor::black(), .font = appFont(24) }, "green_button");
}

UIFont messageFont() { return UIFont::systemFont(15, UIFontWeight::medium()); }

// Presents the card on `from`, animated; whether the platform took it.
bool presentPopup(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<ContentPopup>& popup)
{
    from->present(popup, true);
    // A presentation controller exists after present() only if the presentation was accepted; a
    // `from` that is already presenting something gives false.
    return popup->presentationController() != nullptr;
}

} // namespace

std::string hintText(const Riddle::Answer& answer)
{
    // A math answer is shown as its plain number, 12 as "12"; any other answer is read as a
    // doodle, so it must hold one.
    if (const auto* math = answer.mathAnswer())
        return std::to_string(math->value);
    return capitalizedTitle(localizedName(answer.doodleAnswer()->doodle));
}

bool presentSkipPopup(const std::shared_ptr<UIViewController>& from, std::function<void(bool skipConfirmed)> completion)
{
    ContentPopup::Content content {
        .media = ImageAsset { "skip_popup_doodles" }.image(),
        .mediaOffset = 25,
        .icon = ImageAsset { "skip_popup_image" }.image(),
        .action = ContentPopup::ButtonAction { makePopupButton(capitalizedTitle(Strings::General::skip())) },
        .title = Strings::Project::skipLevel(),
        .titleSpacing = 13,
        .titleOffset = 5,
        .message = Strings::Project::popupSkipLevelMessage(skipPrice),
        .messageFont = messageFont(),
        .messageLines = 3,
    };
    auto popup = ContentPopup::create(std::move(content), { .closable = true, .autoDismissable = true },
        [completion = std::move(completion)](ContentPopup&, bool acted) {
            if (completion)
                completion(acted);
        });
    return presentPopup(from, popup);
}

bool presentNoHintsPopup(const std::shared_ptr<UIViewController>& from, std::function<void(bool openStore)> completion)
{
    // The store bypasses the card's own ending, so both ways share one report.
    auto report = std::make_shared<std::function<void(bool)>>(std::move(completion));
    // Empties the shared slot before calling what was in it, so the first report wins. After the
    // store is chosen, reportOnce(true) runs the completion and a later reportOnce(false) finds
    // nothing; an empty completion looks the same as one already used.
    auto reportOnce = [report](bool openStore) {
        if (auto pending = std::exchange(*report, nullptr))
            pending(openStore);
    };
    auto options = RewardOptionsView::create(Strings::General::store());
    ContentPopup::Content content {
        .media = ImageAsset { "no_hints_popup_doodles" }.image(),
        .mediaOffset = -35,
        .icon = ImageAsset { "no_hints_popup_image" }.image(),
        .action = ContentPopup::ViewAction { options, 160 },
        .title = Strings::Project::popupNoHints(),
        .titleSpacing = 10,
        .titleOffset = 5,
        .message = Strings::Project::popupNoHintsMessage(),
        .messageFont = messageFont(),
        .messageLines = 3,
    };
    auto popup = ContentPopup::create(std::move(content), { .closable = true, .autoDismissable = true },
        [reportOnce](ContentPopup&, bool) { reportOnce(false); });
    // The card's content carries `options`, so a strong pointer to the card in these handlers
    // could tie the two into a cycle.
    std::weak_ptr<ContentPopup> weak = popup;
    // The report waits for the dismissal to end, so the receiver can present the store without the
    // card in the way.
    options->onAction = [weak, reportOnce] {
        if (auto popup = weak.lock())
            popup->dismiss(true, [reportOnce] { reportOnce(true); });
    };
    // Presented on the card, not on `from`, which is already presenting the card. The card stays
    // open underneath and nothing is reported yet.
    options->onReward = [weak] {
        if (auto popup = weak.lock())
            presentRewardedHints(1, { "hints", 20.0 }, popup);
    };
    return presentPopup(from, popup);
}

bool presentHintPopup(const Riddle::Answer& answer, const std::shared_ptr<UIViewController>& from)
{
    ContentPopup::Content content {
        .media = ImageAsset { "hint_popup_doodles" }.image(),
        .mediaOffset = 25,
        .icon = ImageAsset { "hint_popup_image" }.image(),
        .action = ContentPopup::ButtonAction { makePopupButton(Strings::General::ok()) },
        .title = Strings::Project::theAnswerIs(),
        .titleSpacing = 0,
        .titleOffset = 5,
        .message = hintText(answer),
        // No rounded face among the desktop's system fonts: the bold one serves.
        .messageFont = UIFont::systemFont(36, UIFontWeight::bold()),
        .messageLines = 1,
    };
    // There is no choice to hand back, so the card gets no completion.
    auto popup = ContentPopup::create(std::move(content), { .closable = false, .autoDismissable = true }, nullptr);
    return presentPopup(from, popup);
}

void presentRewardedHints(int count, const RewardedVideoPlacement& placement, const std::shared_ptr<UIViewController>& from)
{
    auto controller = AlertedRewardViewController::create(nullptr, LoadingView::create(), placement);
    // Captures only the count, so the reward does not depend on the card or controller that
    // offered the video. A `closed` result leaves the hints as they were.
    controller->setCompletion([count](AlertedRewardViewController::Result result) {
        if (result != AlertedRewardViewController::Result::rewarded)
            return;
        auto& world = AppWorld::shared();
        world.sounds->play(Sound::earned());
        // The stored count is read when the reward arrives, not when the video was offered: 3
        // hints and a count of 1 give 4.
        world.settings.app->hints = world.settings.app->hints.value() + count;
    });
    // Must be set before present(); this style keeps the presenter's view visible behind the
    // transparent screen.
    controller->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    std::weak_ptr<AlertedRewardViewController> weak = controller;
    // The video is requested only after the presentation has finished, because the ad and the
    // failure alert are both presented from this controller, which must be on screen by then.
    from->present(controller, false, [weak] {
        if (auto controller = weak.lock())
            controller->showRewardedVideo();
    });
}
