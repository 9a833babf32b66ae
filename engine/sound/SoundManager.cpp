/*
 * The sound facade keeps all its state in one never-destroyed State record reached through S():
 * the current back-end (its own silent one when none is set), name-keyed caches of loaded songs
 * and effects, and the music switches. Songs and effects load on demand through Preload, which
 * builds a path from the music folder and the format's extension and logs success or failure.
 * Playback follows three flags, musicEnabled, hasControl and songStarted; a song change fades the
 * old song out and starts the new one after songChangeDelay through a scheduler, or at once
 * without one. Replacing or losing the back-end drops every cached handle.
 */
#include "engine/sound/SoundManager.h"

#include <exception>
#include <mutex>
#include <random>
#include <utility>

#include "engine/content/PathUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/diagnostics/EngineLog.h"
#include "engine/diagnostics/Log.h"
#include "engine/sound/IAudioBackend.h"
#include "engine/sound/ISong.h"
#include "engine/sound/ISoundEffect.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/util/Delegate.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Scheduler.h"

namespace Pelmora2D::Sound {

namespace {

constexpr float DefaultSongChangeDelay = 1.0f;

struct State {
    // The facade's own silent back-end, used whenever no other is set.
    std::unique_ptr<NullAudioBackend> silent = std::make_unique<NullAudioBackend>();
    // Starts at the silent back-end, so the pointer is never null.
    IAudioBackend* backend = silent.get();
    // Names compare ordinally, case-sensitive.
    std::map<std::string, std::shared_ptr<ISong>, std::less<>> songs;
    std::map<std::string, std::shared_ptr<ISoundEffect>, std::less<>> sounds;
    // The chosen song; songStarted tells whether PlaySong has been called for it since the handles
    // were last dropped.
    std::shared_ptr<ISong> currentSong;
    std::string musicFolder;
    Content::ContentFormats formats = Content::ContentFormats::Default;
    float songChangeDelay = DefaultSongChangeDelay;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool hasControl = false;
    bool songStarted = false;
    Scheduler* scheduler = nullptr;
};

// Never destroyed: back-ends may be destroyed during static destruction and still look here.
State& S() {
    static State* state = new State();
    return *state;
}

void ForgetHandles(State& s) noexcept {
    // The handles belong to the back-end that made them; clearing songStarted keeps Pause and
    // Resume from reaching a back-end that never played the song.
    s.songs.clear();
    s.sounds.clear();
    s.currentSong.reset();
    s.songStarted = false;
}

Scheduler* SongScheduler() {
    State& s = S();
    // A scheduler set through SetScheduler wins; otherwise the running game's, or none when no
    // game exists, which makes song changes immediate.
    if (s.scheduler != nullptr) {
        return s.scheduler;
    }
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    return game != nullptr ? &game->Scheduler() : nullptr;
}

std::shared_ptr<Diagnostics::ILogger> AudioLogger() {
    return Diagnostics::Log::For(Diagnostics::EngineLog::AudioCategory);
}

// The platform's shared random source, separate from the engine's seeded generator.
std::size_t SharedRandomIndex(std::size_t count) {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    // The count must be at least one; PlayRandomSound rejects an empty list before calling.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

// Loads name through load once and caches it; logs the outcome either way.
template <class Handle, class Load>
void Preload(std::map<std::string, std::shared_ptr<Handle>, std::less<>>& cache, const std::string& name,
             std::string_view extension, Load load) {
    // A cached name is not loaded again, and the back-end is not asked.
    if (cache.contains(name)) {
        return;
    }
    std::string path = SoundManager::FilePath(name, extension);
    std::shared_ptr<Handle> handle;
    try {
        handle = load(path);
        // A null handle becomes an exception so it is logged and rethrown like any load failure;
        // nothing is cached, so the next call tries again.
        if (handle == nullptr) {
            throw InvalidOperationException("The audio back-end gave no sound for '" + path + "'.");
        }
    } catch (...) {
        Diagnostics::EngineLog::AudioFailed(*AudioLogger(), std::current_exception(), path);
        throw;
    }
    cache.emplace(name, std::move(handle));
    Diagnostics::EngineLog::AudioLoaded(*AudioLogger(), path);
}

}  // namespace

IAudioBackend::~IAudioBackend() {
    // Every back-end deregisters on destruction; Forget does nothing unless it is the current one.
    SoundManager::Forget(*this);
}

IAudioBackend& SoundManager::Backend() {
    return *S().backend;
}

void SoundManager::SetBackend(IAudioBackend* backend) {
    State& s = S();
    std::unique_ptr<NullAudioBackend> oldSilent;
    if (backend == nullptr) {
        // Switch to the new silent back-end before the old one goes away.
        oldSilent = std::exchange(s.silent, std::make_unique<NullAudioBackend>());
        backend = s.silent.get();
    }
    s.backend = backend;
    // Handles are dropped even when the same back-end is set again.
    ForgetHandles(s);
    s.backend->SetSoundsMuted(!s.soundEnabled);
}

void SoundManager::Forget(const IAudioBackend& backend) noexcept {
    State& s = S();
    // Destroying a back-end that is not current changes nothing.
    if (s.backend != &backend) {
        return;
    }
    s.backend = s.silent.get();
    ForgetHandles(s);
    s.silent->SetSoundsMuted(!s.soundEnabled);
}

bool SoundManager::SoundEnabled() noexcept {
    return S().soundEnabled;
}

void SoundManager::SetSoundEnabled(bool enabled) {
    State& s = S();
    s.soundEnabled = enabled;
    // Later back-ends receive the switch again from SetBackend or Forget.
    s.backend->SetSoundsMuted(!enabled);
}

bool SoundManager::MusicEnabled() noexcept {
    return S().musicEnabled;
}

void SoundManager::SetMusicEnabled(bool enabled) {
    State& s = S();
    s.musicEnabled = enabled;
    // Without control, enabling starts the current song again through PlaySong and disabling does
    // nothing; with control, disabling or having no song pauses, and enabling resumes only a
    // started song.
    if (!s.hasControl) {
        if (enabled) {
            DoPlayCurrentSong();
        }
    } else if (!enabled || s.currentSong == nullptr) {
        Pause();
    } else if (s.songStarted) {
        s.backend->ResumeSong();
    }
}

bool SoundManager::HasControl() noexcept {
    return S().hasControl;
}

void SoundManager::SetHasControl(bool hasControl) {
    State& s = S();
    // Setting the same value again sends no pause or resume.
    if (s.hasControl == hasControl) {
        return;
    }
    s.hasControl = hasControl;
    if (s.musicEnabled && !hasControl) {
        Pause();
    } else if (hasControl && s.musicEnabled && s.songStarted) {
        s.backend->ResumeSong();
    }
}

bool SoundManager::SongStarted() noexcept {
    return S().songStarted;
}

const std::shared_ptr<ISong>& SoundManager::CurrentSong() noexcept {
    return S().currentSong;
}

void SoundManager::SetCurrentSong(std::shared_ptr<ISong> song) {
    // Only records the song; nothing plays and songStarted is unchanged.
    S().currentSong = std::move(song);
}

const std::string& SoundManager::MusicFolder() noexcept {
    return S().musicFolder;
}

void SoundManager::SetMusicFolder(std::string folder) {
    S().musicFolder = std::move(folder);
}

const Content::ContentFormats& SoundManager::Formats() noexcept {
    return S().formats;
}

void SoundManager::SetFormats(const Content::ContentFormats& formats) {
    S().formats = formats;
}

float SoundManager::SongChangeDelay() noexcept {
    return S().songChangeDelay;
}

void SoundManager::SetSongChangeDelay(float seconds) noexcept {
    S().songChangeDelay = seconds;
}

void SoundManager::PreloadSong(const std::string& name) {
    State& s = S();
    // The load goes through whichever back-end is current at the call.
    Preload(s.songs, name, s.formats.Song(), [&](const std::string& path) { return s.backend->Load(path); });
}

void SoundManager::PreloadSound(const std::string& name) {
    State& s = S();
    Preload(s.sounds, name, s.formats.Sound(),
            [&](const std::string& path) { return s.backend->LoadEffect(path); });
}

void SoundManager::PreloadSongs(std::span<const std::string> names) {
    for (const std::string& name : names) {
        PreloadSong(name);
    }
}

void SoundManager::PreloadSounds(std::span<const std::string> names) {
    for (const std::string& name : names) {
        PreloadSound(name);
    }
}

void SoundManager::PlaySound(const std::string& name, float volume) {
    // A failing load is logged and thrown out of PlaySound.
    PreloadSound(name);
    State& s = S();
    // Hold the handle: the back-end may be replaced from inside its own call.
    std::shared_ptr<ISoundEffect> effect = s.sounds.find(name)->second;
    s.backend->PlaySound(*effect, volume);
}

void SoundManager::PlayRandomSound(std::span<const std::string> names, float volume) {
    if (names.empty()) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    PlaySound(names[SharedRandomIndex(names.size())], volume);
}

void SoundManager::PlayMusic(const std::string& name) {
    PreloadSong(name);
    // PreloadSong either cached the name or threw, so find succeeds.
    std::shared_ptr<ISong> song = S().songs.find(name)->second;
    PlayMusic(song);
}

const Delegate<void()>& SoundManager::DelayedStart() {
    // Made once and reused: cancelling compares delegates, and a fresh one would never match.
    static const Action action = &SoundManager::DoPlayCurrentSong;
    return action;
}

void SoundManager::PlayMusic(const std::shared_ptr<ISong>& song) {
    State& s = S();
    // With no current song the new one starts at once, without fade or delay.
    if (s.currentSong == nullptr) {
        s.currentSong = song;
        DoPlayCurrentSong();
        return;
    }
    // Handles are compared, and a name always yields its cached handle, so asking for the playing
    // song again does not restart it.
    if (s.currentSong == song) {
        return;
    }
    s.backend->FadeOutSong(SongFadeOutSeconds);
    s.currentSong = song;
    // Cancels a pending start so only the latest song begins: changing A to B to C quickly starts
    // only C after the delay.
    StopScheduledMusic();
    if (Scheduler* scheduler = SongScheduler()) {
        // The delayed action plays whatever currentSong holds when it fires.
        scheduler->Schedule(DelayedStart(), s.songChangeDelay);
    } else {
        DoPlayCurrentSong();
    }
}

void SoundManager::StopScheduledMusic() {
    if (Scheduler* scheduler = SongScheduler()) {
        scheduler->Cancel(DelayedStart());
    }
}

void SoundManager::Pause() {
    State& s = S();
    // Pauses only a song started since the handles were last dropped.
    if (s.songStarted) {
        s.backend->PauseSong();
    }
}

void SoundManager::DoPlayCurrentSong() {
    State& s = S();
    if (s.currentSong == nullptr) {
        return;
    }
    // The copy keeps the song alive if the back-end is replaced during PlaySong.
    std::shared_ptr<ISong> song = s.currentSong;
    s.backend->PlaySong(*song);
    s.songStarted = true;
    // With music off the song is started and held at once; enabling later resumes it with control
    // or plays it afresh without.
    if (!s.musicEnabled) {
        Pause();
    }
}

std::string SoundManager::FilePath(std::string_view name, std::string_view extension) {
    // A name carrying its own extension has it replaced by the format's one.
    return Content::PathUtil::ChangeExtension(Content::PathUtil::Combine(S().musicFolder, name), extension);
}

void SoundManager::SetScheduler(Scheduler* scheduler) noexcept {
    S().scheduler = scheduler;
}

void SoundManager::ResetToDefaults() {
    State& s = S();
    // Cancelled while the old scheduler is still set; SetBackend(nullptr) then drops every handle
    // and the current song.
    StopScheduledMusic();
    SetBackend(nullptr);
    s.musicFolder.clear();
    s.formats = Content::ContentFormats::Default;
    s.songChangeDelay = DefaultSongChangeDelay;
    s.soundEnabled = true;
    s.musicEnabled = true;
    s.hasControl = false;
    s.scheduler = nullptr;
    // SetBackend muted the silent back-end by the old soundEnabled; sound is now enabled, so it is
    // unmuted.
    s.silent->SetSoundsMuted(false);
}

}  // namespace Pelmora2D::Sound
