/*
 * Shows the settings rows and passes on what the player does with them. Loading the view builds
 * the bar, the collection view and the hidden notice label, then fills models_, from which the
 * count, the cells and the tap handling are all answered. Toggling a switch goes straight to the
 * view model, while a tap on a row goes to the delegate, which may answer with showNotice(). Row
 * content is produced in cellForItemAt(), so a stored state shows up when its row is configured.
 */
#include "Sources/Scenes/Settings/SettingsViewController.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Appearance/UIFont+AppFont.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UIControl+Sound.hpp"
#include "Sources/Generated/Strings.hpp"
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UICollectionView+Extensions.hpp"
#include "UtilsCore/Sources/Extensions/UIKit/UICollectionViewFlowLayout+Extensions.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarButtonItem.hpp"
#include "UtilsCore/Sources/Interface/NavigationBar/NavigationBarLabelItem.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

using namespace platform;

namespace {

constexpr CGFloat rowHeight = 44;

} // namespace

std::shared_ptr<SettingsViewController> SettingsViewController::create(std::shared_ptr<SettingsViewModel> viewModel)
{
    return make<SettingsViewController>(std::move(viewModel));
}

SettingsViewController::SettingsViewController(std::shared_ptr<SettingsViewModel> viewModel)
    : BarViewController(ContentPlacement::fullscreen)
    , viewModel_(std::move(viewModel))
    , layout_(UICollectionViewFlowLayout::create())
{
    // With both spacings at zero the rows touch, and the list's height is the row count times the
    // row height: ten rows take 440 points.
    layout_->setMinimumLineSpacing(0);
    layout_->setMinimumInteritemSpacing(0);
    // The collection view needs its layout at creation, so layout_ comes first. The zero frame is
    // provisional, as constraints size the view once it is in the content view.
    collectionView_ = UICollectionView::create(CGRect::zero(), layout_);
}

void SettingsViewController::viewDidLoad()
{
    BarViewController::viewDidLoad();
    setBackground(Background::image(ImageAsset { "crambled_paper_texture" }.image()));

    const auto self = std::static_pointer_cast<SettingsViewController>(sharedFromThis());
    navigationBar()->setTitleItem(NavigationBarLabelItem::create(Strings::General::settings(), UIColor::black(), appFont(24)));
    auto back = NavigationBarButtonItem::create({ .image = ImageAsset { "back_icon" }.image(), .highlightedImage = {}, .title = {}, .font = {} }, self, &SettingsViewController::cancel);
    playSoundOnTap(*back->button(), Sound::tapFeedback());
    navigationBar()->setLeftItem(back);

    registerClass<ExpandCollectionViewCell>(*collectionView_);
    registerClass<SwitchCollectionViewCell>(*collectionView_);
    contentView()->addSubview(collectionView_);
    makeConstraints(*collectionView_, [&](ConstraintMaker& make) { pinEdges(make, *contentView()); });
    collectionView_->setDelegate(std::static_pointer_cast<UICollectionViewDelegate>(self));
    collectionView_->setDataSource(std::static_pointer_cast<UICollectionViewDataSource>(self));
    collectionView_->setBackgroundColor(UIColor::clear());
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setAlwaysBounceVertical(false);
    // The content is placed full screen and the list starts beneath the bar, so the top inset
    // moves the first row clear of it: a bar of 60 points gives an inset of 65.
    collectionView_->setContentInset({ barHeight() + 5, 0, 30, 0 });

    noticeLabel_ = UILabel::create();
    noticeLabel_->setFont(appFont(18));
    noticeLabel_->setTextColor(UIColor(0.75, 0.1, 0.1, 1));
    noticeLabel_->setTextAlignment(NSTextAlignment::center);
    // One sentence, which in some languages takes two lines; it grows up from the bottom.
    noticeLabel_->setNumberOfLines(2);
    noticeLabel_->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    noticeLabel_->setHidden(true);
    // Added after the collection view, so the notice is drawn over the rows and not behind them.
    contentView()->addSubview(noticeLabel_);
    makeConstraints(*noticeLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalToSuperview().offset(-30);
        make.height().greaterThanOrEqualTo(24);
    });

    // The models have to be complete before reloadData(), because the data source methods read
    // them. Clearing first keeps a repeated load from doubling the rows.
    models_.clear();
    for (const SettingsCell cell : settingsDisplayOrder())
        models_.emplace_back(cell);
    collectionView_->reloadData();
}

