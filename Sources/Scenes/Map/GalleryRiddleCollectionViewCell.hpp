#pragma once

#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Common/View/Collection/ReactiveCollectionViewCell.hpp"
#include "platform/graphics/UIImage.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <optional>

// The level card of the gallery grid: the card picture filling the cell, the level number
// centred on it in the handwriting font, and a badge in the card's lower right corner (a
// lock while the level is locked, else a mark for a solved or skipped level, none for an
// open one). The card shrinks a little while a finger is on it. Every change of what it
// shows is applied at once; a reused cell shows a blank locked card until it is bound
// again. Made by the collection view; main thread only.
class GalleryRiddleCollectionViewCell : public ReactiveCollectionViewCell {
public:
    // --- creation
    static std::shared_ptr<GalleryRiddleCollectionViewCell> create(const platform::CGRect& frame = platform::CGRect::zero());

    // --- content (each write re-applies the appearance)
    int level() const { return level_; }
    void setLevel(int level);
    Riddle::State state() const { return state_; }
    void setState(Riddle::State state);
    bool isAvailable() const { return isAvailable_; }
    void setAvailable(bool available);
    const std::optional<platform::UIImage>& cardImage() const { return cardImage_; }
    void setCardImage(std::optional<platform::UIImage> image);

    // --- parts
    const std::shared_ptr<platform::UIImageView>& cardView() const { return cardView_; }
    const std::shared_ptr<platform::UIImageView>& stateView() const { return stateView_; }
    const std::shared_ptr<platform::UILabel>& levelLabel() const { return levelLabel_; }

    // --- appearance
    // Shows the badge, the number and the picture of the current content.
    void updateAppearance();
    // A fresh dispose bag, then level 0, locked, not solved and no picture.
    void prepareForReuse() override;

    // --- events (the card's press feedback; the touches go on to the collection view)
    void touchesBegan(const platform::UITouchSet& touches, const platform::UIEvent& event) override;
    void touchesEnded(const platform::UITouchSet& touches, const platform::UIEvent& event) override;
    void touchesCancelled(const platform::UITouchSet& touches, const platform::UIEvent& event) override;

protected:
    friend class platform::UIView;
    GalleryRiddleCollectionViewCell();

private:
    void setup();
    void animateCardScale(platform::CGFloat scale);

    int level_ = 0;
    Riddle::State state_ = Riddle::State::notSolved;
    bool isAvailable_ = false;
    std::optional<platform::UIImage> cardImage_;
    std::shared_ptr<platform::UIImageView> cardView_ = platform::UIImageView::create();
    std::shared_ptr<platform::UIImageView> stateView_ = platform::UIImageView::create();
    std::shared_ptr<platform::UILabel> levelLabel_;
};
