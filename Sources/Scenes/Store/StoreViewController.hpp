#pragma once

#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/View/CanvasView.hpp"
#include "Sources/Common/View/HintsControl.hpp"
#include "Sources/Scenes/Store/StoreOfferCellView.hpp"
#include "Sources/Scenes/Store/StoreOfferViewModel.hpp"
#include "Sources/Scenes/Store/StoreViewControllerDelegate.hpp"
#include "Sources/Scenes/Store/StoreViewModel.hpp"
#include "platform/rx/DisposeBag.hpp"
#include "platform/ui/controls/UIImageView.hpp"
#include "platform/ui/controls/UIStackView.hpp"

#include <memory>
#include <vector>

// The hint store's screen: a bar with "Store", a close button and the player's hint
// count (following the stored count), over paper, and a paper canvas in the middle of the
// screen with the store badge on its top edge and one row per offer. The canvas grows
// with the offers. A row's button and the close button are reported to the delegate.
// Owned by the store scene; main thread. Stops the program when a picture or the
// handwriting font is missing.
class StoreViewController : public BarViewController {
public:
    // --- creation
    static std::shared_ptr<StoreViewController> create(std::shared_ptr<StoreViewModel> viewModel);

    // --- delegate
    std::weak_ptr<StoreViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<StoreViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- geometry
    // The offers' margins inside the canvas; with no offer, the canvas is their top and
    // bottom together high. Each offer adds offerHeight.
    static constexpr platform::UIEdgeInsets canvasInsets { 35, 30, 35, 30 };
    static constexpr platform::CGFloat offerHeight = 65;

    // --- parts
    const std::shared_ptr<CanvasView>& canvas() const { return canvas_; }
    const std::shared_ptr<platform::UIImageView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<platform::UIStackView>& offersStackView() const { return offersStackView_; }
    const std::vector<std::shared_ptr<StoreOfferViewModel>>& offerModels() const { return offerModels_; }
    const std::shared_ptr<HintsControl>& hintsControl() const { return hintsControl_; }
    const std::shared_ptr<StoreViewModel>& viewModel() const { return viewModel_; }

    // --- events
    // The bar's close button: tells the delegate.
    void close();
    // Shows these offers, one row each, in a new stack; the canvas fits them.
    void update(const std::vector<StoreOffer>& offers);

protected:
    friend class platform::UIViewController;
    explicit StoreViewController(std::shared_ptr<StoreViewModel> viewModel);

    void viewDidLoad() override;

private:
    void setupBar();
    void setupCanvas();
    // A row for the model: it shows the model's price and loading state and reports its
    // button to the delegate.
    std::shared_ptr<StoreOfferCellView> makeOfferView(const StoreOfferViewModel& model);

    std::weak_ptr<StoreViewControllerDelegate> delegate_;
    std::shared_ptr<CanvasView> canvas_;
    std::shared_ptr<platform::UIImageView> badgeView_;
    std::shared_ptr<platform::UIStackView> offersStackView_;
    std::vector<std::shared_ptr<StoreOfferViewModel>> offerModels_;
    std::shared_ptr<HintsControl> hintsControl_;
    std::shared_ptr<StoreViewModel> viewModel_;
    platform::ConstraintHandle canvasHeightConstraint_;
    platform::DisposeBag disposeBag_;
};
