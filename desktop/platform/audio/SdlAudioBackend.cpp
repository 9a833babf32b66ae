/*
 * Opens one SDL_mixer mixer on the default playback device and serves the engine's audio interface
 * through it. Every Mix::Audio loaded is kept in loadedAudio_ and freed only at disposal, so a
 * Clip holds a plain pointer into that list. An effect plays on a voice from voices_, reusing a
 * stopped one before creating a new track; songs share a single music track, made by the first
 * PlaySong together with the play properties it keeps. Mute is applied as track gain on the effect
 * voices only, and each voice keeps its own volume, so unmuting brings that volume back.
 * DisposeCore releases everything in the reverse order of TryOpen: tracks, properties, audio,
 * mixer, then SDL_mixer and the audio sub-system.
 */
#include "desktop/platform/audio/SdlAudioBackend.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "desktop/platform/audio/WavFile.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlIoStream.h"
#include "desktop/platform/sdl/SdlMixer.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/util/TextCase.h"

namespace Velvane::Desktop::Platform::Audio {

namespace Mix = Sdl::Mix;
using Pelmora2D::InvalidDataException;
using Pelmora2D::InvalidOperationException;

namespace {

// Frees memory SDL handed out when the scope ends.
struct SdlMemory {
    std::uint8_t* data = nullptr;
    // Runs on every way out of the scope, throws included, so the WAV samples in LoadEffectNative
    // and the converted buffer in LoadConverted are handed back to SDL.
    ~SdlMemory() { Sdl::Free(data); }
};

}  // namespace

// Each failing step undoes only what succeeded before it, in reverse order. For example, a failed
// mixer device quits SDL_mixer and then the audio sub-system.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::TryOpen(std::string& reason) {
    if (!Sdl::InitSubSystem(Sdl::InitAudio)) {
        reason = "could not start SDL audio: " + Sdl::GetError();
        return nullptr;
    }
    if (!Mix::Init()) {
        reason = "could not start SDL_mixer: " + Sdl::GetError();
        Sdl::QuitSubSystem(Sdl::InitAudio);
        return nullptr;
    }
    // The mixer runs as 32-bit float stereo at MixerRate. Effects are only brought to MixerRate
    // here, and the mixer converts their sample format.
    Sdl::AudioSpec spec{Sdl::AudioFormat::F32LE, 2, MixerRate};
    Mix::Mixer* mixer = Mix::CreateMixerDevice(Sdl::AudioDeviceDefaultPlayback, &spec);
    if (mixer == nullptr) {
        reason = "could not open the default playback device: " + Sdl::GetError();
        Mix::Quit();
        Sdl::QuitSubSystem(Sdl::InitAudio);
        return nullptr;
    }
    // The constructor is private, so a backend only exists once all three steps above have
    // succeeded.
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(mixer));
}

SdlAudioBackend::~SdlAudioBackend() {
    Dispose();
}

void SdlAudioBackend::CheckDisposed() const {
    if (IsDisposed()) {
        throw Pelmora2D::ObjectDisposedException(
            "Cannot access a disposed object.\nObject name: 'SdlAudioBackend'.");
    }
}

// A status error, a missing path and a directory all become FileNotFoundException, so SDL is never
// asked to open a directory.
void SdlAudioBackend::CheckExists(const std::string& path) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        throw Pelmora2D::FileNotFoundException("Audio file not found: " + path);
    }
}

// Only effect voices are touched. The music track's gain stays as it is, so songs keep playing
// when sounds are muted.
void SdlAudioBackend::SetSoundsMuted(bool muted) {
    soundsMuted_ = muted;
    for (const Voice& voice : voices_) {
        SetVoiceGain(voice);
    }
}

void SdlAudioBackend::SetSuspended(bool suspended) {
    // Asking for the state already held, or asking after disposal, does nothing.
    if (suspended == suspended_ || IsDisposed()) {
        return;
    }
    auto device = static_cast<Sdl::AudioDeviceID>(
        Sdl::GetNumberProperty(Mix::GetMixerProperties(mixer_), Mix::PropMixerDevice, 0));
    // Zero is the fallback passed to GetNumberProperty, so it means the mixer reported no device.
    // suspended_ stays unchanged.
    if (device == 0) {
        return;
    }
    bool changed = suspended ? Sdl::PauseAudioDevice(device) : Sdl::ResumeAudioDevice(device);
    if (changed) {
        suspended_ = suspended;
    }
}

// Songs load with predecode off, so they are decoded while they play.
std::shared_ptr<Pelmora2D::Sound::ISong> SdlAudioBackend::Load(const std::string& path) {
    return std::make_shared<Clip>(LoadNative(path, false));
}

std::shared_ptr<Pelmora2D::Sound::ISoundEffect> SdlAudioBackend::LoadEffect(const std::string& path) {
    return std::make_shared<Clip>(LoadEffectNative(path));
}

