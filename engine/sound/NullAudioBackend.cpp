/*
 * Both loads ignore the path and return the one shared empty clip, usable as song or effect.
 */
#include "engine/sound/NullAudioBackend.h"

namespace Pelmora2D::Sound {

const std::shared_ptr<NullAudioBackend::Clip>& NullAudioBackend::EmptyClip() {
    // Made on the first call and the same pointer ever after.
    static const std::shared_ptr<Clip> clip = std::make_shared<Clip>();
    return clip;
}

std::shared_ptr<ISong> NullAudioBackend::Load(const std::string& /*path*/) {
    return EmptyClip();
}

std::shared_ptr<ISoundEffect> NullAudioBackend::LoadEffect(const std::string& /*path*/) {
    return EmptyClip();
}

}  // namespace Pelmora2D::Sound
