#include "Sources/Common/View/RewardOptionsView.hpp"

#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Generated/Strings.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

using namespace platform;

std::shared_ptr<RewardOptionsView> RewardOptionsView::create(const std::string& actionTitle)
{
    auto view = make<RewardOptionsView>(CGRect::zero(), actionTitle);
    view->setup();
    return view;
}

RewardOptionsView::RewardOptionsView(const std::string& actionTitle)
    : actionButton_(makeOptionButton({ .title = capitalizedTitle(actionTitle), .titleColor = UIColor::black(), .font = appFont(24) },
        "green_button"))
    , rewardButton_(makeOptionButton({ .image = ImageAsset { "play_icon" }.image(),
                                         .title = Strings::Project::plusOneHint(),
                                         .titleColor = UIColor::black(),
                                         .font = appFont(24) },
          "yellow_button"))
{
}

void RewardOptionsView::setup()
{
    auto self = std::static_pointer_cast<RewardOptionsView>(sharedFromThis());
    actionButton_->addTarget(self, &RewardOptionsView::act, UIControl::Event::touchUpInside);
    rewardButton_->addTarget(self, &RewardOptionsView::reward, UIControl::Event::touchUpInside);
    rewardButton_->setTitleEdgeInsets({ 0, 10, 0, 0 });

    // The two buttons as a centred column, 22 points apart, the pair centred in the view.
    addSubview(actionButton_);
    addSubview(rewardButton_);
    makeConstraints(*actionButton_, [&](ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.bottom().equalTo(centerYAnchor()).offset(-11);
    });
    makeConstraints(*rewardButton_, [&](ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(actionButton_->bottomAnchor()).offset(22);
    });
}
