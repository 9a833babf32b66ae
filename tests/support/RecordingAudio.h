#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/NullAudioBackend.h"

namespace Velvane::Testing {

// The silent sound back-end of the tests: it hears nothing and writes down everything it is asked,
// in order. Each load makes a clip of its own, so a played clip can be traced back to its file.
class RecordingAudio : public Pelmora2D::Sound::NullAudioBackend {
public:
    // One playing of a sound effect: the file the facade loaded it from and the volume (1 is full).
    struct Playing {
        std::string Path;
        float Volume = 0;
        // The file's name without folder or extension, as the game names its sounds ("landing1").
        std::string Name() const;
    };

    std::shared_ptr<Pelmora2D::Sound::ISong> Load(const std::string& path) override;
    std::shared_ptr<Pelmora2D::Sound::ISoundEffect> LoadEffect(const std::string& path) override;
    void PlaySound(Pelmora2D::Sound::ISoundEffect& effect, float volume) override;
    void PlaySong(Pelmora2D::Sound::ISong& song) override;
    void StopAllSounds() override { ++Stops; }

    // The file of a clip this back-end made; empty for any other pointer.
    std::string PathOf(const void* clip) const;
    // The names of the sound effects played so far, in order.
    std::vector<std::string> SoundNames() const;

    std::vector<std::string> SongsLoaded;
    std::vector<std::string> EffectsLoaded;
    std::vector<Playing> Sounds;
    std::vector<std::string> SongsPlayed;
    int Stops = 0;

private:
    std::map<const void*, std::string> paths_;
};

}  // namespace Velvane::Testing
