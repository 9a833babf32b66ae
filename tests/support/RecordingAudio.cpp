/*
 * Implements the recording back-end: each load makes a new clip and maps its address to the file
 * path, and each play looks the played clip up by address, so the recorded playbacks name files
 * rather than objects.
 */
#include "tests/support/RecordingAudio.h"

#include <filesystem>

namespace Velvane::Testing {

std::string RecordingAudio::Playing::Name() const {
    // e.g. a path "sfx/landing1.wav" gives "landing1".
    return std::filesystem::path(Path).stem().string();
}

std::shared_ptr<Pelmora2D::Sound::ISong> RecordingAudio::Load(const std::string& path) {
    auto clip = std::make_shared<Clip>();
    // The key is the address after the cast to ISong, the same address PlaySong later receives as
    // &song; with more than one base class that need not equal clip.get() itself.
    paths_[static_cast<Pelmora2D::Sound::ISong*>(clip.get())] = path;
    SongsLoaded.push_back(path);
    return clip;
}

std::shared_ptr<Pelmora2D::Sound::ISoundEffect> RecordingAudio::LoadEffect(const std::string& path) {
    auto clip = std::make_shared<Clip>();
    // Keyed by the ISoundEffect address, matching what PlaySound receives as &effect.
    paths_[static_cast<Pelmora2D::Sound::ISoundEffect*>(clip.get())] = path;
    EffectsLoaded.push_back(path);
    return clip;
}

void RecordingAudio::PlaySound(Pelmora2D::Sound::ISoundEffect& effect, float volume) {
    Sounds.push_back({PathOf(&effect), volume});
}

void RecordingAudio::PlaySong(Pelmora2D::Sound::ISong& song) {
    SongsPlayed.push_back(PathOf(&song));
}

std::string RecordingAudio::PathOf(const void* clip) const {
    auto found = paths_.find(clip);
    // A pointer this back-end did not make gives an empty string rather than throwing.
    return found != paths_.end() ? found->second : std::string();
}

std::vector<std::string> RecordingAudio::SoundNames() const {
    std::vector<std::string> names;
    names.reserve(Sounds.size());
    for (const Playing& playing : Sounds) {
        names.push_back(playing.Name());
    }
    return names;
}

}  // namespace Velvane::Testing
