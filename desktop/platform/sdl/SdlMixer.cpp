/*
 * Puts an SDL3_mixer-style mixer over SDL2_mixer, keeping its state in file-level globals: the one
 * open Mixer, an init count and a registry of loaded Audio. CreateMixerDevice must run before
 * audio is loaded or tracks are created, since both are checked against the open mixer. Each Track
 * holds one SDL2_mixer channel for its whole life, taken from a free list or by growing the
 * channel count. Predecoded audio plays on that channel, while streamed audio plays through the
 * single music stream, which Mixer::musicOwner hands to one track at a time. Halt is the shared
 * stop step and also releases the music stream; DestroyAudio and DestroyMixer use it to stop
 * tracks before freeing what they play.
 */
#include "desktop/platform/sdl/SdlMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"
#include "engine/util/Numbers.h"
#include "engine/util/TextCase.h"

namespace Velvane::Desktop::Platform::Sdl::Mix {

// LoadAudioWithProperties sets only one of the two: chunk when loading predecoded, music when
// streaming. It deletes the Audio when neither loaded.
struct Audio {
    Mix_Chunk* chunk = nullptr;  // predecoded
    Mix_Music* music = nullptr;  // streamed
};

// The channel is fixed by CreateTrack and returned to the mixer's free list by DestroyTrack. The
// audio is borrowed, not owned, and DestroyAudio nulls it in every track of the open mixer.
struct Track {
    Mixer* mixer = nullptr;
    int channel = -1;
    Audio* audio = nullptr;
    float gain = 1.0f;
};

struct Mixer {
    AudioDeviceID device = 0;
    PropertiesID props = 0;
    AudioSpec spec;
    std::vector<Track*> tracks;
    // Channels of destroyed tracks, reused last-in first-out.
    std::vector<int> freeChannels;
    // How many channels have ever been handed out, and so the index of the next new channel; it
    // never shrinks.
    int channelsInUse = 0;
    // The track that holds SDL2_mixer's one music stream, if any.
    Track* musicOwner = nullptr;
};

namespace {

// SDL 2 keeps at most this many audio devices open at once; ids start at 1.
constexpr AudioDeviceID MaxAudioDeviceId = 16;

// The depth of Init/Quit nesting; only the step from 0 to 1 and the step from 1 to 0 touch
// SDL2_mixer.
int initCount = 0;
// The single mixer; the entry points compare their mixer argument against this.
Mixer* openMixer = nullptr;
// Every Audio created here and not yet destroyed, so DestroyAudio ignores pointers it does not
// know.
std::vector<Audio*> loadedAudio;

// Returns the ids from 1 to MaxAudioDeviceId whose status is not stopped. Mix_OpenAudioDevice does
// not return the device it opened, so CreateMixerDevice diffs two such scans to learn it.
std::set<AudioDeviceID> OpenAudioDevices() {
    std::set<AudioDeviceID> open;
    for (AudioDeviceID id = 1; id <= MaxAudioDeviceId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            open.insert(id);
        }
    }
    return open;
}

// The music type of a decoder name of SDL3_mixer (and a few plain ones); false for unknown names.
bool DecoderType(const std::string& name, Mix_MusicType* type) {
    struct Name {
        const char* name;
        Mix_MusicType type;
    };
    static constexpr Name Names[] = {
        {"DRFLAC", MUS_FLAC},   {"FLAC", MUS_FLAC}, {"WAV", MUS_WAV},   {"VORBIS", MUS_OGG},
        {"STBVORBIS", MUS_OGG}, {"OGG", MUS_OGG},   {"DRMP3", MUS_MP3}, {"MPG123", MUS_MP3},
        {"MP3", MUS_MP3},       {"OPUS", MUS_OPUS},
    };
    // An empty name means no decoder was asked for; MUS_NONE lets SDL2_mixer detect the format
    // from the data.
    if (name.empty()) {
        *type = MUS_NONE;
        return true;
    }
    // Matching ignores case, so "drmp3" and "DrMp3" both give MUS_MP3.
    for (const Name& entry : Names) {
        if (Pelmora2D::TextCase::EqualsIgnoreCase(name, entry.name)) {
            *type = entry.type;
            return true;
        }
    }
    return false;
}

// Rounds half to even after the cap. Gain 0.5 gives 64, gain 0.3 gives 38.4, rounded to 38, and
// any gain above 1 gives 128.
int VolumeOf(float gain) {
    // SDL2_mixer's volumes are 0..128 and cannot amplify.
    return Pelmora2D::Numbers::RoundHalfEvenToInt(static_cast<double>(std::min(gain, 1.0f)) * MIX_MAX_VOLUME);
}

// A track counts as streamed by its audio alone, whether or not it holds the music stream.
bool IsMusic(const Track* track) {
    return track->audio != nullptr && track->audio->music != nullptr;
}

// True only for the streamed track that currently holds the music stream. The stop, pause, resume
// and gain calls touch the music stream only for this track.
bool OwnsMusic(const Track* track) {
    return IsMusic(track) && track->mixer->musicOwner == track;
}

// Stops whatever the track plays. If it holds the music stream, it stops the music and gives up
// ownership; then it stops its channel, which is normally idle for a streamed track.
void Halt(Track* track) {
    if (track->mixer->musicOwner == track) {
        Mix_HaltMusic();
        track->mixer->musicOwner = nullptr;
    }
    Mix_HaltChannel(track->channel);
}

// Computes value * multiplier / divisor for frame and millisecond conversions. A negative value
// gives -1, and a product that would overflow saturates at the int64 maximum. Example: 500 ms at
// 44,100 Hz gives 500 * 44100 / 1000 = 22,050 frames.
std::int64_t Scale(std::int64_t value, std::int64_t multiplier, std::int64_t divisor) {
    if (value < 0) {
        return -1;
    }
    if (value > std::numeric_limits<std::int64_t>::max() / multiplier) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return value * multiplier / divisor;
}

// True for any non-null track; a null one is reported through InvalidParam, whose result is
// returned.
bool CheckTrack(const Track* track) {
    return track != nullptr || detail::InvalidParam("track");
}

}  // namespace

