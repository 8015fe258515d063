#include "Sources/App/PlaceholderScenes.hpp"

#include "Sources/Generated/Strings.hpp"
#include "platform/ui/controls/UILabel.hpp"

using namespace platform;

namespace {

void addCentredLabel(UIViewController& controller, const std::string& text)
{
    auto label = UILabel::create(controller.view()->bounds().insetBy(24, 24));
    label->setText(text);
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::center);
    controller.view()->addSubview(label);
}

} // namespace

std::shared_ptr<PlaceholderGalleryScene> PlaceholderGalleryScene::create(std::shared_ptr<const std::vector<Riddle>> riddles)
{
    return make<PlaceholderGalleryScene>(std::move(riddles));
}

PlaceholderGalleryScene::PlaceholderGalleryScene(std::shared_ptr<const std::vector<Riddle>> riddles)
    : BaseViewController(Background::clear())
    , riddles_(std::move(riddles))
{
}

void PlaceholderGalleryScene::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    addCentredLabel(*this, Strings::General::levelN("1"));
}
