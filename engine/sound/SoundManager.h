#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/ContentFormats.h"

namespace Pelmora2D {
class Scheduler;
template <class Signature>
class Delegate;
}  // namespace Pelmora2D

namespace Pelmora2D::Sound {

class IAudioBackend;
class ISong;
class ISoundEffect;

// The engine's one entry point for sound: the game plays effects and songs by name. Names become
// files of the music folder (with the Sound or Song extension of the formats), each loaded once
// and cached under its name. At most one song is current; changing songs fades the old one out and
// starts the new one a delay later. The player's switches mute effects and pause music.
//
// How sound reaches the speakers is the back-end's business; until the host sets one, the silent
// NullAudioBackend stands in, so every call works with or without sound. Main thread only.
class SoundManager {
public:
    SoundManager() = delete;

    // How long the old song fades out when another song is asked for, seconds.
    static constexpr float SongFadeOutSeconds = 1.0f;

    // The back-end in use; never absent.
    static IAudioBackend& Backend();
    // Uses the back-end (null: a new silent one), forgets every cached song and effect (they
    // belong to the old back-end and are dropped, not disposed) and the current song, and mutes the
    // new back-end's effects when sound is off. The back-end stays the caller's.
    static void SetBackend(IAudioBackend* backend);

    static bool SoundEnabled() noexcept;
    // While disabled, requested sounds are still started on the back-end, at zero volume.
    static void SetSoundEnabled(bool enabled);
    static bool MusicEnabled() noexcept;
    static void SetMusicEnabled(bool enabled);
    // Whether the game has control of music playing (set once the game has started).
    static bool HasControl() noexcept;
    static void SetHasControl(bool hasControl);
    // True after the back-end received the current song.
    static bool SongStarted() noexcept;

    static const std::shared_ptr<ISong>& CurrentSong() noexcept;
    // Callers leaving a screen clear it (after StopScheduledMusic) so that the next PlayMusic
    // begins immediately and unfaded, also when it names the song that was playing.
    static void SetCurrentSong(std::shared_ptr<ISong> song);

    // The folder of every sound file; empty is the working directory.
    static const std::string& MusicFolder() noexcept;
    static void SetMusicFolder(std::string folder);
    static const Content::ContentFormats& Formats() noexcept;
    static void SetFormats(const Content::ContentFormats& formats);
    // Delay between asking for another song and hearing it, in seconds.
    static float SongChangeDelay() noexcept;
    static void SetSongChangeDelay(float seconds) noexcept;

    // Each file is read once and kept by name. A file that cannot be loaded logs AudioFailed
    // and the back-end's failure propagates; nothing is cached, so a later call tries again.
    static void PreloadSong(const std::string& name);
    static void PreloadSound(const std::string& name);
    static void PreloadSongs(std::span<const std::string> names);
    static void PreloadSounds(std::span<const std::string> names);

    // Loads the effect if needed and starts one more playing of it (volume 1 is full).
    static void PlaySound(const std::string& name, float volume);
    // Plays one of the names, chosen uniformly; no names is an IndexOutOfRangeException.
    static void PlayRandomSound(std::span<const std::string> names, float volume);

    // Loads the song if needed and makes it current (see the song change in PlayMusic(song)).
    static void PlayMusic(const std::string& name);
    // No current song: starts it at once. The current song again: nothing. Another song: the old
    // one fades out, the new one becomes current and starts SongChangeDelay seconds later on the
    // game's scheduler; changes within the delay leave only the last one to start.
    static void PlayMusic(const std::shared_ptr<ISong>& song);
    // Cancels a pending delayed start; the song playing now is not touched.
    static void StopScheduledMusic();
    // Pauses the song when one was started.
    static void Pause();

    // The music folder joined with the name, with the extension in place of the name's own.
    static std::string FilePath(std::string_view name, std::string_view extension);

    // The scheduler of the delayed song start; null (the default) means the game's. Without either
    // a changed song starts at once.
    static void SetScheduler(Scheduler* scheduler) noexcept;

    // Puts back the state of program start: the silent back-end, empty caches, both switches on, no
    // control, the default formats and delay. For tests and tools.
    static void ResetToDefaults();

private:
    friend class IAudioBackend;

    static void DoPlayCurrentSong();
    // The delayed start of the current song on the scheduler.
    static const Delegate<void()>& DelayedStart();
    // A back-end is going away: stop using it.
    static void Forget(const IAudioBackend& backend) noexcept;
};

}  // namespace Pelmora2D::Sound
