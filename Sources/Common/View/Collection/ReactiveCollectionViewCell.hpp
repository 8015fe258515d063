#pragma once

#include "platform/rx/DisposeBag.hpp"
#include "platform/ui/collections/UICollectionViewCell.hpp"

#include <memory>

// The base cell of the collection screens: subclasses put the subscriptions of the model
// they show into disposeBag(), which is replaced by a fresh one whenever the cell is
// prepared for reuse, so a reused cell drops what it followed before. Main thread.
class ReactiveCollectionViewCell : public platform::UICollectionViewCell {
public:
    static std::shared_ptr<ReactiveCollectionViewCell> create(const platform::CGRect& frame = platform::CGRect::zero())
    {
        return make<ReactiveCollectionViewCell>(frame);
    }

    platform::DisposeBag& disposeBag() { return disposeBag_; }
    void setDisposeBag(platform::DisposeBag bag) { disposeBag_ = std::move(bag); }

    // The platform's preparation, then a fresh bag (ending the old subscriptions).
    void prepareForReuse() override;

protected:
    friend class platform::UIView;
    ReactiveCollectionViewCell() = default;

private:
    platform::DisposeBag disposeBag_;
};
