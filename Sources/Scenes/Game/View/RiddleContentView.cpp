#include "Sources/Scenes/Game/View/RiddleContentView.hpp"

#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "Sources/Common/View/AssetImageView.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/Extensions/CoreGraphics/CGGeometry+Extensions.hpp"

#include <string>

using namespace platform;

std::shared_ptr<RiddleContentView> RiddleContentView::create(Riddle riddle)
{
    auto view = make<RiddleContentView>(CGRect::zero(), std::move(riddle));
    view->showRiddle();
    return view;
}

RiddleContentView::RiddleContentView(Riddle riddle)
    : riddle_(std::move(riddle))
    , workspaceView_(UIView::create())
{
}

void RiddleContentView::clearWorkspace()
{
    workspaceView_->removeFromSuperview();
    workspaceView_ = UIView::create();
}

void RiddleContentView::showRiddle()
{
    clearWorkspace();
    if (const auto* incomplete = riddle_.content.as<Riddle::Content::IncompleteImage>())
        showFitted(incomplete->image);
}

void RiddleContentView::showAnswer()
{
    clearWorkspace();
    if (const auto* math = riddle_.answer.mathAnswer())
        showNumber(math->value);
    else if (const auto* doodle = riddle_.answer.doodleAnswer())
        showFitted(doodle->preview);
}

// The largest rectangle of the picture's shape inside the area, centred; a picture with
// no usable size is laid out square.
void RiddleContentView::showFitted(const ImageAsset& picture)
{
    auto imageView = AssetImageView::create(picture);
    imageView->setContentMode(UIViewContentMode::scaleAspectFit);
    addSubview(imageView);
    const CGFloat ratio = aspectRatio(imageView->intrinsicContentSize()).value_or(1.0);
    makeConstraints(*imageView, [&](ConstraintMaker& make) { constrainFit(make, *this, 1.0, *imageView, ratio); });
    workspaceView_ = std::move(imageView);
}

// One digit is drawn thin; a longer number a little heavier so it keeps its presence
// when shrunk to the width.
void RiddleContentView::showNumber(std::int64_t value)
{
    const std::string text = std::to_string(value);
    const UIFontWeight weight = text.size() > 1 ? UIFontWeight::light() : UIFontWeight::thin();
    auto label = makeLabel({ .text = text,
        .font = rounded(UIFont::systemFont(Environment::isPhone() ? 300 : 500, weight)),
        .alignment = NSTextAlignment::center,
        .baselineAdjustment = UIBaselineAdjustment::alignCenters,
        .isRigid = true,
        .numberOfLines = 1 });
    // 0.65 of the area's width, required: the digits shrink rather than overflow.
    setRigidity(*label, UILayoutPriority { 999 });
    addSubview(label);
    makeConstraints(*label, [](ConstraintMaker& make) {
        make.center().equalToSuperview();
        make.width().equalToSuperview().multipliedBy(0.65);
    });
    workspaceView_ = std::move(label);
}
