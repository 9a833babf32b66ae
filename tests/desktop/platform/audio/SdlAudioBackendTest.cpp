/*
 * Runs SdlAudioBackend on SDL's dummy audio driver and checks it through the Sdl mixer, track and
 * device queries rather than by ear. Each fixture test gets a freshly opened backend from SetUp
 * and writes the WAV and FLAC files it needs into a temporary folder with the TestAudioFiles
 * generators. Only one mixer can be open at a time, so every test depends on the previous
 * fixture's backend being destroyed before the next SetUp opens a new one. Checks on playback that
 * ends by itself poll through Eventually instead of trusting a single fixed sleep.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "desktop/platform/audio/SdlAudioBackend.h"
#include "desktop/platform/sdl/SdlAudio.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlMixer.h"
#include "engine/diagnostics/Log.h"
#include "engine/sound/NullAudioBackend.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/audio/TestAudioFiles.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Audio {
namespace {

namespace Files = Velvane::Testing::AudioFiles;
namespace Mix = Sdl::Mix;
using Files::WavSamples;
using Pelmora2D::FileNotFoundException;
using Pelmora2D::InvalidDataException;
using Pelmora2D::ObjectDisposedException;
using Velvane::Testing::ThrowsWithMessage;

// Polls the condition every 5 ms for up to 5 s and asks once more after the deadline, so a
// condition that became true during the last sleep still counts; false means it never held.
bool Eventually(const std::function<bool()>& condition) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// Reads the playback device id out of the mixer's property set; 0 is the fallback when the
// property is missing, which is why the opening test requires a non-zero value.
Sdl::AudioDeviceID DeviceOf(const SdlAudioBackend& backend) {
    return static_cast<Sdl::AudioDeviceID>(
        Sdl::GetNumberProperty(Mix::GetMixerProperties(backend.NativeMixer()), Mix::PropMixerDevice, 0));
}

// An open back-end on SDL's dummy audio driver and a folder of sound files.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    // Runs once before any test of the suite opens SDL; the overwrite flag 0 keeps a driver
    // already chosen in the environment and otherwise selects the dummy driver, so no sound
    // hardware is needed.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    // Failing here stops the test before its body runs and prints the reason TryOpen filled in.
    void SetUp() override {
        std::string reason;
        backend = SdlAudioBackend::TryOpen(reason);
        ASSERT_NE(backend, nullptr) << reason;
    }

    // Returns the full path, which the tests pass straight to Load and LoadEffect.
    std::string File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string path = folder.Path() + "/" + name;
        Files::Write(path, bytes);
        return path;
    }

    // A 16-bit mono effect of the given length at 44,100 Hz.
    std::string Effect(const std::string& name, int frames) {
        // Length in seconds is frames divided by 44,100: 44100 * 5 is five seconds and 441 is ten
        // milliseconds.
        return File(name, Files::Wav(WavSamples::S16, 1, 44100, frames));
    }

    Velvane::Testing::TempFolder folder;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, OpensOneMixerInFloatStereoAt44100) {
    Sdl::AudioSpec spec;
    ASSERT_TRUE(Mix::GetMixerFormat(backend->NativeMixer(), &spec));
    EXPECT_EQ(spec.format, Sdl::AudioFormat::F32LE);
    EXPECT_EQ(spec.channels, 2);
    EXPECT_EQ(spec.freq, 44100);
    EXPECT_NE(DeviceOf(*backend), 0u);
    EXPECT_NE(Sdl::WasInit(Sdl::InitAudio), 0u);
    EXPECT_EQ(backend->VoiceCount(), 0u);
    EXPECT_EQ(backend->MusicTrack(), nullptr);
}

// The fixture already holds the one allowed mixer, so this TryOpen must fail with SDL's reason,
// and the first backend must still play afterwards.
TEST_F(SdlAudioBackendTest, ASecondBackendCannotOpenAndLeavesTheFirstWorking) {
    std::string reason;
    EXPECT_EQ(SdlAudioBackend::TryOpen(reason), nullptr);
    EXPECT_EQ(reason, "could not open the default playback device: Only one mixer can be open at a time");
    auto effect = backend->LoadEffect(Effect("hum.wav", 44100 * 5));
    backend->PlaySound(*effect, 1);
    EXPECT_TRUE(Mix::TrackPlaying(backend->VoiceTrack(0)));
}

TEST(SdlAudioBackendOpenTest, WithoutAnAudioDriverTheReasonSaysWhy) {
    // getenv can return null, so the old value is copied before it is overwritten; an empty copy
    // is restored as the dummy driver, matching SetUpTestSuite.
    std::string previous = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string reason;
    auto backend = SdlAudioBackend::TryOpen(reason);
    // Restored before any check so that later tests still open on a working driver even if an
    // expectation below fails.
    setenv("SDL_AUDIODRIVER", previous.empty() ? "dummy" : previous.c_str(), 1);
    EXPECT_EQ(backend, nullptr);
    // rfind(prefix, 0) == 0 is a starts-with test; the next line also requires SDL's own error
    // text after the prefix.
    EXPECT_EQ(reason.rfind("could not start SDL audio: ", 0), 0u) << reason;
    EXPECT_GT(reason.size(), std::string("could not start SDL audio: ").size());
    EXPECT_EQ(Sdl::WasInit(Sdl::InitAudio), 0u);  // nothing left running
}

// A directory counts as not found, like a missing path, and neither case adds to the loaded count.
TEST_F(SdlAudioBackendTest, MissingFilesAreReportedBeforeSdlIsAsked) {
    std::string missing = folder.Path() + "/missing.wav";
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { backend->LoadEffect(missing); },
                                                         "Audio file not found: " + missing));
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { backend->Load(missing); },
                                                         "Audio file not found: " + missing));
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { backend->Load(folder.Path()); },
                                                         "Audio file not found: " + folder.Path()));
    EXPECT_EQ(backend->LoadedAudioCount(), 0u);
}

TEST_F(SdlAudioBackendTest, UnreadableFilesAreInvalidDataNamingThePath) {
    // Nine bytes of plain text with no RIFF header, so SDL cannot decode it.
    std::string junk = File("junk.wav", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    std::string prefix = "Could not load audio '" + junk + "': ";
    try {
        backend->LoadEffect(junk);
        FAIL() << "loaded junk";
    } catch (const InvalidDataException& e) {
        // Only the prefix is fixed; the text after it comes from SDL and is just required to be
        // present.
        EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), prefix.size());
    }
    EXPECT_THROW(backend->Load(junk), InvalidDataException);
    EXPECT_EQ(backend->LoadedAudioCount(), 0u);
}

TEST_F(SdlAudioBackendTest, EffectsAtOtherRatesAreConvertedToTheMixersRate) {
    struct Case {
        const char* name;
        WavSamples samples;
        int channels;
        int rate;
        int frames;
        std::int64_t expectedFrames;
        int tolerance;
    };
    // Each expected length is the same duration at 44,100 Hz: 2205 frames at 22,050 Hz and 4800 at
    // 48,000 Hz are both 0.1 s, so 4410 frames; the 4-frame tolerance covers resampler rounding at
    // the ends.
    const Case cases[] = {
        {"s16-mono-22050.wav", WavSamples::S16, 1, 22050, 2205, 4410, 4},
        {"s16-stereo-22050.wav", WavSamples::S16, 2, 22050, 2205, 4410, 4},
        {"s16-stereo-48000.wav", WavSamples::S16, 2, 48000, 4800, 4410, 4},
        // 44,100 Hz in any sample format is loaded as it is.
        {"u8-mono-44100.wav", WavSamples::U8, 1, 44100, 4410, 4410, 0},
        {"f32-stereo-44100.wav", WavSamples::F32, 2, 44100, 4410, 4410, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mix::Audio* audio =
            backend->LoadEffectNative(File(c.name, Files::Wav(c.samples, c.channels, c.rate, c.frames)));
        ASSERT_NE(audio, nullptr);
        // The duration is compared as a frame count at the mixer's rate, which is why the
        // converted cases all expect 4410.
        EXPECT_NEAR(static_cast<double>(Mix::GetAudioDuration(audio)), static_cast<double>(c.expectedFrames),
                    c.tolerance);
    }
    // Every case leaves one loaded audio behind, so the count equals the number of cases.
    EXPECT_EQ(backend->LoadedAudioCount(), std::size(cases));
}

TEST_F(SdlAudioBackendTest, VoicesAreReusedOnceTheirEffectEnded) {
    auto effect = backend->LoadEffect(Effect("tick.wav", 441));  // 10 ms
    // Held while the ten start: on a loaded machine the first tick could end before the last one starts
    // and give its voice to it.
    backend->SetSuspended(true);
    for (int i = 0; i < 10; ++i) {
        backend->PlaySound(*effect, 1);
    }
    ASSERT_EQ(backend->VoiceCount(), 10u);
    backend->SetSuspended(false);
    // Waits until all ten 10 ms ticks have ended and every voice is idle.
    ASSERT_TRUE(Eventually([&] {
        for (std::size_t i = 0; i < backend->VoiceCount(); ++i) {
            if (Mix::TrackPlaying(backend->VoiceTrack(i))) {
                return false;
            }
        }
        return true;
    }));
    // A free voice is reused rather than a new one added: the count stays at ten and the
    // five-second hum takes voice 0 while voice 1 stays idle.
    auto longer = backend->LoadEffect(Effect("hum.wav", 44100 * 5));
    backend->PlaySound(*longer, 1);
    EXPECT_EQ(backend->VoiceCount(), 10u);
    EXPECT_TRUE(Mix::TrackPlaying(backend->VoiceTrack(0)));
    EXPECT_FALSE(Mix::TrackPlaying(backend->VoiceTrack(1)));

    backend->StopAllSounds();
    EXPECT_FALSE(Mix::TrackPlaying(backend->VoiceTrack(0)));
}

// Muting forces each voice's gain to 0 but keeps the gain each sound was started with, so unmuting
// restores 0.5, 0.25 and 0.75; the music track keeps gain 1 throughout.
TEST_F(SdlAudioBackendTest, MutingSilencesEffectsAtOnceAndUnmutingRestoresTheirVolumes) {
    auto effect = backend->LoadEffect(Effect("hum.wav", 44100 * 5));
    auto song = backend->Load(Effect("song.wav", 44100 * 5));
    backend->PlaySong(*song);
    backend->PlaySound(*effect, 0.5f);
    backend->PlaySound(*effect, 0.25f);
    backend->SetSoundsMuted(true);
    EXPECT_EQ(Mix::GetTrackGain(backend->VoiceTrack(0)), 0.0f);
    EXPECT_EQ(Mix::GetTrackGain(backend->VoiceTrack(1)), 0.0f);
    backend->PlaySound(*effect, 0.75f);  // started while muted: silent too
    EXPECT_EQ(Mix::GetTrackGain(backend->VoiceTrack(2)), 0.0f);
    EXPECT_EQ(Mix::GetTrackGain(backend->MusicTrack()), 1.0f);

    backend->SetSoundsMuted(false);
    EXPECT_EQ(Mix::GetTrackGain(backend->VoiceTrack(0)), 0.5f);
    EXPECT_EQ(Mix::GetTrackGain(backend->VoiceTrack(1)), 0.25f);
    EXPECT_EQ(Mix::GetTrackGain(backend->VoiceTrack(2)), 0.75f);
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));
}

TEST_F(SdlAudioBackendTest, ASongLoopsPausesResumesAndFadesOut) {
    // None of these calls creates a music track when no song has played.
    backend->FadeOutSong(1);  // no song yet: nothing to do
    backend->PauseSong();
    backend->ResumeSong();
    EXPECT_EQ(backend->MusicTrack(), nullptr);

    auto song = backend->Load(File("song.flac", Files::Flac(2, 44100, 2205)));  // 50 ms
    backend->PlaySong(*song);
    ASSERT_NE(backend->MusicTrack(), nullptr);
    // 300 ms is six times the 50 ms song, so it can only still be playing if it loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));  // looping

    backend->PauseSong();
    EXPECT_TRUE(Mix::TrackPaused(backend->MusicTrack()));
    backend->ResumeSong();
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));
    backend->PlaySong(*song);  // the same song again starts over on the same track
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));

    backend->FadeOutSong(0.05f);
    // A 50 ms fade ends the track, polled because it ends on the audio thread.
    EXPECT_TRUE(Eventually([&] { return !Mix::TrackPlaying(backend->MusicTrack()); }));
    backend->PlaySong(*song);
    backend->FadeOutSong(std::numeric_limits<float>::quiet_NaN());  // no time: stops at once
    EXPECT_FALSE(Mix::TrackPlaying(backend->MusicTrack()));
    backend->PlaySong(*song);
    backend->FadeOutSong(std::numeric_limits<float>::infinity());  // saturates: a fade that never ends
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));
}

// The extension test ignores case: ".FLAC" sends even WAV data to the FLAC decoder, while ".ogg"
// leaves the choice to the data, which decodes as WAV.
TEST_F(SdlAudioBackendTest, FlacPathsInAnyCaseChooseTheFlacDecoder) {
    std::vector<std::uint8_t> wav = Files::Wav(WavSamples::S16, 1, 44100, 441);
    // WAV data under a FLAC name: the FLAC decoder is asked and rejects it.
    EXPECT_THROW(backend->Load(File("wav-inside.FLAC", wav)), InvalidDataException);
    // Any other name leaves the choice to the data.
    EXPECT_NO_THROW(backend->Load(File("wav-inside.ogg", wav)));
    auto song = backend->Load(File("real.FLAC", Files::Flac(1, 44100, 4410)));
    backend->PlaySong(*song);
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));
}

// Suspension pauses the whole device rather than each track, so a track still reports playing
// while held.
TEST_F(SdlAudioBackendTest, SuspendingHoldsTheWholeDeviceOnce) {
    Sdl::AudioDeviceID device = DeviceOf(*backend);
    auto effect = backend->LoadEffect(Effect("blip.wav", 2205));  // 50 ms
    backend->SetSuspended(true);
    EXPECT_TRUE(backend->Suspended());
    EXPECT_TRUE(Sdl::AudioDevicePaused(device));
    backend->PlaySound(*effect, 1);
    // Six times the blip's 50 ms; it has not advanced because the device is paused.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Mix::TrackPlaying(backend->VoiceTrack(0)));  // held where it was

    // Suspending again asks SDL nothing: a device resumed behind the back-end's back stays so.
    ASSERT_TRUE(Sdl::ResumeAudioDevice(device));
    backend->SetSuspended(true);
    EXPECT_FALSE(Sdl::AudioDevicePaused(device));
    // Paused again by hand so the device matches the backend's own record before the real resume
    // below.
    ASSERT_TRUE(Sdl::PauseAudioDevice(device));

    backend->SetSuspended(false);
    EXPECT_FALSE(backend->Suspended());
    EXPECT_FALSE(Sdl::AudioDevicePaused(device));
    // Once the device runs again the 50 ms blip finishes and its voice goes idle.
    EXPECT_TRUE(Eventually([&] { return !Mix::TrackPlaying(backend->VoiceTrack(0)); }));
}

TEST_F(SdlAudioBackendTest, AfterDisposalLoadsAndPlaysFailAndTheRestDoesNothing) {
    auto effect = backend->LoadEffect(Effect("pop.wav", 441));
    auto song = backend->Load(Effect("song.wav", 441));
    backend->PlaySong(*song);
    // The second call must do nothing; after the first, SDL audio is shut down and both counts are
    // cleared.
    backend->Dispose();
    backend->Dispose();  // once only
    EXPECT_EQ(Sdl::WasInit(Sdl::InitAudio), 0u);
    EXPECT_EQ(backend->LoadedAudioCount(), 0u);
    EXPECT_EQ(backend->VoiceCount(), 0u);

    const std::string disposed = "Cannot access a disposed object.\nObject name: 'SdlAudioBackend'.";
    std::string path = Effect("later.wav", 441);
    EXPECT_TRUE(ThrowsWithMessage<ObjectDisposedException>([&] { backend->Load(path); }, disposed));
    EXPECT_TRUE(ThrowsWithMessage<ObjectDisposedException>([&] { backend->LoadEffect(path); }, disposed));
    EXPECT_TRUE(
        ThrowsWithMessage<ObjectDisposedException>([&] { backend->PlaySound(*effect, 1); }, disposed));
    EXPECT_TRUE(ThrowsWithMessage<ObjectDisposedException>([&] { backend->PlaySong(*song); }, disposed));
    // Calls that only stop or change state are ignored after disposal instead of throwing, and
    // Suspended stays false.
    backend->FadeOutSong(1);
    backend->StopAllSounds();
    backend->SetSoundsMuted(true);
    backend->SetSuspended(true);
    EXPECT_FALSE(backend->Suspended());

    // A new back-end opens after this one is gone.
    std::string reason;
    // Succeeds because disposal closed the mixer that blocked a second backend.
    EXPECT_NE(SdlAudioBackend::TryOpen(reason), nullptr) << reason;
}

// A sound made by a different backend type is refused before a voice is taken, so the voice count
// stays at zero.
TEST_F(SdlAudioBackendTest, SoundsOfAnotherBackendAreRefused) {
    Pelmora2D::Sound::NullAudioBackend silent;
    auto foreign = silent.LoadEffect("x");
    EXPECT_THROW(backend->PlaySound(*foreign, 1), Pelmora2D::ArgumentException);
    EXPECT_EQ(backend->VoiceCount(), 0u);
}

// The facade over the real back-end: sounds by name from the music folder, and a missing one
// fails its caller after "AudioFailed" without harming the rest.
TEST_F(SdlAudioBackendTest, TheSoundFacadePlaysFilesByNameAndSurvivesAMissingOne) {
    using Pelmora2D::Sound::SoundManager;
    // The facade and the log factory are process-wide, so both are reset at the start and again at
    // the end to keep other tests unaffected.
    auto logs = std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
    Pelmora2D::Diagnostics::Log::SetFactory(logs);
    SoundManager::ResetToDefaults();
    SoundManager::SetBackend(backend.get());
    SoundManager::SetMusicFolder(folder.Path());
    // Files are named with their extensions; the facade is asked for bare names, and the log
    // message below shows "nothere" resolved to nothere.wav in the music folder.
    Effect("click.wav", 44100 * 5);
    File("theme.flac", Files::Flac(2, 44100, 44100));  // long enough to still play when checked

    SoundManager::PlaySound("click", 1);
    SoundManager::PlayMusic("theme");
    EXPECT_TRUE(Mix::TrackPlaying(backend->VoiceTrack(0)));
    EXPECT_TRUE(Mix::TrackPlaying(backend->MusicTrack()));
    EXPECT_THROW(SoundManager::PlaySound("nothere", 1), FileNotFoundException);
    SoundManager::PlaySound("click", 1);

    auto entries = logs->Entries();
    // Only the third entry is checked; the first two come from the successful plays.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].EventName, "AudioFailed");
    EXPECT_EQ(entries[2].Message, "Could not load audio " + folder.Path() + "/nothere.wav");

    // Destroying the backend makes the facade fall back to a NullAudioBackend instead of keeping a
    // dangling pointer.
    backend.reset();  // the facade lets go of a back-end that goes away
    EXPECT_NE(dynamic_cast<Pelmora2D::Sound::NullAudioBackend*>(&SoundManager::Backend()), nullptr);
    SoundManager::ResetToDefaults();
    Pelmora2D::Diagnostics::Log::SetFactory(nullptr);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Audio
