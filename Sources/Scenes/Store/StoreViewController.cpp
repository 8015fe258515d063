/*
 * Builds the store's screen and keeps its rows in step with the offer list. Loading the view sets
 * up the bar and the canvas first and binds the offers last, since update() changes a height
 * constraint that setupCanvas() creates. A new list replaces the row models and the whole stack of
 * rows. Presses travel the other way, from a row's action or the close button to a weakly held
 * delegate, and are dropped when there is none.
 */
#include "Sources/Scenes/Store/StoreViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarLabelItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarViewItem.hpp"
#include "UtilsCore/Sources/SoftAssertion.hpp"

using namespace platform;

std::shared_ptr<StoreViewController> StoreViewController::create(std::shared_ptr<StoreViewModel> viewModel)
{
    return make<StoreViewController>(std::move(viewModel));
}

// The stack made here is empty and has no superview; the first update() puts another in its place.
// The hint control shows 0 until its binding delivers the stored count.
StoreViewController::StoreViewController(std::shared_ptr<StoreViewModel> viewModel)
    : BarViewController(ContentPlacement::belowBar)
    , canvas_(CanvasView::create())
    , badgeView_(UIImageView::create(ImageAsset { "store_big_badge" }.image()))
    , offersStackView_(UIStackView::create())
    , hintsControl_(HintsControl::create(0))
    , viewModel_(std::move(viewModel))
{
}

void StoreViewController::viewDidLoad()
{
    BarViewController::viewDidLoad();
    setupBar();
    setBackground(Background::image(ImageAsset { "paper_texture" }.image()));
    setupCanvas();

    // The screen owns the bag that holds this subscription, so a strong pointer in the closure
    // would keep the screen alive.
    std::weak_ptr<StoreViewController> weakSelf = std::static_pointer_cast<StoreViewController>(sharedFromThis());
    disposeBag_ += viewModel_->offers().drive([weakSelf](const std::vector<StoreOffer>& offers) {
        if (auto self = weakSelf.lock())
            self->update(offers);
    });
    // A stored count that cannot be read shows 0 and ends the binding.
    disposeBag_ += hintsControl_->observe(AppWorld::shared().settings.app->hints.projectedValue().asDriver(0).asObservable());
}

void StoreViewController::setupBar()
{
    auto bar = navigationBar();
    bar->setTitleItem(NavigationBarLabelItem::create(capitalizedTitle(Strings::General::store()), UIColor::black(), appFont(24)));
    // The picture keeps its own colours: a system button would draw it as a silhouette in
    // the bar's black tint.
    auto closeItem = NavigationBarButtonItem::create(
        { .type = UIButton::ButtonType::system,
            .image = ImageAsset { "close_icon" }.image().withRenderingMode(UIImageRenderingMode::alwaysOriginal),
            .highlightedImage = std::nullopt,
            .title = std::nullopt,
            .font = std::nullopt },
        std::static_pointer_cast<StoreViewController>(sharedFromThis()), &StoreViewController::close);
    playSoundOnTap(*closeItem->button(), Sound::tapFeedback());
    bar->setLeftItem(closeItem);
    bar->setRightItem(NavigationBarViewItem::create(hintsControl_));
    // A copy is changed and set back, which leaves the other three sides as the bar had them.
    auto insets = bar->contentInsets();
    insets.right = 15;
    bar->setContentInsets(insets);
}

