#pragma once

#include "Sources/Scenes/Settings/View/IconCollectionViewCell.hpp"

// A link row: the icon row with a right arrow 15 points from its right edge; the row
// dims to 75 % while pressed. Main thread.
class ExpandCollectionViewCell : public IconCollectionViewCell {
public:
    static std::shared_ptr<ExpandCollectionViewCell> create(const platform::CGRect& frame = platform::CGRect::zero());

    const std::shared_ptr<platform::UIImageView>& arrowView() const { return arrowView_; }
    void setHighlighted(bool highlighted) override;

protected:
    friend class platform::UIView;
    ExpandCollectionViewCell();
    void setup() override;

private:
    std::shared_ptr<platform::UIImageView> arrowView_;
};
