/*
 * Lays out a picture, icon, labels, close button and one replaceable action on a popup card, and
 * reports a single end. viewDidLoad() builds the fixed views and keeps two constraint handles;
 * updateContent() then fills in the content and moves those constraints, both at loading and on
 * later changes. Taps reach close() or act(), which meet in finish(), where one flag decides
 * whether the end is reported.
 */
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"

#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIButton+Factory.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"

using namespace platform;

namespace {

// One line is only the starting value: updateContent() replaces the message label's font and line
// count from the content, while the title keeps what it gets here.
std::shared_ptr<UILabel> makePopupLabel(const UIFont& font)
{
    return makeLabel({ .font = font,
        .alignment = NSTextAlignment::center,
        .baselineAdjustment = UIBaselineAdjustment::alignCenters,
        .isRigid = true,
        .numberOfLines = 1 });
}

} // namespace

std::shared_ptr<ContentPopup> ContentPopup::create(Content content, Settings settings, Completion completion, ContentSize contentSize)
{
    return make<ContentPopup>(std::move(content), settings, std::move(completion), contentSize);
}

// The hosted controller is a blank, clear one; the popup's own views are added to contentView()
// after it is embedded, and so lie above it.
ContentPopup::ContentPopup(Content content, Settings settings, Completion completion, ContentSize contentSize)
    : Popup(BaseViewController::create(Background::clear()), contentSize)
    , content_(std::move(content))
    , completion_(std::move(completion))
    , settings_(settings)
    , closeButton_(makeIconButton(ImageAsset { "close_icon" }.image()))
    , titleLabel_(makePopupLabel(appFont(24)))
    , messageLabel_(makePopupLabel(UIFont::systemFont(18)))
    , mediaView_(UIImageView::create())
    , iconView_(UIImageView::create())
    , actionView_(UIView::create())
{
}

void ContentPopup::setContent(Content content)
{
    content_ = std::move(content);
    updateContent();
}

void ContentPopup::viewDidLoad()
{
    Popup::viewDidLoad();
    auto& superview = *contentView();

    mediaView_->setContentMode(UIViewContentMode::scaleAspectFill);
    superview.addSubview(mediaView_);
    // On a 318 × 450 content view with the default offset of 25, the picture is 388 wide, 35
    // beyond each side, and runs from 45 above the top to 250 below it, 295 high.
    makeConstraints(*mediaView_, [&](ConstraintMaker& make) {
        make.top().equalTo(superview.topAnchor()).offset(-45);
        make.width().equalTo(superview).offset(70);
        make.centerX().equalTo(superview);
        // The handle is kept so that updateContent() can move the edge without rebuilding the
        // constraints; the icon and the labels follow, being tied to the picture's bottom.
        mediaBottom_ = make.bottom().equalTo(superview.centerYAnchor()).offset(content_.mediaOffset).constraint();
    });

    // Centred without scaling, between the card's top and the picture's bottom.
    iconView_->setContentMode(UIViewContentMode::center);
    superview.addSubview(iconView_);
    makeConstraints(*iconView_, [&](ConstraintMaker& make) {
        make.top().centerX().width().equalTo(superview);
        make.bottom().equalTo(mediaView_->bottomAnchor());
    });

    // Read at loading only; the button is hidden rather than left out, so its constraints are the
    // same either way.
    closeButton_->setHidden(!settings_.closable);
    // sharedFromThis() needs a shared owner, which does not exist yet in the constructor, so
    // targets are attached from here on.
    closeButton_->addTarget(std::static_pointer_cast<ContentPopup>(sharedFromThis()), &ContentPopup::close,
        UIControl::Event::touchUpInside);
    superview.addSubview(closeButton_);
    makeConstraints(*closeButton_, [&](ConstraintMaker& make) {
        make.top().equalTo(superview.topAnchor()).offset(11);
        make.right().equalTo(superview.rightAnchor()).offset(-11);
    });

    labelsStack_ = UIStackView::create({ titleLabel_, messageLabel_ });
    labelsStack_->setAxis(UILayoutConstraintAxis::vertical);
    labelsStack_->setAlignment(UIStackView::Alignment::fill);
    superview.addSubview(labelsStack_);
    makeConstraints(*labelsStack_, [&](ConstraintMaker& make) {
        make.width().equalTo(superview).offset(-70);
        labelsTop_ = make.top().equalTo(mediaView_->bottomAnchor()).offset(content_.titleOffset).constraint();
        make.centerX().equalTo(superview);
    });

    updateContent();
}

void ContentPopup::updateContent()
{
    // The stack and both constraint handles exist only after viewDidLoad(). On an unloaded popup
    // this call loads the view, which runs updateContent() once inside, and the steps below then
    // apply the same content again.
    loadViewIfNeeded();
    titleLabel_->setText(content_.title);
    messageLabel_->setText(content_.message);
    messageLabel_->setFont(content_.messageFont);
    messageLabel_->setNumberOfLines(content_.messageLines);
    mediaView_->setImage(content_.media);
    iconView_->setImage(content_.icon);
    labelsStack_->setSpacing(content_.titleSpacing);
    installAction();
    mediaBottom_.updateOffset(content_.mediaOffset);
    labelsTop_.updateOffset(content_.titleOffset);
}

void ContentPopup::installAction()
{
    auto& superview = *contentView();
    // Taking the old view out also drops its constraints to the card. At the first call it is the
    // constructor's blank view, which has no superview.
    actionView_->removeFromSuperview();
    if (const auto* action = std::get_if<ButtonAction>(&content_.action)) {
        action->button->addTarget(std::static_pointer_cast<ContentPopup>(sharedFromThis()), &ContentPopup::act,
            UIControl::Event::touchUpInside);
        actionView_ = action->button;
        superview.addSubview(actionView_);
        // Remade rather than added to, since the same button comes back whenever the content is
        // applied again. On a 450-high card it spans 364 to 405 from the top.
        remakeConstraints(*actionView_, [&](ConstraintMaker& make) {
            make.centerX().equalTo(superview);
            make.bottom().equalTo(superview.bottomAnchor()).offset(-45);
            constrainSize(make, { 139, 41 });
        });
    } else {
        // No target is attached for a plain view: whoever supplies it has to call act() or close()
        // for the popup to end. The default height of 0 leaves the card's bottom empty.
        const auto& view = std::get<ViewAction>(content_.action);
        actionView_ = view.view;
        superview.addSubview(actionView_);
        remakeConstraints(*actionView_, [&](ConstraintMaker& make) {
            make.width().centerX().equalTo(superview);
            make.bottom().equalTo(superview.bottomAnchor());
            make.height().equalTo(view.height);
        });
    }
}

void ContentPopup::close() { finish(false); }

void ContentPopup::act() { finish(true); }

void ContentPopup::finish(bool acted)
{
    // A second tap while the popup is being dismissed must not report a second end.
    if (hasFinished_)
        return;
    // Set before the completion runs, so a close() or act() called from inside it does nothing. It
    // is not reset, even when the popup stays on screen.
    hasFinished_ = true;
    // Keeps the popup alive through the dismissal and the completion, even if its other owners let
    // go.
    auto protector = std::static_pointer_cast<ContentPopup>(sharedFromThis());
    if (!settings_.autoDismissable) {
        if (completion_)
            completion_(*this, acted);
        return;
    }
    // The completion is read when the dismissal ends, so one set during the animation is the one
    // called.
    dismiss(true, [protector, acted] {
        if (protector->completion_)
            protector->completion_(*protector, acted);
    });
}
