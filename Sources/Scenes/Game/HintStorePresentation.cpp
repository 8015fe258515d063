#include "Sources/Scenes/Game/HintStorePresentation.hpp"

#include "Sources/Catalogue/Assets/ImageAsset.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "UtilsCore/Sources/Interface/ExtendedButton.hpp"
#include "platform/ui/constraints/ConstraintMaker.hpp"

using namespace platform;

namespace {

// Where the hint store will be: a dimmed sheet with a close button, so that a player who
// opens it can always come back to the level.
class HintStoreSheet final : public BaseViewController {
public:
    static std::shared_ptr<HintStoreSheet> create() { return make<HintStoreSheet>(); }

protected:
    friend class platform::UIViewController;
    HintStoreSheet()
        : BaseViewController(Background::color(UIColor(0, 0, 0, 0.4)))
    {
    }

    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        auto close = ExtendedButton::create();
        close->setImage(ImageAsset { "close_icon" }.image(), UIControl::State::normal);
        close->sizeToFit();
        close->addTarget(std::static_pointer_cast<HintStoreSheet>(sharedFromThis()), &HintStoreSheet::close,
            UIControl::Event::touchUpInside);
        view()->addSubview(close);
        makeConstraints(*close, [this](ConstraintMaker& make) {
            make.top().equalTo(view()->safeAreaLayoutGuide()).offset(20);
            make.right().equalTo(view()->safeAreaLayoutGuide()).offset(-20);
        });
    }

private:
    void close() { dismiss(true); }
};

} // namespace

void presentHintStore(const std::shared_ptr<UIViewController>& from, const std::string&)
{
    auto store = HintStoreSheet::create();
    store->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    from->present(store, true);
}
