/*
 * Puts the switch into the icon row and turns its value-changed event into a call of onToggle with
 * the state the switch has just taken.
 */
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"

using namespace platform;

std::shared_ptr<SwitchCollectionViewCell> SwitchCollectionViewCell::create(const CGRect& frame)
{
    return makeCell<SwitchCollectionViewCell>(frame);
}

void SwitchCollectionViewCell::setup()
{
    IconCollectionViewCell::setup();
    addAccessory(switcher_);
    // sharedFromThis() needs an owner, so the target is set here and not in the constructor.
    switcher_->addTarget(std::static_pointer_cast<SwitchCollectionViewCell>(sharedFromThis()), &SwitchCollectionViewCell::toggle,
        UIControl::Event::valueChanged);
}

void SwitchCollectionViewCell::toggle()
{
    if (onToggle)
        onToggle(switcher_->isOn());
}
