#include "Sources/Common/View/Collection/ReactiveCollectionViewCell.hpp"

void ReactiveCollectionViewCell::prepareForReuse()
{
    UICollectionViewCell::prepareForReuse();
    disposeBag_ = platform::DisposeBag();
}