void SettingsViewController::viewDidLayoutSubviews()
{
    BarViewController::viewDidLayoutSubviews();
    // Row widths come from sizeForItemAt(), and without this the layout could keep sizes computed
    // for an earlier width.
    collectionView_->collectionViewLayout().invalidateLayout();
}

void SettingsViewController::showNotice(const std::string& text)
{
    // The label is created in viewDidLoad(), so a notice that arrives before the view is loaded
    // would otherwise meet a null pointer.
    loadViewIfNeeded();
    noticeLabel_->setText(text);
    noticeLabel_->setHidden(false);
}

void SettingsViewController::cancel()
{
    if (auto delegate = this->delegate())
        delegate->settingsViewControllerDidClose(*this);
}

// Gives null for a row outside the list: with ten models, row 9 is the last one and row 10 yields
// null. The pointer leads into models_, so it must not be kept beyond a refill of that vector.
const SettingsCellViewModel* SettingsViewController::model(const IndexPath& indexPath) const
{
    const auto row = indexPath.row();
    if (row < 0 || static_cast<std::size_t>(row) >= models_.size())
        return nullptr;
    return &models_[static_cast<std::size_t>(row)];
}

int SettingsViewController::numberOfItemsInSection(UICollectionView&, int) { return static_cast<int>(models_.size()); }

std::shared_ptr<UICollectionViewCell> SettingsViewController::cellForItemAt(UICollectionView& collectionView, const IndexPath& indexPath)
{
    const auto* model = this->model(indexPath);
    // The presence of a value, not the value itself, selects the kind of cell: a switch that is
    // off still holds false and gets a switch row.
    const auto isOn = model ? model->isOn() : std::nullopt;
    if (model && isOn) {
        const SettingsCell cell = model->cell();
        // The configuring function captures locals by reference and is meant to run within this
        // call.
        return dequeue<SwitchCollectionViewCell>(collectionView, indexPath,
            [&, viewModel = viewModel_](SwitchCollectionViewCell& row, const IndexPath&) {
                row.setTitle(title(cell));
                row.setIcon(icon(cell));
                row.switcher()->setOn(*isOn);
                // The toggle callback stays with the row after this method returns, so it holds
                // its own copies of the view model pointer and the cell. It does not capture the
                // controller, which avoids an ownership cycle through the collection view.
                row.onToggle = [viewModel, cell](bool on) { viewModel->toggle(cell, on); };
            });
    }
    // A cell is returned even without a model, since the collection view expects one for every
    // index path; title and icon are then left unset.
    return dequeue<ExpandCollectionViewCell>(collectionView, indexPath, [&](ExpandCollectionViewCell& row, const IndexPath&) {
        if (!model)
            return;
        row.setTitle(title(model->cell()));
        row.setIcon(icon(model->cell()));
    });
}

std::optional<CGSize> SettingsViewController::sizeForItemAt(UICollectionView&, UICollectionViewLayout& layout, const IndexPath&)
{
    // The available width is known only for a flow layout; under another kind of layout the rows
    // get a zero size.
    if (const auto* flow = dynamic_cast<const UICollectionViewFlowLayout*>(&layout))
        return CGSize { availableSize(*flow).width, rowHeight };
    return CGSize {};
}

void SettingsViewController::didSelectItemAt(UICollectionView&, const IndexPath& indexPath)
{
    const auto* model = this->model(indexPath);
    if (!model)
        return;
    // The old notice is hidden before the delegate is told, because the tapped link may fail
    // during that call and show a new one, which hiding afterwards would wipe out.
    noticeLabel_->setHidden(true);
    if (auto delegate = this->delegate())
        delegate->settingsViewControllerDidSelect(*this, model->cell());
}
