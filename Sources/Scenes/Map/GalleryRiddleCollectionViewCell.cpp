/*
 * Draws one riddle's card in the gallery: a card picture, the level number over it and a badge in
 * the lower right corner. Every setter stores its value and calls updateAppearance(), which
 * redraws all three from the stored fields, so setters may be called in any order. Reuse goes
 * through the same setters to put back neutral values. Touches only scale the card and leave those
 * fields alone.
 */
#include "Sources/Scenes/Map/GalleryRiddleCollectionViewCell.hpp"

#include "Sources/Catalogue/Assets/BundledFont.hpp"
#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Extensions/ConstraintMaker+Steps.hpp"
#include "Sources/Common/Extensions/UILabel+Factory.hpp"
#include "UtilsCore/Sources/Environment.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

#include <string>

using namespace platform;

namespace {

// In seconds, for the press and for the release alike.
constexpr double pressDuration = 0.15;
constexpr CGFloat pressedScale = 0.95;
constexpr CGFloat badgeInset = 15;

} // namespace

std::shared_ptr<GalleryRiddleCollectionViewCell> GalleryRiddleCollectionViewCell::create(const CGRect& frame)
{
    auto cell = make<GalleryRiddleCollectionViewCell>(frame);
    cell->setup();
    return cell;
}

GalleryRiddleCollectionViewCell::GalleryRiddleCollectionViewCell()
    : levelLabel_(makeLabel({ .textColor = UIColor::black(),
          .font = BundledFont::schoolbellRegular().font(Environment::isPhone() ? 36 : 50),
          .alignment = NSTextAlignment::center,
          .baselineAdjustment = UIBaselineAdjustment::alignCenters,
          .isRigid = true,
          .numberOfLines = 1 }))
{
    // The number fills the card edge to edge; a rigid label would hold it to its text's
    // size instead, which our solver honours over the card's edges. Just below required,
    // the text size gives way.
    setRigidity(*levelLabel_, UILayoutPriority { 999 });
}

void GalleryRiddleCollectionViewCell::setup()
{
    auto& content = *contentView();
    content.addSubview(cardView_);
    makeConstraints(*cardView_, [&](ConstraintMaker& make) { pinEdges(make, content); });
    cardView_->addSubview(levelLabel_);
    makeConstraints(*levelLabel_, [&](ConstraintMaker& make) { pinEdges(make, *cardView_); });
    // Added after the label, so the badge is drawn over the number where they overlap.
    cardView_->addSubview(stateView_);
    makeConstraints(*stateView_, [&](ConstraintMaker& make) {
        // Offsets run rightwards and downwards, so a negative one moves the badge inside the card.
        // Only two edges are fixed; the badge's size comes from its image.
        make.right().equalTo(cardView_->rightAnchor()).offset(-badgeInset);
        make.bottom().equalTo(cardView_->bottomAnchor()).offset(-badgeInset);
    });
    // Shows the initial field values, so a cell has a defined look before any setter is called.
    updateAppearance();
}

void GalleryRiddleCollectionViewCell::setLevel(int level)
{
    level_ = level;
    updateAppearance();
}

void GalleryRiddleCollectionViewCell::setState(Riddle::State state)
{
    state_ = state;
    updateAppearance();
}

void GalleryRiddleCollectionViewCell::setAvailable(bool available)
{
    isAvailable_ = available;
    updateAppearance();
}

void GalleryRiddleCollectionViewCell::setCardImage(std::optional<UIImage> image)
{
    cardImage_ = std::move(image);
    updateAppearance();
}

// Derives the whole look from the fields and keeps nothing from the previous one. A new field that
// affects the look has to be applied here, and its setter has to call this.
void GalleryRiddleCollectionViewCell::updateAppearance()
{
    std::optional<UIImage> badge;
    // Being locked outranks progress: a solved riddle that is not available shows the lock, and
    // its solved badge returns once it becomes available.
    if (!isAvailable_) {
        badge = ImageAsset { "lock_icon" }.image();
    } else {
        switch (state_) {
        case Riddle::State::notSolved:
            break;
        case Riddle::State::solved:
            badge = ImageAsset { "level_solved" }.image();
            break;
        case Riddle::State::skipped:
            badge = ImageAsset { "level_skipped" }.image();
            break;
        }
    }
    // Set even when there is no badge: the empty value clears an icon left from the cell's earlier
    // state.
    stateView_->setImage(std::move(badge));
    levelLabel_->setText(std::to_string(level_));
    cardView_->setImage(cardImage_);
}

void GalleryRiddleCollectionViewCell::prepareForReuse()
{
    ReactiveCollectionViewCell::prepareForReuse();
    // Each setter redraws, so the cell ends up showing level 0 with a lock and no card picture
    // until it is filled again.
    setLevel(0);
    setAvailable(false);
    setState(Riddle::State::notSolved);
    setCardImage(std::nullopt);
}

void GalleryRiddleCollectionViewCell::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    ReactiveCollectionViewCell::touchesBegan(touches, event);
    // The base class handles the touch first, then the card shrinks: at 0.95 a card 200 points
    // wide is drawn 190 wide.
    animateCardScale(pressedScale);
}

void GalleryRiddleCollectionViewCell::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    ReactiveCollectionViewCell::touchesEnded(touches, event);
    animateCardScale(1);
}

void GalleryRiddleCollectionViewCell::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    ReactiveCollectionViewCell::touchesCancelled(touches, event);
    // A touch can be cancelled without ever ending, for example when scrolling takes it over;
    // without this the card would stay shrunk.
    animateCardScale(1);
}

void GalleryRiddleCollectionViewCell::animateCardScale(CGFloat scale)
{
    // The block captures the card's pointer rather than the cell, so it does not depend on the
    // cell still existing. The scale is absolute, so repeated presses do not add up, and 1
    // restores full size.
    UIView::animate(pressDuration, 0, UIViewAnimationOptions {},
        [card = cardView_, scale] { card->setTransform(CGAffineTransform::makeScale(scale, scale)); });
}