Mix::Audio* SdlAudioBackend::LoadNative(const std::string& path, bool predecode) {
    CheckDisposed();
    CheckExists(path);
    // The stream is handed to LoadThroughMixer, which tells the mixer to close it.
    Sdl::IOStream* stream = Sdl::IOFromFile(path, "rb");
    if (stream == nullptr) {
        throw InvalidDataException("Could not open audio '" + path + "': " + Sdl::GetError());
    }
    return LoadThroughMixer(stream, predecode, path);
}

Mix::Audio* SdlAudioBackend::LoadEffectNative(const std::string& path) {
    CheckDisposed();
    CheckExists(path);
    Sdl::AudioSpec spec;
    SdlMemory samples;
    std::uint32_t length = 0;
    // The WAV is decoded here only to read its spec. The samples are used when the rate has to
    // change; otherwise SdlMemory frees them.
    if (!Sdl::LoadWAV(path, &spec, &samples.data, &length)) {
        throw InvalidDataException("Could not load audio '" + path + "': " + Sdl::GetError());
    }
    // For example, a 44,100 Hz file is reloaded as it is, while a 22,050 Hz file goes through
    // LoadConverted.
    if (spec.freq == MixerRate) {
        // Loaded again through the mixer, whatever its sample format: the mixer converts formats.
        return LoadNative(path, true);
    }
    return LoadConverted(path, spec, std::span<const std::uint8_t>(samples.data, length));
}

Mix::Audio* SdlAudioBackend::LoadConverted(const std::string& path, const Sdl::AudioSpec& spec,
                                           std::span<const std::uint8_t> samples) {
    // ConvertAudioSamples takes an int length, so a larger buffer could not be described to it.
    if (samples.size() > static_cast<std::size_t>(INT_MAX)) {
        throw InvalidDataException("Could not resample audio '" + path + "': the file is too large");
    }
    // The target keeps the channel count and uses 16-bit samples at MixerRate, the layout
    // Wrap16Bit writes into the header. One second of mono at 22,050 Hz becomes 44,100 frames of 2
    // bytes, that is 88,200 bytes.
    Sdl::AudioSpec target{Sdl::AudioFormat::S16LE, spec.channels, MixerRate};
    SdlMemory converted;
    int convertedLength = 0;
    if (!Sdl::ConvertAudioSamples(spec, samples.data(), static_cast<int>(samples.size()), target,
                                  &converted.data, &convertedLength)) {
        throw InvalidDataException("Could not resample audio '" + path + "': " + Sdl::GetError());
    }
    // The converted PCM gets a WAV header so the mixer can load it like a file. The vector lives
    // until this function returns.
    std::vector<std::uint8_t> file = WavFile::Wrap16Bit(
        spec.channels, MixerRate,
        std::span<const std::uint8_t>(converted.data, static_cast<std::size_t>(convertedLength)));
    // The predecoded audio no longer needs the file once the load returned.
    Sdl::IOStream* stream = Sdl::IOFromConstMem(file.data(), file.size());
    if (stream == nullptr) {
        throw InvalidDataException("Could not open audio '" + path + "': " + Sdl::GetError());
    }
    return LoadThroughMixer(stream, true, path);
}

Mix::Audio* SdlAudioBackend::LoadThroughMixer(Sdl::IOStream* stream, bool predecode,
                                              const std::string& path) {
    // A new property set is made for each load and destroyed straight after the load, whether it
    // succeeded or not.
    Sdl::PropertiesID props = Sdl::CreateProperties();
    Sdl::SetPointerProperty(props, Mix::PropAudioLoadIOStream, stream);
    Sdl::SetBooleanProperty(props, Mix::PropAudioLoadCloseIO, true);
    Sdl::SetBooleanProperty(props, Mix::PropAudioLoadPredecode, predecode);
    Sdl::SetPointerProperty(props, Mix::PropAudioLoadPreferredMixer, mixer_);
    // The match ignores case, so "Theme.FLAC" also gets the decoder named here.
    if (Pelmora2D::TextCase::EndsWithIgnoreCase(path, ".flac")) {
        Sdl::SetStringProperty(props, Mix::PropAudioDecoder, "DRFLAC");
    }
    Mix::Audio* audio = Mix::LoadAudioWithProperties(props);
    Sdl::DestroyProperties(props);
    if (audio == nullptr) {
        throw InvalidDataException("Could not load audio '" + path + "': " + Sdl::GetError());
    }
    // Every successful load is recorded here, and that record is the only thing that frees it.
    loadedAudio_.push_back(audio);
    return audio;
}

