/*
 * Takes the game's skip, no hints and hint popups from presentation to the result they report. A
 * test presents over the fixture's root, advances the loop until the card has settled, and then
 * works the controls of the card that root presents. Results are gathered together with whether
 * something was still presented, so the number of reports and their timing are checked at once.
 * Rewarded videos are run with both outcomes: one that adds hints, and a refused one that ends in
 * an alert.
 */
#include "Sources/Scenes/Game/GamePopups.hpp"

#include "Ads/Sources/AdsService.hpp"
#include "Ads/Sources/RewardedVideoProvider.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/View/RewardOptionsView.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Banner/AlertedRewardViewController.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "tests/Scenes/PopupFixture.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class GamePopupsTest : public PopupFixture {
public:
    // Null when root presents nothing or something other than a content popup.
    std::shared_ptr<ContentPopup> shownPopup() const { return std::dynamic_pointer_cast<ContentPopup>(root->presentedViewController()); }

    // The cast is unchecked, so this is only for the no hints popup while it is presented; the
    // action view of the skip and hint popups is a plain button.
    RewardOptionsView& options() const { return static_cast<RewardOptionsView&>(*shownPopup()->actionView()); }

    // Sends the action straight to the control, without hit testing, so it also reaches a card
    // that has left the screen. The second that follows lets a dismissal finish.
    void tap(UIControl& control)
    {
        control.sendActions(UIControl::Event::touchUpInside);
        loop.advance(1);
    }

    // Cancels the failure alert of the offer of a video presented by `presenter` (ads are
    // off in tests: the request is refused at once, which leads to the alert).
    void cancelTheVideosFailure(UIViewController& presenter)
    {
        // The alert lies two levels up: the presenter shows the offer, and the offer shows the
        // alert. A failed assertion leaves only this helper, so callers check afterwards what is
        // still presented.
        auto offer = std::dynamic_pointer_cast<AlertedRewardViewController>(presenter.presentedViewController());
        ASSERT_TRUE(offer);
        auto alert = std::dynamic_pointer_cast<UIAlertController>(offer->presentedViewController());
        ASSERT_TRUE(alert);
        alert->tapAction(alert->actions()[0]);
        loop.advance(1);
    }

    // The results heard, each with whether the card was still presented then.
    std::vector<std::pair<bool, bool>> heard;
    // Presence is read at the moment of the call: { true, false } is a result of true heard when
    // root no longer presented anything. The closure holds the fixture's pointer and must not
    // outlive the test.
    std::function<void(bool)> record()
    {
        return [this](bool result) { heard.emplace_back(result, root->presentedViewController() != nullptr); };
    }
};

const Riddle::Answer twelve = Riddle::Answer::math({ 12 });

} // namespace

