#pragma once

#include <cstdint>

#include "desktop/platform/sdl/SdlAudio.h"
#include "desktop/platform/sdl/SdlProperties.h"

// The mixer: SDL3_mixer's calls over SDL2_mixer. One mixer plays on one audio device; audio is
// loaded whole ("predecoded") or streamed while it plays; tracks play audio with a loop count,
// pause, resume, stop with a fade-out and have a gain.
//
// Over SDL2_mixer a track of predecoded audio is one mixer channel, and streamed audio plays
// through SDL2_mixer's one music stream: only one track at a time plays streamed audio (starting
// another stops the first). Only one mixer exists at a time. Main thread.
namespace Velvane::Desktop::Platform::Sdl::Mix {

struct Mixer;
struct Audio;
struct Track;

// Property names, as SDL3_mixer spells them.
inline constexpr const char* PropAudioLoadIOStream = "SDL_mixer.audio.load.iostream";               // pointer
inline constexpr const char* PropAudioLoadCloseIO = "SDL_mixer.audio.load.closeio";                 // boolean
inline constexpr const char* PropAudioLoadPredecode = "SDL_mixer.audio.load.predecode";             // boolean
inline constexpr const char* PropAudioLoadPreferredMixer = "SDL_mixer.audio.load.preferred_mixer";  // pointer
inline constexpr const char* PropAudioDecoder = "SDL_mixer.audio.decoder";                          // string
inline constexpr const char* PropPlayLoops = "SDL_mixer.play.loops";                                // number
inline constexpr const char* PropMixerDevice = "SDL_mixer.mixer.device";                            // number

// Starts and stops the library; counted.
bool Init();
void Quit();

// A mixer on the default playback device (AudioDeviceDefaultPlayback; no other device can be
// chosen here) in the given format (null: 32-bit float stereo at 44,100 Hz). The device plays at
// once. Null on failure, also while another mixer exists.
Mixer* CreateMixerDevice(AudioDeviceID device, const AudioSpec* spec);
// Stops and destroys the mixer's tracks, then closes its device. Audio stays loaded.
void DestroyMixer(Mixer* mixer);
// The mixer's facts: PropMixerDevice, the SDL audio device it plays on (0 when unknown).
PropertiesID GetMixerProperties(Mixer* mixer);
bool GetMixerFormat(Mixer* mixer, AudioSpec* spec);

// Loads audio from a stream for the mixer named by PropAudioLoadPreferredMixer: whole when
// PropAudioLoadPredecode is set, else streamed while playing (the stream then stays in use until
// the audio is destroyed). PropAudioDecoder may name the decoder ("DRFLAC", "FLAC", "WAV",
// "VORBIS", "MP3", "OPUS"); without it the data decides. With PropAudioLoadCloseIO the stream is
// closed, also on failure.
Audio* LoadAudioWithProperties(PropertiesID props);
Audio* LoadAudio_IO(Mixer* mixer, IOStream* stream, bool predecode, bool closeio);
// Tracks that still hold the audio lose it (they stop).
void DestroyAudio(Audio* audio);
// The audio's length in frames at the mixer's rate; -1 when unknown (streamed audio).
std::int64_t GetAudioDuration(Audio* audio);

Track* CreateTrack(Mixer* mixer);
void DestroyTrack(Track* track);
// The audio the track plays next; a playing track stops first. Null takes the audio away.
bool SetTrackAudio(Track* track, Audio* audio);
// Plays the track's audio from its start; PropPlayLoops in props (0 if none) is how many times it
// repeats after the first play, -1 forever.
bool PlayTrack(Track* track, PropertiesID props);
// Stops the track, fading out over fadeOutFrames frames when that is above 0 and the track plays.
bool StopTrack(Track* track, std::int64_t fadeOutFrames);
bool PauseTrack(Track* track);
bool ResumeTrack(Track* track);
// Playing: started, not finished and not paused. Paused: started and paused.
bool TrackPlaying(Track* track);
bool TrackPaused(Track* track);
// 1 is the audio's own loudness; 0 silence. SDL2_mixer cannot amplify: gains above 1 play as 1.
bool SetTrackGain(Track* track, float gain);
float GetTrackGain(Track* track);
// Milliseconds to frames of the track's audio and back; -1 when the track has no audio.
std::int64_t TrackMSToFrames(Track* track, std::int64_t ms);
std::int64_t TrackFramesToMS(Track* track, std::int64_t frames);

}  // namespace Velvane::Desktop::Platform::Sdl::Mix