bool Init() {
    // Only the first call initializes. Mix_Init's result is not checked, so Init returns true
    // every time.
    if (initCount++ == 0) {
        // Codecs that cannot start only fail the files that need them.
        Mix_Init(MIX_INIT_FLAC | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_OPUS);
        SDL_ClearError();
    }
    return true;
}

void Quit() {
    // The initCount > 0 guard keeps unmatched Quit calls from driving the count below zero.
    if (initCount > 0 && --initCount == 0) {
        Mix_Quit();
    }
}

Mixer* CreateMixerDevice(AudioDeviceID device, const AudioSpec* spec) {
    if (openMixer != nullptr) {
        SetError("Only one mixer can be open at a time");
        return nullptr;
    }
    if (device != AudioDeviceDefaultPlayback) {
        SetError("Only the default playback device can be opened");
        return nullptr;
    }
    // Without a spec, 32-bit float stereo at 44,100 Hz is asked for. The 1024 below is the buffer
    // size in sample frames passed to SDL2_mixer.
    AudioSpec wanted = spec != nullptr ? *spec : AudioSpec{AudioFormat::F32LE, 2, 44100};
    std::set<AudioDeviceID> before = OpenAudioDevices();
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer's format is
    // exactly the one asked for.
    if (Mix_OpenAudioDevice(wanted.freq, static_cast<Uint16>(wanted.format), wanted.channels, 1024, nullptr,
                            0) != 0) {
        return nullptr;
    }
    std::set<AudioDeviceID> after = OpenAudioDevices();
    SDL_ClearError();  // the scan asked about ids that are not open

    // If no new id shows up in the second scan, device stays 0, and that is what PropMixerDevice
    // then reports.
    auto* mixer = new Mixer();
    for (AudioDeviceID id : after) {
        if (!before.contains(id)) {
            mixer->device = id;
            break;
        }
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The spec is read back from SDL2_mixer rather than copied from wanted, so GetMixerFormat and
    // GetAudioDuration see what was actually opened.
    Mix_QuerySpec(&frequency, &format, &channels);
    mixer->spec = {static_cast<AudioFormat>(format), channels, frequency};
    mixer->props = CreateProperties();
    SetNumberProperty(mixer->props, PropMixerDevice, mixer->device);
    // Music volume is global in SDL2_mixer; resetting it starts each mixer at full volume before
    // any track sets a gain.
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    openMixer = mixer;
    return mixer;
}

// Ignores null and any pointer other than the open mixer.
void DestroyMixer(Mixer* mixer) {
    if (mixer == nullptr || mixer != openMixer) {
        return;
    }
    // DestroyTrack erases the track from tracks, so taking back() until the vector is empty visits
    // each track exactly once.
    while (!mixer->tracks.empty()) {
        DestroyTrack(mixer->tracks.back());
    }
    Mix_HaltMusic();
    Mix_CloseAudio();
    DestroyProperties(mixer->props);
    openMixer = nullptr;
    delete mixer;
}

PropertiesID GetMixerProperties(Mixer* mixer) {
    if (mixer == nullptr) {
        detail::InvalidParam("mixer");
        return 0;
    }
    return mixer->props;
}

bool GetMixerFormat(Mixer* mixer, AudioSpec* spec) {
    if (mixer == nullptr) {
        return detail::InvalidParam("mixer");
    }
    if (spec != nullptr) {
        *spec = mixer->spec;
    }
    return true;
}

// All options are read before the stream is checked. Once the stream is known, every failure goes
// through fail, which closes the stream when closeio is set.
Audio* LoadAudioWithProperties(PropertiesID props) {
    auto* stream = static_cast<IOStream*>(GetPointerProperty(props, PropAudioLoadIOStream, nullptr));
    bool closeio = GetBooleanProperty(props, PropAudioLoadCloseIO, false);
    bool predecode = GetBooleanProperty(props, PropAudioLoadPredecode, false);
    auto* mixer = static_cast<Mixer*>(GetPointerProperty(props, PropAudioLoadPreferredMixer, nullptr));
    std::string decoder = GetStringProperty(props, PropAudioDecoder, "");
    if (stream == nullptr) {
        detail::InvalidParam("iostream");
        return nullptr;
    }
    SDL_RWops* rw = detail::ToSdl(stream);
    auto fail = [&](const std::string& text) -> Audio* {
        if (closeio) {
            SDL_RWclose(rw);
        }
        SetError(text);
        return nullptr;
    };
    // A missing preferred mixer falls back to the open one; a named mixer that is not the open one
    // is refused.
    if (mixer == nullptr) {
        mixer = openMixer;
    }
    if (mixer == nullptr || mixer != openMixer) {
        return fail("No mixer is open to load audio for");
    }
    Mix_MusicType type = MUS_NONE;
    // The decoder name is checked for both kinds of load but only steers the streamed one;
    // Mix_LoadWAV_RW detects the format itself.
    if (!DecoderType(decoder, &type)) {
        return fail("No decoder named '" + decoder + "'");
    }

    auto* audio = new Audio();
    if (predecode) {
        // Decodes any format SDL2_mixer knows, by the data; the result is in the mixer's format.
        audio->chunk = Mix_LoadWAV_RW(rw, closeio ? 1 : 0);
    } else {
        audio->music = Mix_LoadMUSType_RW(rw, type, closeio ? 1 : 0);
    }
    if (audio->chunk == nullptr && audio->music == nullptr) {
        delete audio;
        return nullptr;  // SDL2_mixer closed the stream when asked to and left its reason
    }
    // Registered so that DestroyAudio accepts this audio later.
    loadedAudio.push_back(audio);
    return audio;
}

// Builds a throwaway property set for LoadAudioWithProperties and destroys it afterwards.
// SetPointerProperty clears rather than stores a null pointer, so a null stream or mixer leaves
// the loader to its defaults.
Audio* LoadAudio_IO(Mixer* mixer, IOStream* stream, bool predecode, bool closeio) {
    PropertiesID props = CreateProperties();
    SetPointerProperty(props, PropAudioLoadIOStream, stream);
    SetBooleanProperty(props, PropAudioLoadCloseIO, closeio);
    SetBooleanProperty(props, PropAudioLoadPredecode, predecode);
    SetPointerProperty(props, PropAudioLoadPreferredMixer, mixer);
    Audio* audio = LoadAudioWithProperties(props);
    DestroyProperties(props);
    return audio;
}

void DestroyAudio(Audio* audio) {
    // The lookup comes first, so unknown, already destroyed and null pointers all return without
    // touching any track.
    auto it = std::find(loadedAudio.begin(), loadedAudio.end(), audio);
    if (audio == nullptr || it == loadedAudio.end()) {
        return;
    }
    loadedAudio.erase(it);
    // Tracks are stopped and emptied before the chunk or music is freed, so no channel or music
    // stream keeps playing freed data.
    if (openMixer != nullptr) {
        for (Track* track : openMixer->tracks) {
            if (track->audio == audio) {
                Halt(track);
                track->audio = nullptr;
            }
        }
    }
    if (audio->chunk != nullptr) {
        Mix_FreeChunk(audio->chunk);
    }
    if (audio->music != nullptr) {
        Mix_FreeMusic(audio->music);
    }
    delete audio;
}

// Only predecoded audio has a known length: chunk bytes divided by the bytes in one frame, which
// is AudioByteSize of the format times the channel count. With a byte size of 4 and 2 channels, a
// frame is 8 bytes, so an alen of 352,800 gives 44,100 frames. Streamed audio, or any audio asked
// about with no open mixer, gives -1.
std::int64_t GetAudioDuration(Audio* audio) {
    if (audio == nullptr) {
        detail::InvalidParam("audio");
        return -1;
    }
    if (audio->chunk != nullptr && openMixer != nullptr) {
        int frameBytes = AudioByteSize(openMixer->spec.format) * openMixer->spec.channels;
        return frameBytes > 0 ? static_cast<std::int64_t>(audio->chunk->alen) / frameBytes : -1;
    }
    return -1;
}

Track* CreateTrack(Mixer* mixer) {
    if (mixer == nullptr || mixer != openMixer) {
        detail::InvalidParam("mixer");
        return nullptr;
    }
    // A channel from a destroyed track is reused first; otherwise the next index, channelsInUse,
    // is taken.
    int channel = 0;
    if (!mixer->freeChannels.empty()) {
        channel = mixer->freeChannels.back();
        mixer->freeChannels.pop_back();
    } else {
        channel = mixer->channelsInUse;
        // Mix_AllocateChannels(-1) only queries the current count. When the new index is at or
        // past that count, the count doubles with a floor of 8: with 8 allocated and channel 8
        // wanted, 16 are allocated. If the result still does not cover the channel, creation fails
        // and channelsInUse is left unchanged.
        int allocated = Mix_AllocateChannels(-1);
        if (channel >= allocated && Mix_AllocateChannels(std::max(8, allocated * 2)) <= channel) {
            SetError("Out of mixer channels");
            return nullptr;
        }
        ++mixer->channelsInUse;
    }
    // A reused channel may still be sounding or carry an old volume, so it is halted and reset to
    // full volume.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    auto* track = new Track{mixer, channel, nullptr, 1.0f};
    mixer->tracks.push_back(track);
    return track;
}

void DestroyTrack(Track* track) {
    if (track == nullptr) {
        return;
    }
    // The channel goes back to the free list and the track leaves tracks, which is what lets
    // DestroyMixer's loop end.
    Mixer* mixer = track->mixer;
    Halt(track);
    mixer->freeChannels.push_back(track->channel);
    std::erase(mixer->tracks, track);
    delete track;
}

bool SetTrackAudio(Track* track, Audio* audio) {
    if (!CheckTrack(track)) {
        return false;
    }
    // Halt runs even when the audio is the same, so setting audio always stops the track.
    Halt(track);
    track->audio = audio;
    return true;
}

bool PlayTrack(Track* track, PropertiesID props) {
    if (!CheckTrack(track)) {
        return false;
    }
    if (track->audio == nullptr) {
        return SetError("Track has no audio");
    }
    // Loops are clamped to INT_MAX - 1 so that the music play count, repeats + 1, cannot overflow
    // int; any negative count means forever. Example: loops 2 plays a chunk with 2 repeats, and
    // music with a play count of 3.
    std::int64_t loops = props != 0 ? GetNumberProperty(props, PropPlayLoops, 0) : 0;
    int repeats =
        loops < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(loops, std::numeric_limits<int>::max() - 1));
    Halt(track);
    if (IsMusic(track)) {
        Mixer* mixer = track->mixer;
        // Halting the previous owner clears musicOwner and stops its channel before this track
        // takes the stream.
        if (mixer->musicOwner != nullptr) {
            Halt(mixer->musicOwner);  // the one music stream changes hands
        }
        mixer->musicOwner = track;
        Mix_VolumeMusic(VolumeOf(track->gain));
        // SDL2_mixer counts plays for music, not repeats.
        if (Mix_PlayMusic(track->audio->music, repeats < 0 ? -1 : repeats + 1) != 0) {
            // On failure the track gives the stream back, so it does not count as owning music
            // afterwards.
            mixer->musicOwner = nullptr;
            return false;
        }
        return true;
    }
    Mix_Volume(track->channel, VolumeOf(track->gain));
    return Mix_PlayChannel(track->channel, track->audio->chunk, repeats) >= 0;
}