TEST_F(GamePopupsTest, EachPopupShowsItsContent)
{
    struct Row {
        const char* what;
        std::function<bool(GamePopupsTest&)> present;
        const char* media;
        double mediaOffset;
        const char* icon;
        std::string title;
        std::string message;
        double titleSpacing;
        double messageFontSize;
        int messageLines;
        bool closable;
        bool buttonAction; // else the reward options, 160 high
        std::string buttonTitle;
    };
    // The hint row differs from the other two: its message is the answer itself, on one line at
    // size 36, and its close button is hidden.
    const Row rows[] = {
        { "skip", [](auto& t) { return presentSkipPopup(t.root, nullptr); }, "skip_popup_doodles", 25, "skip_popup_image",
            Strings::Project::skipLevel(), Strings::Project::popupSkipLevelMessage("2"), 13, 15, 3, true, true, "Skip" },
        { "no hints", [](auto& t) { return presentNoHintsPopup(t.root, nullptr); }, "no_hints_popup_doodles", -35,
            "no_hints_popup_image", Strings::Project::popupNoHints(), Strings::Project::popupNoHintsMessage(), 10, 15, 3, true,
            false, "Store" },
        { "hint", [](auto& t) { return presentHintPopup(twelve, t.root); }, "hint_popup_doodles", 25, "hint_popup_image",
            Strings::Project::theAnswerIs(), "12", 0, 36, 1, false, true, Strings::General::ok() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(row.present(*this));
        loop.advance(1);
        auto popup = shownPopup();
        ASSERT_TRUE(popup);
        const auto& content = popup->content();
        EXPECT_EQ(content.media->size(), ImageAsset { row.media }.image().size());
        EXPECT_EQ(content.icon->size(), ImageAsset { row.icon }.image().size());
        EXPECT_EQ(content.mediaOffset, row.mediaOffset);
        EXPECT_EQ(content.titleOffset, 5);
        EXPECT_EQ(content.titleSpacing, row.titleSpacing);
        EXPECT_EQ(popup->titleLabel()->text(), row.title);
        EXPECT_EQ(popup->messageLabel()->text(), row.message);
        EXPECT_EQ(content.messageFont.pointSize(), row.messageFontSize);
        EXPECT_EQ(content.messageLines, row.messageLines);
        EXPECT_EQ(popup->closeButton()->isHidden(), !row.closable);
        EXPECT_EQ(popup->settings().autoDismissable, true);
        EXPECT_EQ(popup->contentSize(), Popup::ContentSize::normal());
        // The two kinds of action view are told apart here, before options() casts to the reward
        // options.
        if (row.buttonAction) {
            auto button = std::dynamic_pointer_cast<UIButton>(popup->actionView());
            ASSERT_TRUE(button);
            EXPECT_EQ(button->title(UIControl::State::normal), row.buttonTitle);
            EXPECT_EQ(button->frame().size, (CGSize { 139, 41 }));
        } else {
            EXPECT_EQ(options().actionButton()->title(UIControl::State::normal), row.buttonTitle);
            EXPECT_EQ(options().frame().size.height, 160);
        }
        // Root has to be free again for the next row, since a presentation over a busy root is
        // refused.
        root->dismiss(false);
        loop.advance(1);
    }
}

TEST_F(GamePopupsTest, TheHintNamesTheAnswerCapitalised)
{
    struct Row {
        Riddle::Answer answer;
        const char* text;
    };
    const Row rows[] = {
        { twelve, "12" },
        { Riddle::Answer::math({ -7 }), "-7" }, // keeps its minus sign
        { doodleAnswer(Doodle::ice_cream), "Ice Cream" }, // both words
        { doodleAnswer(Doodle::cat), "Cat" },
    };
    // The text is checked on its own, without presenting a popup.
    for (const auto& row : rows)
        EXPECT_EQ(hintText(row.answer), row.text);
}

TEST_F(GamePopupsTest, TheSkipPopupReportsEachWayOnceAfterItHasGone)
{
    for (const bool skip : { true, false }) {
        heard.clear();
        ASSERT_TRUE(presentSkipPopup(root, record()));
        loop.advance(1);
        auto popup = shownPopup();
        // Both branches are cast to UIControl so that the conditional has one type. The action
        // view may be cast because the skip popup's is a button.
        tap(skip ? static_cast<UIControl&>(*popup->actionView()) : static_cast<UIControl&>(*popup->closeButton()));
        tap(*popup->closeButton()); // a late tap on the leaving card
        // One entry despite two taps, and its false says that the card had gone before the result
        // arrived.
        EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>> { { skip, false } })) << skip;
    }
}

TEST_F(GamePopupsTest, TheNoHintsPopupReportsTheStoreOnlyAsTrueAndClosingAsFalse)
{
    ASSERT_TRUE(presentNoHintsPopup(root, record()));
    loop.advance(1);
    auto popup = shownPopup();
    // The actions are sent without advancing the loop in between, so the next two land while the
    // card is still leaving. options() can still find the card then, because root has not let go
    // of it yet.
    options().actionButton()->sendActions(UIControl::Event::touchUpInside);
    popup->closeButton()->sendActions(UIControl::Event::touchUpInside); // while it leaves
    options().actionButton()->sendActions(UIControl::Event::touchUpInside);
    loop.advance(1);
    // The first press decides: the later close adds no false and the second store press no further
    // true.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>> { { true, false } }));

    heard.clear();
    ASSERT_TRUE(presentNoHintsPopup(root, record()));
    loop.advance(1);
    tap(*shownPopup()->closeButton());
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>> { { false, false } }));
}

