/*
 * Builds the win card and handles its two choices. The constructor creates the parts and sets the
 * transition, viewDidLoad fills the card, connects the options and starts the confetti, and
 * viewDidAppear starts the turning. The first "Next" sets isLeaving_, which is not reset, so one
 * instance hands over once.
 */
#include "Sources/Scenes/Game/GameWinViewController.hpp"

#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Extensions/CALayer+Animations.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/View/AnimationAsset.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Game/GamePopups.hpp"

#include <limits>

using namespace platform;

std::shared_ptr<GameWinViewController> GameWinViewController::create(RandomWordSource random)
{
    return make<GameWinViewController>(std::move(random));
}

// The base class receives the popup before any member exists, so popup_ fetches it back through
// rootViewController(). The cast holds because the object was created as a ContentPopup in the
// same list.
GameWinViewController::GameWinViewController(RandomWordSource random)
    : ContainerViewController(ContentPopup::create({ }, { .closable = false, .autoDismissable = true }, nullptr))
    , animationView_(makeAnimationView(AnimationAsset::confetti, AnimationView::LoopMode::loop))
    , optionsView_(RewardOptionsView::create(Strings::General::next()))
    , popup_(std::static_pointer_cast<ContentPopup>(rootViewController()))
    , random_(std::move(random))
{
    // Keeps the game screen visible behind the card; a full-screen style would remove it once the
    // transition ends.
    setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    // The delegate has no other owner here, so it has to be held strongly to last until the
    // dismissal.
    setStrongTransitioningDelegate(std::make_shared<PopupTransitioningDelegate>(0.175, 0.8, 1.0));
}

std::vector<std::string> GameWinViewController::compliments()
{
    using namespace Strings::General;
    return { complimentWow(), complimentCool(), complimentGreat(), complimentAwesome(), complimentFantastic(),
        complimentAmazing() };
}

void GameWinViewController::viewDidLoad()
{
    ContainerViewController::viewDidLoad();
    // Kept in a local because compliments() builds a new list at each call; the size and the
    // chosen title come from the same one.
    const auto titles = compliments();
    popup_->setContent({
        .media = ImageAsset { "win_popup_doodles" }.image(),
        .mediaOffset = -35,
        .icon = ImageAsset { "win_popup_image" }.image(),
        .action = ContentPopup::ViewAction { optionsView_, 160 },
        .title = titles[uniformIndex(titles.size(), random_)],
        .titleSpacing = 10,
        .titleOffset = 5,
        .message = Strings::Project::popupWinDescription(),
        .messageFont = UIFont::systemFont(15, UIFontWeight::medium()),
        .messageLines = 3,
    });
    // The doodles turn but never change: drawn once into a bitmap that each frame turns.
    popup_->mediaView()->layer().setShouldRasterize(true);

    // The options view belongs to this controller and stores both closures, so a strong capture
    // would keep the screen alive after its dismissal.
    std::weak_ptr<GameWinViewController> weak = std::static_pointer_cast<GameWinViewController>(sharedFromThis());
    optionsView_->onAction = [weak] {
        auto self = weak.lock();
        // A second tap while the screen leaves must not hand over a second time.
        if (!self || self->isLeaving_)
            return;
        self->isLeaving_ = true;
        // completion_ is read at the tap and not when the view loads, so a completion set after
        // loading is still the one that runs.
        self->dismiss(true, self->completion_);
    };
    optionsView_->onReward = [weak] {
        if (auto self = weak.lock())
            presentRewardedHints(1, { "win_hints", 20.0 }, self);
    };

    auto view = this->view();
    // The confetti lies over the card and would otherwise take the taps meant for the options.
    animationView_->setUserInteractionEnabled(false);
    // Fills the screen without distortion, at the price of cropping what overhangs.
    animationView_->setContentMode(UIViewContentMode::scaleAspectFill);
    view->addSubview(animationView_);
    makeConstraints(*animationView_, [&](ConstraintMaker& make) { pinEdges(make, *view); });
    animationView_->play();
}

void GameWinViewController::viewDidAppear(bool animated)
{
    ContainerViewController::viewDidAppear(animated);
    // Started at each appearance, because layer animations are dropped when a view leaves its
    // window. The largest int as the repeat count makes the turning practically endless.
    addRotationAnimation(popup_->mediaView()->layer(), 10.0, std::numeric_limits<int>::max());
}