bool StopTrack(Track* track, std::int64_t fadeOutFrames) {
    if (!CheckTrack(track)) {
        return false;
    }
    // Frames convert to milliseconds at the mixer's rate, and the result is clamped into an int
    // for SDL2_mixer. A positive frame count too short for a whole millisecond still fades over 1
    // ms: 10 frames at 44,100 Hz give 0 ms, which is raised to 1.
    std::int64_t ms = fadeOutFrames > 0 ? TrackFramesToMS(track, fadeOutFrames) : 0;
    int fadeMs = static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max()));
    if (fadeOutFrames > 0 && fadeMs == 0) {
        fadeMs = 1;
    }
    if (OwnsMusic(track)) {
        // A fade runs only while the audio plays unpaused; paused or stopped audio is halted at
        // once.
        if (fadeMs > 0 && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0) {
            Mix_FadeOutMusic(fadeMs);
        } else {
            Mix_HaltMusic();
        }
        return true;
    }
    // A streamed track that does not hold the music stream also lands here, and only its idle
    // channel is halted.
    if (fadeMs > 0 && Mix_Playing(track->channel) != 0 && Mix_Paused(track->channel) == 0) {
        Mix_FadeOutChannel(track->channel, fadeMs);
    } else {
        Mix_HaltChannel(track->channel);
    }
    return true;
}

