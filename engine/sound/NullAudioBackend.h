#pragma once

#include <memory>
#include <string>

#include "engine/sound/IAudioBackend.h"
#include "engine/sound/ISong.h"
#include "engine/sound/ISoundEffect.h"

namespace Pelmora2D::Sound {

// The silent back-end: every operation succeeds and nothing is heard. Loading never touches the
// file system and hands out one shared empty clip. It stands in before the host sets a back-end and
// whenever no audio device opens, and serves as the base of test doubles.
class NullAudioBackend : public IAudioBackend {
public:
    // The one empty clip every load returns; both a song and an effect.
    class Clip final : public ISong, public ISoundEffect {};

    void SetSoundsMuted(bool muted) override { soundsMuted_ = muted; }
    std::shared_ptr<ISong> Load(const std::string& path) override;
    std::shared_ptr<ISoundEffect> LoadEffect(const std::string& path) override;
    void PlaySound(ISoundEffect& /*effect*/, float /*volume*/) override {}
    void PlaySong(ISong& /*song*/) override {}
    void FadeOutSong(float /*seconds*/) override {}
    void PauseSong() override { songPaused_ = true; }
    void ResumeSong() override { songPaused_ = false; }
    void StopAllSounds() override {}

    // What the switches were last set to (only tests look).
    bool SoundsMuted() const noexcept { return soundsMuted_; }
    bool SongPaused() const noexcept { return songPaused_; }

    // The shared empty clip.
    static const std::shared_ptr<Clip>& EmptyClip();

private:
    bool soundsMuted_ = false;
    bool songPaused_ = false;
};

}  // namespace Pelmora2D::Sound
