#pragma once

#include <memory>
#include <string>

#include "engine/util/DisposableBase.h"

namespace Pelmora2D::Sound {

class ISong;
class ISoundEffect;

// What the sound facade needs of a way to reach the speakers. The host opens one at start-up and
// disposes it at exit; until then, and when no audio device opens, the silent NullAudioBackend
// stands in. Main thread only.
//
// A back-end that the facade still uses when it is destroyed is taken out of the facade first (the
// silent back-end takes its place), so the facade never holds a destroyed back-end.
class IAudioBackend : public DisposableBase {
public:
    ~IAudioBackend() override;

    // Mutes or unmutes every sound effect; songs are not affected.
    virtual void SetSoundsMuted(bool muted) = 0;

    // Opens a song for streaming playback; its samples are decoded while it plays.
    virtual std::shared_ptr<ISong> Load(const std::string& path) = 0;
    // Decodes a whole sound effect into memory, so starting it costs nothing later.
    virtual std::shared_ptr<ISoundEffect> LoadEffect(const std::string& path) = 0;

    // Starts one more playing of an effect of this back-end; volume 1 is full. Playings overlap.
    virtual void PlaySound(ISoundEffect& effect, float volume) = 0;
    // Makes the song the one playing, looping endlessly, replacing whatever song was playing.
    virtual void PlaySong(ISong& song) = 0;
    // Fades the playing song out over the time and stops it.
    virtual void FadeOutSong(float seconds) = 0;
    // Hold the current song at its position and let it go on; without a song they do nothing.
    virtual void PauseSong() = 0;
    virtual void ResumeSong() = 0;
    // Stops every playing sound effect at once.
    virtual void StopAllSounds() = 0;
};

}  // namespace Pelmora2D::Sound