bool PauseTrack(Track* track) {
    if (!CheckTrack(track)) {
        return false;
    }
    // A streamed track without the music stream is left alone, since the stream then belongs to
    // another track; the call still returns true.
    if (OwnsMusic(track)) {
        Mix_PauseMusic();
    } else if (!IsMusic(track)) {
        Mix_Pause(track->channel);
    }
    return true;
}

bool ResumeTrack(Track* track) {
    if (!CheckTrack(track)) {
        return false;
    }
    // Same rule as PauseTrack: only the owner resumes the music stream.
    if (OwnsMusic(track)) {
        Mix_ResumeMusic();
    } else if (!IsMusic(track)) {
        Mix_Resume(track->channel);
    }
    return true;
}

bool TrackPlaying(Track* track) {
    if (track == nullptr) {
        return false;
    }
    // A streamed track that has lost the music stream reports neither playing nor paused.
    if (IsMusic(track)) {
        return OwnsMusic(track) && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }
    return Mix_Playing(track->channel) != 0 && Mix_Paused(track->channel) == 0;
}

bool TrackPaused(Track* track) {
    if (track == nullptr) {
        return false;
    }
    if (IsMusic(track)) {
        return OwnsMusic(track) && Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
    }
    return Mix_Playing(track->channel) != 0 && Mix_Paused(track->channel) != 0;
}

