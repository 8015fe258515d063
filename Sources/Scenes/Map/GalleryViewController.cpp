/*
 * Builds the card grid and keeps it in step with the stored progress. Each riddle gets a view
 * model that follows the progress; when a cell is bound, bindToCell passes the model's four
 * properties on to the cell's setters, so a saved state reaches a visible card without a reload.
 * Taps and scrolling read the same models through the data source, where the row number is the
 * riddle's index. Opening a level, the store or the settings is left to the weakly held delegate.
 */
#include "Sources/Scenes/Map/GalleryViewController.hpp"

#include "Sources/Catalogue/Assets/ColorAsset.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Common/View/Collection/Layout/AspectedCollectionLayoutCalculator.hpp"
#include "Sources/Services/AppWorld/AppWorld.hpp"
#include "Sources/Services/Tweaks/Tweaks.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "UtilsCore/Sources/Extensions/Foundation/Collection+Extensions.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

using namespace platform;

namespace {

// Follows one property of the model into the cell for as long as the cell shows it.
template <class T, class Setter>
void bindToCell(const ObservableProperty<T>& property, GalleryRiddleCollectionViewCell& cell, Setter setter)
{
    // The subscription lives in the cell's dispose bag, which prepareForReuse replaces; without
    // that a reused cell would go on receiving values from its earlier model too. The closure
    // holds the cell weakly because the cell owns the bag that keeps the closure, and a strong
    // pointer would close a cycle. The property sends its current value on subscribing, so the
    // setter runs during the bind itself.
    cell.disposeBag() += property.asObservable().subscribe(
        [weak = std::weak_ptr(std::static_pointer_cast<GalleryRiddleCollectionViewCell>(cell.sharedFromThis())),
            setter](const T& value) {
            if (auto cell = weak.lock())
                ((*cell).*setter)(value);
        });
}

std::shared_ptr<UICollectionViewFlowLayout> makeFlowLayout()
{
    auto layout = UICollectionViewFlowLayout::create();
    layout->setMinimumLineSpacing(15);
    layout->setMinimumInteritemSpacing(15);
    // 10 above the cards and 20 on the other three sides. With two columns in a grid 390 wide, 390
    // - 20 - 20 - 15 leaves 335 for the cards of a row.
    layout->setSectionInset({ 10, 20, 20, 20 });
    return layout;
}

// A bar item of system type with the icon, sending the action to the screen, with the
// tap feedback on every tap. The icons are drawn in colour, so they are shown as drawn
// rather than as a silhouette in the bar's tint.
std::shared_ptr<NavigationBarButtonItem> makeBarItem(const std::string& imageName,
    const std::shared_ptr<GalleryViewController>& target, void (GalleryViewController::*action)())
{
    NavigationBarButtonItem::Content content;
    content.type = UIButton::ButtonType::system;
    content.image = ImageAsset { imageName }.image().withRenderingMode(UIImageRenderingMode::alwaysOriginal);
    auto item = NavigationBarButtonItem::create(content, target, action);
    playSoundOnTap(*item->button(), Sound::tapFeedback());
    return item;
}

} // namespace

std::shared_ptr<GalleryViewController> GalleryViewController::create(std::shared_ptr<const std::vector<Riddle>> riddles)
{
    return make<GalleryViewController>(std::move(riddles));
}

// The data source starts with no models; viewDidLoad fills it. Its binding closure captures
// nothing, so it does not keep the controller alive. The column count is chosen here once and
// stays for the controller's life.
GalleryViewController::GalleryViewController(std::shared_ptr<const std::vector<Riddle>> riddles)
    : BarViewController(ContentPlacement::belowBar)
    , dataSource_(DataSource::create({ },
          [](const std::shared_ptr<GalleryRiddleViewModel>& model, GalleryRiddleCollectionViewCell& cell, int) {
              bindToCell(model->level(), cell, &GalleryRiddleCollectionViewCell::setLevel);
              bindToCell(model->state(), cell, &GalleryRiddleCollectionViewCell::setState);
              bindToCell(model->isAvailable(), cell, &GalleryRiddleCollectionViewCell::setAvailable);
              bindToCell(model->cardImage(), cell, &GalleryRiddleCollectionViewCell::setCardImage);
          }))
    , doodlesView_(UIImageView::create(ImageAsset { "gallery_doodles" }.image()))
    , collectionView_(UICollectionView::create(CGRect::zero(), makeFlowLayout()))
    , layoutAdapter_(CollectionLayoutAdapter::create(
          std::make_shared<AspectedCollectionLayoutCalculator>(1.0, Environment::isPhone() ? 2 : 3, 0)))
    , riddles_(std::move(riddles))
{
}

