/*
 * Tests the adapter's sample conversion, WAV loading and mixer on SDL's dummy audio driver. The
 * free functions are checked directly. The fixture starts the audio subsystem and the mixer
 * library and opens one float stereo mixer at 44,100 Hz. Teardown destroys every loaded audio
 * before the mixer, then quits the library and the subsystem. Load passes test bytes to the mixer
 * as a memory stream through a properties set. It keeps each copy in files, because streamed audio
 * reads the bytes while it plays. Eventually polls state that the audio thread changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/platform/sdl/SdlAudio.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlIoStream.h"
#include "desktop/platform/sdl/SdlMixer.h"
#include "tests/desktop/platform/audio/TestAudioFiles.h"

namespace Velvane::Desktop::Platform::Sdl {
namespace {

namespace Files = Velvane::Testing::AudioFiles;
using Files::WavSamples;

// Waits up to five seconds for a condition of the audio thread's making.
bool Eventually(const std::function<bool()>& condition) {
    // Checks every 5 ms and tries once more after the deadline, so a condition that turns true
    // during the last sleep still passes.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

TEST(SdlAudioTest, ConvertsWholeFramesToAnotherRateFormatAndChannelCount) {
    // 100 frames of 16-bit mono at 22,050 Hz.
    std::vector<std::uint8_t> samples(200, 0);
    // Mono 16-bit is 2 bytes per frame, so 200 bytes are 100 frames.
    AudioSpec from{AudioFormat::S16LE, 1, 22050};
    AudioSpec to{AudioFormat::S16LE, 1, 44100};
    std::uint8_t* out = nullptr;
    int outLength = 0;
    ASSERT_TRUE(ConvertAudioSamples(from, samples.data(), 200, to, &out, &outLength)) << GetError();
    // Doubling the rate gives about 200 frames, about 400 bytes. The resampler may add or drop a
    // few frames, hence the tolerance of 4.
    EXPECT_NEAR(outLength / 2, 200, 4);  // twice the frames
    Free(out);

    AudioSpec stereoFloat{AudioFormat::F32LE, 2, 22050};
    ASSERT_TRUE(ConvertAudioSamples(from, samples.data(), 200, stereoFloat, &out, &outLength)) << GetError();
    // The rate is unchanged: 100 frames × 2 channels × 4 bytes = 800 bytes.
    EXPECT_EQ(outLength, 100 * 8);
    Free(out);

    EXPECT_FALSE(ConvertAudioSamples(from, samples.data(), 199, to, &out, &outLength));  // half a frame
    EXPECT_EQ(GetError(), "Parameter 'src_len' is invalid");
    // Zero channels make the source spec invalid. out must come back null even though it still
    // held the buffer freed above.
    EXPECT_FALSE(
        ConvertAudioSamples({AudioFormat::S16LE, 0, 22050}, samples.data(), 200, to, &out, &outLength));
    EXPECT_EQ(GetError(), "Parameter 'src_spec' is invalid");
    EXPECT_EQ(out, nullptr);
}

TEST(SdlAudioTest, ReadsWavFilesWhole) {
    // 300 frames of 16-bit stereo at 4 bytes each, so 1,200 bytes are expected.
    std::vector<std::uint8_t> wav = Files::Wav(WavSamples::S16, 2, 22050, 300);
    IOStream* stream = IOFromConstMem(wav.data(), wav.size());
    ASSERT_NE(stream, nullptr);
    AudioSpec spec;
    std::uint8_t* samples = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(LoadWAV_IO(stream, true, &spec, &samples, &length)) << GetError();
    EXPECT_EQ(spec.format, AudioFormat::S16LE);
    EXPECT_EQ(spec.channels, 2);
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(length, 300u * 4u);
    Free(samples);

    // The RIFF and WAVE words alone, without valid chunks, must fail with some error text.
    const char garbage[] = "RIFF....WAVEnothing";
    EXPECT_FALSE(LoadWAV_IO(IOFromConstMem(garbage, sizeof garbage), true, &spec, &samples, &length));
    EXPECT_NE(GetError(), "");
    // A path that does not exist fails as well.
    EXPECT_FALSE(LoadWAV("/no/such/file.wav", &spec, &samples, &length));
}

// One mixer on SDL's dummy audio driver.
class SdlMixerTest : public ::testing::Test {
protected:
    // Overwrite flag 0 keeps any driver already set in the environment. Otherwise the dummy driver
    // lets the suite run without sound hardware.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        ASSERT_TRUE(InitSubSystem(InitAudio)) << GetError();
        ASSERT_TRUE(Mix::Init());
        AudioSpec spec{AudioFormat::F32LE, 2, 44100};
        mixer = Mix::CreateMixerDevice(AudioDeviceDefaultPlayback, &spec);
        ASSERT_NE(mixer, nullptr) << GetError();
    }
    void TearDown() override {
        for (Mix::Audio* audio : audios) {
            Mix::DestroyAudio(audio);
        }
        Mix::DestroyMixer(mixer);
        Mix::Quit();
        QuitSubSystem(InitAudio);
    }

    // Only audio that loaded is recorded, for TearDown to destroy. A failed load returns null and
    // leaves the error text.
    Mix::Audio* Load(const std::vector<std::uint8_t>& bytes, bool predecode, const char* decoder = nullptr) {
        // The copy in files backs the memory stream. Growing the outer vector moves the inner
        // vectors, but their heap buffers stay put, so earlier streams keep valid pointers.
        files.push_back(bytes);
        PropertiesID props = CreateProperties();
        SetPointerProperty(props, Mix::PropAudioLoadIOStream,
                           IOFromConstMem(files.back().data(), files.back().size()));
        SetBooleanProperty(props, Mix::PropAudioLoadCloseIO, true);
        SetBooleanProperty(props, Mix::PropAudioLoadPredecode, predecode);
        SetPointerProperty(props, Mix::PropAudioLoadPreferredMixer, mixer);
        if (decoder != nullptr) {
            SetStringProperty(props, Mix::PropAudioDecoder, decoder);
        }
        Mix::Audio* audio = Mix::LoadAudioWithProperties(props);
        // The properties are needed only for the load call and are destroyed right after it.
        DestroyProperties(props);
        if (audio != nullptr) {
            audios.push_back(audio);
        }
        return audio;
    }

    Mix::Mixer* mixer = nullptr;
    std::vector<Mix::Audio*> audios;
    std::vector<std::vector<std::uint8_t>> files;  // streamed audio reads them while it plays
};

TEST_F(SdlMixerTest, OneMixerPlaysOnItsOwnDeviceInTheAskedFormat) {
    AudioSpec spec;
    ASSERT_TRUE(Mix::GetMixerFormat(mixer, &spec));
    EXPECT_EQ(spec.format, AudioFormat::F32LE);
    EXPECT_EQ(spec.channels, 2);
    EXPECT_EQ(spec.freq, 44100);
    // The mixer exposes its device id as a number property. 0 would mean no device.
    auto device = static_cast<AudioDeviceID>(
        GetNumberProperty(Mix::GetMixerProperties(mixer), Mix::PropMixerDevice, 0));
    ASSERT_NE(device, 0u);
    EXPECT_FALSE(AudioDevicePaused(device));
    EXPECT_EQ(GetCurrentAudioDriver(), "dummy");

    // A second mixer is refused while this one is open.
    EXPECT_EQ(Mix::CreateMixerDevice(AudioDeviceDefaultPlayback, &spec), nullptr);
    EXPECT_EQ(GetError(), "Only one mixer can be open at a time");

    ASSERT_TRUE(PauseAudioDevice(device));
    EXPECT_TRUE(AudioDevicePaused(device));
    ASSERT_TRUE(ResumeAudioDevice(device));
    EXPECT_FALSE(AudioDevicePaused(device));
    // Device 0 and 0xFFFF are not open here, so pausing them fails.
    EXPECT_FALSE(PauseAudioDevice(0));
    EXPECT_FALSE(PauseAudioDevice(0xFFFF));
}

TEST_F(SdlMixerTest, PredecodedAudioOfAnyWavFormatHasItsLengthAtTheMixersRate) {
    struct Case {
        WavSamples samples;
        int channels;
    };
    // Each WAV has 4,410 frames at the mixer's own 44,100 Hz, so the duration must stay 4,410 for
    // 8-bit, 16-bit and float samples.
    const Case cases[] = {{WavSamples::U8, 1}, {WavSamples::S16, 2}, {WavSamples::F32, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.samples));
        Mix::Audio* audio = Load(Files::Wav(c.samples, c.channels, 44100, 4410), true);
        ASSERT_NE(audio, nullptr) << GetError();
        EXPECT_EQ(Mix::GetAudioDuration(audio), 4410);
    }
}

TEST_F(SdlMixerTest, FlacDecodesStreamedAndWhole) {
    std::vector<std::uint8_t> flac = Files::Flac(2, 44100, 10000);
    Mix::Audio* whole = Load(flac, true);
    ASSERT_NE(whole, nullptr) << GetError();
    EXPECT_EQ(Mix::GetAudioDuration(whole), 10000);

    // 10,000 frames last about 0.23 s.
    Mix::Audio* streamed = Load(flac, false, "DRFLAC");
    ASSERT_NE(streamed, nullptr) << GetError();
    // Streamed audio has no known length and reports -1.
    EXPECT_EQ(Mix::GetAudioDuration(streamed), -1);
    Mix::Track* track = Mix::CreateTrack(mixer);
    ASSERT_TRUE(Mix::SetTrackAudio(track, streamed));
    ASSERT_TRUE(Mix::PlayTrack(track, 0)) << GetError();
    EXPECT_TRUE(Eventually([&] { return !Mix::TrackPlaying(track); }));  // played to its end
    // A five-second clip is still playing right after PlayTrack. This shows a track that ran to
    // its end can start again with new audio.
    Mix::Audio* longer = Load(Files::Flac(2, 44100, 44100 * 5), false, "DRFLAC");
    ASSERT_TRUE(Mix::SetTrackAudio(track, longer));
    ASSERT_TRUE(Mix::PlayTrack(track, 0)) << GetError();
    EXPECT_TRUE(Mix::TrackPlaying(track));
    Mix::DestroyTrack(track);
}

TEST_F(SdlMixerTest, TheDecoderNamedDecidesAndAnUnknownOneFails) {
    std::vector<std::uint8_t> wav = Files::Wav(WavSamples::S16, 1, 44100, 1000);
    EXPECT_NE(Load(wav, false), nullptr) << GetError();  // the data decides
    EXPECT_NE(Load(wav, false, "wav"), nullptr) << GetError();
    EXPECT_EQ(Load(wav, false, "DRFLAC"), nullptr);  // WAV data is no FLAC
    EXPECT_EQ(Load(wav, false, "NOSUCH"), nullptr);
    // An unknown name fails with this message instead of falling back to detecting the format.
    EXPECT_EQ(GetError(), "No decoder named 'NOSUCH'");
    const char garbage[] = "not audio at all";
    // sizeof includes the trailing NUL. Garbage fails even when predecoded, and only non-empty
    // error text is required.
    EXPECT_EQ(Load(std::vector<std::uint8_t>(garbage, garbage + sizeof garbage), true), nullptr);
    EXPECT_NE(GetError(), "");
}

TEST_F(SdlMixerTest, TracksPlayPauseResumeAndStop) {
    Mix::Audio* longClip = Load(Files::Wav(WavSamples::S16, 2, 44100, 44100 * 10), true);
    ASSERT_NE(longClip, nullptr) << GetError();
    Mix::Track* track = Mix::CreateTrack(mixer);
    ASSERT_NE(track, nullptr);
    // With no audio, playing fails, and there is no rate to convert milliseconds, so -1 is
    // returned.
    EXPECT_FALSE(Mix::PlayTrack(track, 0));
    EXPECT_EQ(GetError(), "Track has no audio");
    EXPECT_EQ(Mix::TrackMSToFrames(track, 1000), -1);

    ASSERT_TRUE(Mix::SetTrackAudio(track, longClip));
    // At 44,100 Hz, 1000 ms is 44,100 frames, and 22,050 frames is 500 ms.
    EXPECT_EQ(Mix::TrackMSToFrames(track, 1000), 44100);
    EXPECT_EQ(Mix::TrackFramesToMS(track, 22050), 500);
    // A huge millisecond count saturates at the int64 maximum instead of overflowing.
    EXPECT_EQ(Mix::TrackMSToFrames(track, std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(Mix::TrackPlaying(track));
    ASSERT_TRUE(Mix::PlayTrack(track, 0));
    EXPECT_TRUE(Mix::TrackPlaying(track));
    EXPECT_FALSE(Mix::TrackPaused(track));
    ASSERT_TRUE(Mix::PauseTrack(track));
    EXPECT_FALSE(Mix::TrackPlaying(track));
    EXPECT_TRUE(Mix::TrackPaused(track));
    ASSERT_TRUE(Mix::ResumeTrack(track));
    EXPECT_TRUE(Mix::TrackPlaying(track));
    ASSERT_TRUE(Mix::PauseTrack(track));
    ASSERT_TRUE(Mix::PlayTrack(track, 0));  // starting again unpauses
    EXPECT_TRUE(Mix::TrackPlaying(track));
    // A zero-frame fade stops at once and also clears the paused state.
    ASSERT_TRUE(Mix::StopTrack(track, 0));
    EXPECT_FALSE(Mix::TrackPlaying(track));
    EXPECT_FALSE(Mix::TrackPaused(track));

    // A fade of 50 ms ends the ten-second clip soon.
    ASSERT_TRUE(Mix::PlayTrack(track, 0));
    // 50 ms at 44,100 Hz is a fade of 2,205 frames.
    ASSERT_TRUE(Mix::StopTrack(track, Mix::TrackMSToFrames(track, 50)));
    EXPECT_TRUE(Eventually([&] { return !Mix::TrackPlaying(track); }));

    ASSERT_TRUE(Mix::SetTrackGain(track, 0.5f));
    EXPECT_EQ(Mix::GetTrackGain(track), 0.5f);
    // A NaN gain is stored as 0.
    ASSERT_TRUE(Mix::SetTrackGain(track, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Mix::GetTrackGain(track), 0.0f);
    Mix::DestroyTrack(track);
}

TEST_F(SdlMixerTest, LoopsRepeatAndOneStreamedTrackPlaysAtATime) {
    // 2,205 frames: 50 ms.
    Mix::Audio* shortClip = Load(Files::Wav(WavSamples::S16, 1, 44100, 2205), true);
    Mix::Audio* song = Load(Files::Wav(WavSamples::S16, 1, 44100, 2205), false);
    Mix::Audio* otherSong = Load(Files::Flac(1, 44100, 2205), false);
    ASSERT_TRUE(shortClip && song && otherSong) << GetError();
    PropertiesID forever = CreateProperties();
    // -1 loops repeats without end.
    SetNumberProperty(forever, Mix::PropPlayLoops, -1);

    Mix::Track* effect = Mix::CreateTrack(mixer);
    Mix::Track* music = Mix::CreateTrack(mixer);
    Mix::Track* otherMusic = Mix::CreateTrack(mixer);
    Mix::SetTrackAudio(effect, shortClip);
    Mix::SetTrackAudio(music, song);
    Mix::SetTrackAudio(otherMusic, otherSong);
    ASSERT_TRUE(Mix::PlayTrack(effect, forever));
    ASSERT_TRUE(Mix::PlayTrack(music, forever)) << GetError();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // six times their length
    EXPECT_TRUE(Mix::TrackPlaying(effect));
    EXPECT_TRUE(Mix::TrackPlaying(music));

    // Starting a second streamed track stops the first one, while the predecoded effect keeps
    // playing.
    ASSERT_TRUE(Mix::PlayTrack(otherMusic, forever)) << GetError();
    EXPECT_TRUE(Mix::TrackPlaying(otherMusic));
    EXPECT_FALSE(Mix::TrackPlaying(music));  // the stream changed hands
    EXPECT_TRUE(Mix::TrackPlaying(effect));

    ASSERT_TRUE(Mix::PauseTrack(otherMusic));
    EXPECT_TRUE(Mix::TrackPaused(otherMusic));
    ASSERT_TRUE(Mix::ResumeTrack(otherMusic));
    // The 30 ms fade is 1,323 frames at 44,100 Hz.
    ASSERT_TRUE(Mix::StopTrack(otherMusic, Mix::TrackMSToFrames(otherMusic, 30)));
    EXPECT_TRUE(Eventually([&] { return !Mix::TrackPlaying(otherMusic); }));

    // Destroying audio that a track plays stops that track.
    Mix::DestroyAudio(shortClip);
    // Removed from audios so that TearDown does not destroy it a second time.
    std::erase(audios, shortClip);
    EXPECT_FALSE(Mix::TrackPlaying(effect));
    // The track has lost its audio, so it cannot start again.
    EXPECT_FALSE(Mix::PlayTrack(effect, 0));
    DestroyProperties(forever);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Sdl
