#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"

#include "platform/ui/ConstraintMaker.hpp"

using namespace platform;

std::shared_ptr<SwitchCollectionViewCell> SwitchCollectionViewCell::create(const CGRect& frame)
{
    return makeCell<SwitchCollectionViewCell>(frame);
}

void SwitchCollectionViewCell::setup()
{
    IconCollectionViewCell::setup();
    auto& content = *contentView();
    content.addSubview(switcher_);
    makeConstraints(*switcher_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.right().equalTo(content.rightAnchor()).offset(-15);
    });
    switcher_->addTarget(std::static_pointer_cast<SwitchCollectionViewCell>(sharedFromThis()), &SwitchCollectionViewCell::toggle,
        UIControl::Event::valueChanged);
}

void SwitchCollectionViewCell::toggle()
{
    if (onToggle)
        onToggle(switcher_->isOn());
}
