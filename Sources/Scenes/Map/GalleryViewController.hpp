#pragma once

#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/Model/Riddle/Riddle.hpp"
#include "Sources/Common/View/Collection/CollectionViewDataSource.hpp"
#include "Sources/Common/View/Collection/Layout/CollectionLayoutAdapter.hpp"
#include "Sources/Scenes/Map/GalleryRiddleCollectionViewCell.hpp"
#include "Sources/Scenes/Map/GalleryRiddleViewModel.hpp"
#include "Sources/Scenes/Map/GalleryViewControllerDelegate.hpp"
#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewDelegate.hpp"
#include "platform/ui/controls/UIImageView.hpp"

#include <memory>
#include <vector>

// The gallery's grid screen: a bar with the store item on the left and the settings item
// on the right over an "isabelline" page with doodles, and below the bar a vertical grid
// of square level cards, one per riddle in catalogue order (two columns on a phone, three
// otherwise). Tapping an open card asks the delegate to open its riddle; a locked card
// only gives the error haptic. When the view loads and when it first appears, the grid
// scrolls to the first level that is not solved. Owned by the gallery scene for the
// process's life; main thread only.
class GalleryViewController : public BarViewController, public platform::UICollectionViewDelegate {
public:
    using DataSource = CollectionViewDataSource<std::shared_ptr<GalleryRiddleViewModel>, GalleryRiddleCollectionViewCell>;

    // --- creation
    // The riddles in catalogue order; the models are made when the view loads. Loads the
    // doodles picture now.
    static std::shared_ptr<GalleryViewController> create(std::shared_ptr<const std::vector<Riddle>> riddles);

    // --- delegate
    std::shared_ptr<GalleryViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GalleryViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- parts
    const std::shared_ptr<const std::vector<Riddle>>& riddles() const { return riddles_; }
    const std::shared_ptr<DataSource>& dataSource() const { return dataSource_; }
    const std::shared_ptr<platform::UIImageView>& doodlesView() const { return doodlesView_; }
    const std::shared_ptr<platform::UICollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<CollectionLayoutAdapter>& layoutAdapter() const { return layoutAdapter_; }

    // --- bar actions (each tells the delegate, when there is one)
    void openStore();
    void openSettings();

    // --- collection view delegate
    // Opens the tapped card's riddle when the card is open (or the "open any level" tweak
    // is on) with the tap feedback; a locked card gives only the error haptic. A row
    // without a model is ignored.
    void didSelectItemAt(platform::UICollectionView& collectionView, const platform::IndexPath& indexPath) override;

    // --- scrolling
    // Centres the first level that is not solved (unanimated); nothing when every level is
    // solved or there are none, or while the grid has no size.
    void scrollToFirstUnsolvedLevel();

protected:
    friend class platform::UIViewController;
    explicit GalleryViewController(std::shared_ptr<const std::vector<Riddle>> riddles);

    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    std::weak_ptr<GalleryViewControllerDelegate> delegate_;
    std::shared_ptr<DataSource> dataSource_;
    std::shared_ptr<platform::UIImageView> doodlesView_;
    std::shared_ptr<platform::UICollectionView> collectionView_;
    std::shared_ptr<CollectionLayoutAdapter> layoutAdapter_;
    std::shared_ptr<const std::vector<Riddle>> riddles_;
};
