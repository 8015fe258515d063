#include "Sources/Scenes/Game/HintStorePresentation.hpp"

#include "Sources/Common/Controller/BaseViewController.hpp"

using namespace platform;

void presentHintStore(const std::shared_ptr<UIViewController>& from, const std::string&)
{
    // A plain sheet until the store's own scene is built.
    auto store = BaseViewController::create(Background::clear());
    store->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    from->present(store, true);
}
