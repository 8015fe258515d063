/*
 * Turns the long press recogniser's callbacks into stroke state and brush sound. Each event passes
 * its position and the current time to the sampler, which decides which points are kept; a fresh
 * copy of those points is then published as the state. The sampler also yields the volume for the
 * looping player, which is fetched when a stroke begins and given up when it ends.
 */
#include "Sources/Scenes/Game/Sketch/StrokeGestureRecognizer.hpp"

#include "Sources/Services/AppWorld/AppWorld.hpp"

using namespace platform;

namespace {
Date now() { return AppWorld::shared().date(); }
}

std::shared_ptr<StrokeGestureRecognizer> StrokeGestureRecognizer::create()
{
    return std::shared_ptr<StrokeGestureRecognizer>(new StrokeGestureRecognizer());
}

StrokeGestureRecognizer::StrokeGestureRecognizer()
    : sampler_(now())
{
}

const std::shared_ptr<UILongPressGestureRecognizer>& StrokeGestureRecognizer::panRecognizer()
{
    if (!panRecognizer_) {
        panRecognizer_ = UILongPressGestureRecognizer::create();
        // shared_from_this() needs an owning shared_ptr, so this wiring waits for the first
        // request and cannot move into the constructor.
        panRecognizer_->addTarget(shared_from_this(), &StrokeGestureRecognizer::onPan);
    }
    return panRecognizer_;
}

void StrokeGestureRecognizer::onPan(UIGestureRecognizer& recognizer)
{
    const CGPoint point = recognizer.location(recognizer.view().get());
    switch (recognizer.state()) {
    case UIGestureRecognizer::State::began:
        sampler_.begin(point, now());
        // A touch at no point (not finite) begins no stroke.
        if (sampler_.samples().empty())
            return;
        startSound();
        state_ = Drawing { sampler_.samples() };
        break;
    case UIGestureRecognizer::State::changed: {
        auto movement = sampler_.move(point, now());
        if (!movement)
            return;
        if (movement->keptPoint)
            state_ = Drawing { sampler_.samples() };
        // Two events at one time give no speed: the loudness stays as it was.
        if (movement->volume)
            setLoudness(*movement->volume);
        break;
    }
    // Ended, cancelled and failed touches all land here. Idle is published before the sampler
    // ends, so a subscriber reading samples() in its handler still sees the stroke's points.
    default:
        state_ = Idle {};
        sampler_.end();
        stopSound();
        break;
    }
}

void StrokeGestureRecognizer::startSound()
{
    auto& world = AppWorld::shared();
    // Read once per stroke: switching effects off while drawing does not silence the current
    // sound.
    if (!world.settings.app->sounds.value().contains(SoundType::fx))
        return;
    player_ = world.sounds->player(SoundFile::brush());
    // The loop starts silent; the finger's speed makes it heard.
    if (player_)
        player_->setVolume(0);
}

void StrokeGestureRecognizer::setLoudness(float volume)
{
    if (player_)
        player_->setVolume(volume);
}

void StrokeGestureRecognizer::stopSound()
{
    if (!player_)
        return;
    player_->setDelegate({});
    player_->stop();
    // Removes the player from the service's collection; player_ still holds it.
    AppWorld::shared().sounds->players().erase(player_);
}
