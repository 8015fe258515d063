/*
 * Keeps the process's one audio session: the setters only overwrite fields, and posting an
 * interruption neither reads nor changes them.
 */
#include "platform/audio/AVAudioSession.hpp"

#include "platform/foundation/NotificationCenter.hpp"

namespace platform {

const std::shared_ptr<AVAudioSession>& AVAudioSession::sharedInstance()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const auto session = std::make_shared<AVAudioSession>();
    return session;
}

void AVAudioSession::setCategory(Category category, Mode mode)
{
    category_ = category;
    mode_ = mode;
}

void AVAudioSession::setActive(bool active) { active_ = active; }

void AVAudioSession::postInterruption(InterruptionType type) const
{
    NotificationCenter::defaultCenter().post(interruptionNotification, this,
        { { interruptionTypeKey, std::to_string(static_cast<unsigned>(type)) } });
}

} // namespace platform