bool SetTrackGain(Track* track, float gain) {
    if (!CheckTrack(track)) {
        return false;
    }
    // For example, gain 2 is stored as 2 but plays at volume 128, and -1 is stored as 0.
    track->gain = gain > 0.0f ? gain : 0.0f;  // NaN and negative gains are silence
    // A streamed track without the stream just keeps the gain, and PlayTrack applies it when the
    // track next takes the stream.
    if (OwnsMusic(track)) {
        Mix_VolumeMusic(VolumeOf(track->gain));
    } else if (!IsMusic(track)) {
        Mix_Volume(track->channel, VolumeOf(track->gain));
    }
    return true;
}

float GetTrackGain(Track* track) {
    // A null track reads as silence.
    return track != nullptr ? track->gain : 0.0f;
}

std::int64_t TrackMSToFrames(Track* track, std::int64_t ms) {
    if (!CheckTrack(track)) {
        return -1;
    }
    // Only the mixer's rate decides the result, yet a track without audio is still refused.
    if (track->audio == nullptr) {
        SetError("Track has no audio");
        return -1;
    }
    // Everything plays at the mixer's rate once loaded.
    return Scale(ms, track->mixer->spec.freq, 1000);
}

std::int64_t TrackFramesToMS(Track* track, std::int64_t frames) {
    if (!CheckTrack(track)) {
        return -1;
    }
    if (track->audio == nullptr) {
        SetError("Track has no audio");
        return -1;
    }
    // The inverse of TrackMSToFrames: 22,050 frames at 44,100 Hz give 22,050 * 1000 / 44,100 = 500
    // ms, and the division truncates.
    return Scale(frames, 1000, track->mixer->spec.freq);
}

}  // namespace Velvane::Desktop::Platform::Sdl::Mix