void StoreViewController::setupCanvas()
{
    // On the screen's own view, not the content view: the canvas sits in the middle of the
    // whole screen, whatever the bar takes.
    auto view = this->view();
    view->addSubview(canvas_);
    makeConstraints(*canvas_, [&](ConstraintMaker& make) {
        // The handle is kept so that update() can change the offset alone. Without offers the
        // canvas is 35 + 35 = 70 points high.
        canvasHeightConstraint_ = make.height().equalTo(canvasInsets.top + canvasInsets.bottom).constraint();
        make.center().equalToSuperview();
        // On a phone the canvas follows the screen's width and, being centred, leaves 22.5 points
        // on each side: 390 points give 345. Elsewhere the width is fixed.
        if (Environment::isPhone())
            make.width().equalToSuperview().offset(-45);
        else
            make.width().equalTo(320);
    });
    // The badge's bottom lies 20 points below the canvas's top edge.
    canvas_->contentView()->addSubview(badgeView_);
    makeConstraints(*badgeView_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(canvas_->topAnchor()).offset(20);
        make.centerX().equalToSuperview();
    });
}

void StoreViewController::close()
{
    // The locked pointer keeps the delegate alive for the length of the call, which may dismiss
    // this screen.
    if (auto delegate = delegate_.lock())
        delegate->storeViewControllerDidClose(*this);
}

void StoreViewController::update(const std::vector<StoreOffer>& offers)
{
    // The rows go into the canvas, which the view's loading places.
    loadViewIfNeeded();
    offerModels_.clear();
    std::vector<std::shared_ptr<UIView>> rows;
    for (const auto& offer : offers) {
        // The list keeps the model because the row does not: the row copies the offer and only
        // subscribes to the model's two properties.
        offerModels_.push_back(StoreOfferViewModel::create(offer));
        rows.push_back(makeOfferView(*offerModels_.back()));
    }
    // Counted from the full list each time, not added to the last height, so repeated updates
    // cannot drift: one offer gives 70 + 65 = 135 points, three give 265.
    canvasHeightConstraint_.updateOffset(
        canvasInsets.top + canvasInsets.bottom + offerHeight * static_cast<CGFloat>(offers.size()));

    // The old stack must leave the canvas before the member is overwritten; afterwards this class
    // could no longer reach it, and its rows would stay under the new ones.
    offersStackView_->removeFromSuperview();
    offersStackView_ = UIStackView::create(std::move(rows));
    offersStackView_->setAxis(UILayoutConstraintAxis::vertical);
    offersStackView_->setAlignment(UIStackView::Alignment::fill);
    // Equal shares give back the height added for each offer: with two offers the canvas is 200
    // points high, and the 130 left inside the margins split into 65 for each row.
    offersStackView_->setDistribution(UIStackView::Distribution::fillEqually);
    canvas_->contentView()->addSubview(offersStackView_);
    makeConstraints(*offersStackView_, [&](ConstraintMaker& make) { pinEdges(make, *canvas_->contentView(), canvasInsets); });
}

std::shared_ptr<StoreOfferCellView> StoreViewController::makeOfferView(const StoreOfferViewModel& model)
{
    auto row = StoreOfferCellView::create(model.offer());
    // Both subscriptions below go into the row's own bag, so they hold the row weakly; a strong
    // pointer would let the row keep itself alive.
    std::weak_ptr<StoreOfferCellView> weakRow = row;
    // The property delivers its current value on subscribing, so the price is in place before the
    // row is returned.
    row->disposeBag() += model.priceString().asObservable().subscribe([weakRow](const std::optional<std::string>& price) {
        if (auto row = weakRow.lock())
            row->setPrice(price);
    });
    row->disposeBag() += model.isLoading().asObservable().subscribe([weakRow](const bool& loading) {
        if (auto row = weakRow.lock())
            row->setLoading(loading);
    });
    // The screen holds the stack, the stack its rows and a row its action, so a strong pointer to
    // the screen would close the circle.
    std::weak_ptr<StoreViewController> weakSelf = std::static_pointer_cast<StoreViewController>(sharedFromThis());
    row->action = [weakSelf](const StoreOffer& offer) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The delegate is looked up at the press, not when the row is made, so one set or changed
        // later still gets the report.
        if (auto delegate = self->delegate_.lock())
            delegate->storeViewControllerDidSelect(*self, offer);
    };
    return row;
}