TEST_F(GamePopupsTest, ARefusedPresentationAnswersFalseAndNeverCompletes)
{
    auto busy = BaseViewController::create();
    // Root can present one controller at a time, so this one makes the three popups below fail.
    root->present(busy, false);
    loop.advance(1);
    EXPECT_FALSE(presentSkipPopup(root, record()));
    EXPECT_FALSE(presentNoHintsPopup(root, record()));
    EXPECT_FALSE(presentHintPopup(twelve, root));
    // Off screen: not in a window.
    EXPECT_FALSE(presentHintPopup(twelve, BaseViewController::create()));
    // Leaves time for a late completion to show up before the record is checked.
    loop.advance(5);
    EXPECT_EQ(root->presentedViewController(), busy);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GamePopupsTest, RewardedVideosFromTheNoHintsPopupAddHintsAndLeaveItOpen)
{
    skipRewardedVideos();
    // Starting from zero makes the hint count equal to the number of videos watched.
    world.settings.app->hints = 0;
    ASSERT_TRUE(presentNoHintsPopup(root, record()));
    loop.advance(1);
    auto popup = shownPopup();
    // The second round shows that the same card can offer a video again after the first has paid
    // out.
    for (int watched = 1; watched <= 2; ++watched) {
        options().rewardButton()->sendActions(UIControl::Event::touchUpInside);
        loop.runUntilIdle(); // the "earned" effect is still playing
        EXPECT_EQ(hints(), watched);
        EXPECT_EQ(earnedSounds(), watched);
        EXPECT_EQ(root->presentedViewController(), popup);
        EXPECT_EQ(popup->presentedViewController(), nullptr) << "the offer screen has gone";
    }
    tap(*popup->closeButton());
    // The videos themselves are not reported: the one result is the false from closing, although
    // two hints were earned.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>> { { false, false } }));
}

TEST_F(GamePopupsTest, AVideoThatEarnsNothingAddsNothing)
{
    // The service container's ads stay off in tests: the request is refused, which
    // arrives as `failedToPresent` and its alert; cancelling it ends `closed`.
    ASSERT_FALSE(world.ads->rewardedVideo()->isEnabled());
    // A count other than zero, so that a reset would be noticed as well as an added hint.
    world.settings.app->hints = 3;
    // Presented straight over root with no popup between, which is why the alert is looked for
    // from root below.
    presentRewardedHints(1, { "hints", 20 }, root);
    loop.advance(1);
    cancelTheVideosFailure(*root);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(hints(), 3);
    EXPECT_EQ(earnedSounds(), 0);
}

TEST_F(GamePopupsTest, APopupKeepsItsLayoutAfterAnAlertOverIt)
{
    // The title's and the message's frames and where their text is drawn, in the window.
    const auto textFrames = [](const ContentPopup& popup) {
        // The order is the title's label, the title's text, the message's label, the message's
        // text; the checks below index into it as 0 to 3.
        std::vector<CGRect> frames;
        for (const auto& label : { popup.titleLabel(), popup.messageLabel() }) {
            frames.push_back(label->convertRectTo(label->bounds(), nullptr));
            frames.push_back(label->convertRectTo(label->textRect(), nullptr));
        }
        return frames;
    };
    ASSERT_TRUE(presentNoHintsPopup(root, nullptr));
    loop.advance(1);
    auto popup = shownPopup();
    const auto before = textFrames(*popup);
    // Each text inside its label from the start: the title is not squeezed by the wrapped
    // message under it.
    EXPECT_TRUE(before[0].contains(before[1])) << testing::PrintToString(before);
    EXPECT_TRUE(before[2].contains(before[3])) << testing::PrintToString(before);
    // The video earns nothing, and its "Oops!" alert is cancelled.
    options().rewardButton()->sendActions(UIControl::Event::touchUpInside);
    loop.advance(1);
    // The offer was opened from the card, so the search for its alert starts at the popup and not
    // at root.
    cancelTheVideosFailure(*popup);
    ASSERT_EQ(popup->presentedViewController(), nullptr);
    // All four rectangles must match exactly, so a shift of either label or of the text inside it
    // fails.
    EXPECT_EQ(textFrames(*popup), before);
}