// A paused voice counts as busy, so an effect held by PauseTrack is never replaced. A new track
// starts at gain 1.0. The returned reference points into voices_, which push_back may move, so it
// must be used before the next call.
SdlAudioBackend::Voice& SdlAudioBackend::IdleVoice() {
    for (Voice& voice : voices_) {
        if (!Mix::TrackPlaying(voice.track) && !Mix::TrackPaused(voice.track)) {
            return voice;
        }
    }
    Mix::Track* track = Mix::CreateTrack(mixer_);
    if (track == nullptr) {
        throw InvalidOperationException("Could not create an audio track: " + Sdl::GetError());
    }
    voices_.push_back({track, 1.0f});
    return voices_.back();
}

void SdlAudioBackend::SetVoiceGain(const Voice& voice) {
    // Muting sets the track gain to 0 and leaves voice.gain as it is.
    Mix::SetTrackGain(voice.track, soundsMuted_ ? 0.0f : voice.gain);
}

namespace {

// A handle this backend did not make is an ArgumentException naming the parameter.
template <class Handle>
SdlAudioBackend::Clip& ClipOf(Handle& handle, const char* parameter) {
    auto* clip = dynamic_cast<SdlAudioBackend::Clip*>(&handle);
    if (clip == nullptr) {
        throw Pelmora2D::ArgumentException("The sound was not loaded by this audio back-end.", parameter);
    }
    return *clip;
}

}  // namespace

void SdlAudioBackend::PlaySound(Pelmora2D::Sound::ISoundEffect& effect, float volume) {
    CheckDisposed();
    Clip& clip = ClipOf(effect, "effect");
    Voice& voice = IdleVoice();
    // The volume is stored before SetVoiceGain applies it, so an effect started while muted still
    // plays silent.
    voice.gain = volume;
    Mix::SetTrackAudio(voice.track, clip.NativeAudio());
    SetVoiceGain(voice);
    Mix::PlayTrack(voice.track, 0);  // once, no loop properties
}

void SdlAudioBackend::PlaySong(Pelmora2D::Sound::ISong& song) {
    CheckDisposed();
    Clip& clip = ClipOf(song, "song");
    // The first request makes the music track and the property set that every later PlaySong
    // reuses.
    if (musicTrack_ == nullptr) {
        Mix::Track* track = Mix::CreateTrack(mixer_);
        if (track == nullptr) {
            throw InvalidOperationException("Could not create the music track: " + Sdl::GetError());
        }
        musicTrack_ = track;
        musicPlayProperties_ = Sdl::CreateProperties();
        Sdl::SetNumberProperty(musicPlayProperties_, Mix::PropPlayLoops, -1);
    }
    // Stopping first makes a repeated request for the playing clip start it over.
    Mix::StopTrack(musicTrack_, 0);
    Mix::SetTrackAudio(musicTrack_, clip.NativeAudio());
    Mix::PlayTrack(musicTrack_, musicPlayProperties_);
}

void SdlAudioBackend::FadeOutSong(float seconds) {
    if (musicTrack_ == nullptr) {
        return;
    }
    // Seconds are truncated to milliseconds and then to the track's frames. For example, 1.5 s
    // becomes 1500 ms. Without a music track there is nothing to fade.
    std::int64_t ms = Pelmora2D::Numbers::TruncateToInt64(static_cast<double>(seconds) * 1000.0);
    Mix::StopTrack(musicTrack_, Mix::TrackMSToFrames(musicTrack_, ms));
}

void SdlAudioBackend::PauseSong() {
    if (musicTrack_ != nullptr) {
        Mix::PauseTrack(musicTrack_);
    }
}

void SdlAudioBackend::ResumeSong() {
    if (musicTrack_ != nullptr) {
        Mix::ResumeTrack(musicTrack_);
    }
}

// Only effect voices stop; the song keeps playing. The stopped tracks stay in voices_ for reuse.
void SdlAudioBackend::StopAllSounds() {
    for (const Voice& voice : voices_) {
        Mix::StopTrack(voice.track, 0);
    }
}

// Tracks go before the audio they may hold, and audio before the mixer that loaded it. The handles
// are reset so no stale value is left behind.
void SdlAudioBackend::DisposeCore(bool /*disposing*/) {
    for (const Voice& voice : voices_) {
        Mix::DestroyTrack(voice.track);
    }
    voices_.clear();
    if (musicTrack_ != nullptr) {
        Mix::DestroyTrack(musicTrack_);
        musicTrack_ = nullptr;
    }
    if (musicPlayProperties_ != 0) {
        Sdl::DestroyProperties(musicPlayProperties_);
        musicPlayProperties_ = 0;
    }
    for (Mix::Audio* audio : loadedAudio_) {
        Mix::DestroyAudio(audio);
    }
    loadedAudio_.clear();
    Mix::DestroyMixer(mixer_);
    mixer_ = nullptr;
    Mix::Quit();
    Sdl::QuitSubSystem(Sdl::InitAudio);
}

}  // namespace Velvane::Desktop::Platform::Audio