void GalleryViewController::viewDidLoad()
{
    BarViewController::viewDidLoad();
    auto view = this->view();
    // The bar follows the top safe-area inset on every layout pass (BarViewController).
    setBarHeight(60);
    setBackground(Background::color(ColorAsset::isabelline().color()));

    // A shared pointer to the controller can be had only once one owns it, so the bar items and
    // the collection delegate are connected here rather than in the constructor.
    auto self = std::static_pointer_cast<GalleryViewController>(sharedFromThis());
    navigationBar()->setLeftItem(makeBarItem("store_icon", self, &GalleryViewController::openStore));
    navigationBar()->setRightItem(makeBarItem("settings_icon", self, &GalleryViewController::openSettings));

    // The picture keeps its proportions and covers the whole area, with any excess running past
    // the edges.
    doodlesView_->setContentMode(UIViewContentMode::scaleAspectFill);
    // Placed behind the content view but pinned to the whole view, so the doodles also reach
    // behind the bar, where the content does not go.
    view->insertSubviewBelow(doodlesView_, contentView().get());
    makeConstraints(*doodlesView_, [&](ConstraintMaker& make) { pinEdges(make, *view); });

    layoutAdapter_->attach(collectionView_);

    // Touches on the cards are never held back by this platform's scroll view, so the
    // press feedback starts at once.
    registerClass<GalleryRiddleCollectionViewCell>(*collectionView_);
    // Clear, so the page colour and the doodles show between the cards.
    collectionView_->setBackgroundColor(UIColor::clear());
    collectionView_->setDelegate(std::static_pointer_cast<UICollectionViewDelegate>(self));
    collectionView_->setShowsVerticalScrollIndicator(false);
    contentView()->addSubview(collectionView_);
    makeConstraints(*collectionView_, [&](ConstraintMaker& make) { pinEdges(make, *contentView()); });

    // The models are made and handed over before the data source is connected to the grid, so the
    // grid's first load finds the full list. Each model has already taken in the stored progress
    // when create() returns, which the scroll at the end of this method relies on.
    std::vector<std::shared_ptr<GalleryRiddleViewModel>> models;
    models.reserve(riddles_->size());
    // Riddle order is kept: row 0 is level 1, and a tap finds its riddle by row alone.
    for (const auto& riddle : *riddles_)
        models.push_back(GalleryRiddleViewModel::create(riddle));
    dataSource_->setModels(std::move(models));
    dataSource_->setCollectionView(collectionView_);
    registerClass<GalleryRiddleCollectionViewCell>(*collectionView_);
    collectionView_->setDataSource(dataSource_);

    scrollToFirstUnsolvedLevel();
}

void GalleryViewController::viewDidFirstAppear(bool animated)
{
    BarViewController::viewDidFirstAppear(animated);
    // Repeats the scroll made on loading, which has no effect if the grid had no size at that
    // point.
    scrollToFirstUnsolvedLevel();
}

void GalleryViewController::openStore()
{
    if (auto delegate = delegate_.lock())
        delegate->openStore();
}

void GalleryViewController::openSettings()
{
    if (auto delegate = delegate_.lock())
        delegate->openSettings();
}

void GalleryViewController::didSelectItemAt(UICollectionView&, const IndexPath& indexPath)
{
    const auto found = safeAt(dataSource_->models(), indexPath.row());
    if (!found)
        return;
    const auto& model = *found;
    auto& sounds = *AppWorld::shared().sounds;
    // The value is read at the moment of the tap, so a level unlocked since the card was bound
    // opens at once. With level 1 solved, level 2 skipped and the rest untouched, rows 0 to 2 pass
    // and row 3 gives the error haptic. The tweak lifts only this check; the card still shows its
    // lock.
    if (!model->isAvailable().value() && !Tweaks::openAnyLevel()) {
        sounds.play(Sound::haptic(Haptic::Notification { Haptic::NotificationType::error }));
        return;
    }
    sounds.play(Sound::tapFeedback());
    if (auto delegate = delegate_.lock())
        delegate->openRiddle(model->riddle());
}

void GalleryViewController::scrollToFirstUnsolvedLevel()
{
    const auto& models = dataSource_->models();
    for (std::size_t row = 0; row < models.size(); ++row) {
        // A skipped level stops the search too, unlike in the view model, where skipped levels
        // count as passed when locks are worked out. With states solved, skipped, not solved, the
        // grid centres row 1, although the first untouched level is row 2.
        if (models[row]->state().value() != Riddle::State::solved) {
            // The grid has a single section, 0, so the row alone picks the card.
            collectionView_->scrollToItem(IndexPath::forItem(static_cast<int>(row), 0),
                UICollectionView::ScrollPosition::centeredVertically, UIScrollView::Animated::no);
            return;
        }
    }
}
