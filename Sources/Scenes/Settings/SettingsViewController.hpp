#pragma once

// The settings list: a bar screen titled "settings" with a back button, over crumpled
// paper, and one 44-point row per entry of settingsDisplayOrder(), a switch row or a link
// row. A switch writes through the view model at once; a tap on a row's body goes to the
// delegate. The rows are filled once, when the view loads; a switch shows the stored state
// each time its row is configured. Owned by the settings scene's navigator; main thread.

#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Scenes/Settings/SettingsCellViewModel.hpp"
#include "Sources/Scenes/Settings/SettingsViewControllerDelegate.hpp"
#include "Sources/Scenes/Settings/SettingsViewModel.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/ui/collections/UICollectionView.hpp"
#include "platform/ui/collections/UICollectionViewDataSource.hpp"
#include "platform/ui/collections/UICollectionViewDelegateFlowLayout.hpp"
#include "platform/ui/collections/UICollectionViewFlowLayout.hpp"
#include "platform/ui/controls/UILabel.hpp"

#include <memory>
#include <string>
#include <vector>

class SettingsViewController final : public BarViewController,
                                     public platform::UICollectionViewDataSource,
                                     public platform::UICollectionViewDelegateFlowLayout {
public:
    // --- creation
    static std::shared_ptr<SettingsViewController> create(std::shared_ptr<SettingsViewModel> viewModel);

    // --- delegate
    std::shared_ptr<SettingsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SettingsViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- content
    const std::vector<SettingsCellViewModel>& models() const { return models_; }
    const std::shared_ptr<SettingsViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<platform::UICollectionView>& collectionView() const { return collectionView_; }

    // --- actions
    // The back button: tells the delegate.
    void cancel();

    // --- notice
    // Shows one sentence, in up to two lines, at the foot of the screen (why a link did not
    // open); the next tap on a row hides it.
    void showNotice(const std::string& text);
    const std::shared_ptr<platform::UILabel>& noticeLabel() const { return noticeLabel_; }

    // --- collection view
    int numberOfItemsInSection(platform::UICollectionView& collectionView, int section) override;
    std::shared_ptr<platform::UICollectionViewCell> cellForItemAt(platform::UICollectionView& collectionView,
        const platform::IndexPath& indexPath) override;
    // The available width of a flow layout by 44 points.
    std::optional<platform::CGSize> sizeForItemAt(platform::UICollectionView& collectionView,
        platform::UICollectionViewLayout& layout, const platform::IndexPath& indexPath) override;
    void didSelectItemAt(platform::UICollectionView& collectionView, const platform::IndexPath& indexPath) override;

protected:
    friend class platform::UIViewController;
    explicit SettingsViewController(std::shared_ptr<SettingsViewModel> viewModel);
    void viewDidLoad() override;
    // The rows follow the width: the layout is invalidated after every pass.
    void viewDidLayoutSubviews() override;

private:
    const SettingsCellViewModel* model(const platform::IndexPath& indexPath) const;

    std::weak_ptr<SettingsViewControllerDelegate> delegate_;
    std::vector<SettingsCellViewModel> models_;
    platform::DisposeBag disposeBag_;
    std::shared_ptr<SettingsViewModel> viewModel_;
    std::shared_ptr<platform::UICollectionViewFlowLayout> layout_;
    std::shared_ptr<platform::UICollectionView> collectionView_;
    std::shared_ptr<platform::UILabel> noticeLabel_;
};
