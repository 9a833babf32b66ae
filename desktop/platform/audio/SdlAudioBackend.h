#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "desktop/platform/sdl/SdlAudio.h"
#include "desktop/platform/sdl/SdlProperties.h"
#include "engine/sound/IAudioBackend.h"
#include "engine/sound/ISong.h"
#include "engine/sound/ISoundEffect.h"

namespace Velvane::Desktop::Platform::Sdl::Mix {
struct Mixer;
struct Audio;
struct Track;
}  // namespace Velvane::Desktop::Platform::Sdl::Mix

namespace Velvane::Desktop::Platform::Audio {

// The desktop's audio back-end: one mixer on the default playback device (32-bit float stereo at
// 44,100 Hz). Effects are decoded whole at load (converted to the mixer's rate when needed) and
// play on reusable tracks, any number at once; songs stream while they play, one at a time, looping
// on a track of their own. The runner suspends the whole device while the window is inactive.
// Main thread only.
class SdlAudioBackend final : public Pelmora2D::Sound::IAudioBackend {
public:
    // A loaded sound: songs and effects alike, only loaded differently.
    class Clip final : public Pelmora2D::Sound::ISong, public Pelmora2D::Sound::ISoundEffect {
    public:
        explicit Clip(Sdl::Mix::Audio* audio) noexcept : audio_(audio) {}
        Sdl::Mix::Audio* NativeAudio() const noexcept { return audio_; }

    private:
        Sdl::Mix::Audio* audio_;  // owned by the back-end, released at its disposal
    };

    // The rate every effect is converted to before loading.
    static constexpr int MixerRate = 44100;

    // Opens audio; on failure returns null with a one-line reason for the log, and stops again what
    // it started.
    static std::unique_ptr<SdlAudioBackend> TryOpen(std::string& reason);

    ~SdlAudioBackend() override;

    void SetSoundsMuted(bool muted) override;
    bool SoundsMuted() const noexcept { return soundsMuted_; }
    // Pauses (true) or resumes (false) the whole playback device; songs and effects hold where
    // they are. A change SDL refuses is not stored, so the next change tries again.
    void SetSuspended(bool suspended);
    bool Suspended() const noexcept { return suspended_; }

    std::shared_ptr<Pelmora2D::Sound::ISong> Load(const std::string& path) override;
    std::shared_ptr<Pelmora2D::Sound::ISoundEffect> LoadEffect(const std::string& path) override;
    void PlaySound(Pelmora2D::Sound::ISoundEffect& effect, float volume) override;
    void PlaySong(Pelmora2D::Sound::ISong& song) override;
    void FadeOutSong(float seconds) override;
    void PauseSong() override;
    void ResumeSong() override;
    void StopAllSounds() override;

    // The native pieces, for tests and diagnostics.
    Sdl::Mix::Mixer* NativeMixer() const noexcept { return mixer_; }
    std::size_t VoiceCount() const noexcept { return voices_.size(); }
    Sdl::Mix::Track* VoiceTrack(std::size_t index) const { return voices_.at(index).track; }
    Sdl::Mix::Track* MusicTrack() const noexcept { return musicTrack_; }
    std::size_t LoadedAudioCount() const noexcept { return loadedAudio_.size(); }

    // The native audio of a file: streamed (songs) or decoded whole (predecode).
    Sdl::Mix::Audio* LoadNative(const std::string& path, bool predecode);
    // The native audio of an effect WAV, at the mixer's rate.
    Sdl::Mix::Audio* LoadEffectNative(const std::string& path);

protected:
    void DisposeCore(bool disposing) override;

private:
    struct Voice {
        Sdl::Mix::Track* track = nullptr;
        float gain = 1.0f;  // of the effect last started on it
    };

    explicit SdlAudioBackend(Sdl::Mix::Mixer* mixer) noexcept : mixer_(mixer) {}

    void CheckDisposed() const;
    static void CheckExists(const std::string& path);
    Sdl::Mix::Audio* LoadConverted(const std::string& path, const Sdl::AudioSpec& spec,
                                   std::span<const std::uint8_t> samples);
    Sdl::Mix::Audio* LoadThroughMixer(Sdl::IOStream* stream, bool predecode, const std::string& path);
    Voice& IdleVoice();
    void SetVoiceGain(const Voice& voice);

    std::vector<Sdl::Mix::Audio*> loadedAudio_;
    std::vector<Voice> voices_;
    Sdl::Mix::Mixer* mixer_;
    Sdl::Mix::Track* musicTrack_ = nullptr;
    Sdl::PropertiesID musicPlayProperties_ = 0;
    bool soundsMuted_ = false;
    bool suspended_ = false;
};

}  // namespace Velvane::Desktop::Platform::Audio
