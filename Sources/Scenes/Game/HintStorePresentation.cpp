/*
 * Passes the request to StoreScene, so callers need not include the store themselves.
 */
#include "Sources/Scenes/Game/HintStorePresentation.hpp"

#include "Sources/Scenes/Store/StoreScene.hpp"

using namespace platform;

void presentHintStore(const std::shared_ptr<UIViewController>& from, const std::string& source)
{
    StoreScene::present(from, { source });
}
