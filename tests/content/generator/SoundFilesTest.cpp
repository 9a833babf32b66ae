/*
 * Checks the generated sound files by decoding them with the desktop SDL audio back-end, opened
 * once for the suite on SDL's dummy driver. Generated files are written to a temporary folder and
 * shipped ones read from the content folder, and both are measured through DecodedFrames against
 * what was synthesised. A long 24-bit FLAC checks that long streams decode whole. The
 * AudioEncoders tests use the encoders alone: FLAC argument checks and the byte layout of a WAV
 * header and of 8-bit samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/platform/audio/SdlAudioBackend.h"
#include "desktop/platform/sdl/SdlMixer.h"
#include "tests/content/GameContentFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/content/sound/AudioEncoders.h"
#include "tools/content/sound/SoundFiles.h"
#include "tools/content/sound/SoundSynth.h"

namespace Velvane::Tools::SampleContent {
namespace {

using Desktop::Platform::Audio::SdlAudioBackend;
namespace Mix = Desktop::Platform::Sdl::Mix;

// The host's own audio back-end on SDL's dummy driver: what the game will load the sounds with.
class SoundFilesTest : public ::testing::Test {
protected:
    // One back-end for the suite: opening the mixer is the slow part.
    static void SetUpTestSuite() {
        // The final 0 leaves an SDL_AUDIODRIVER already set in the environment untouched;
        // otherwise the dummy driver opens without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // TryOpen writes its reason to openFailure; the released pointer belongs to the suite and
        // is deleted in TearDownTestSuite.
        backend = SdlAudioBackend::TryOpen(openFailure).release();
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }

    // A failed open fails each test up front with the reason rather than dereferencing the null
    // back-end.
    void SetUp() override { ASSERT_NE(backend, nullptr) << openFailure; }

    // Frames of the decoded file at the mixer's rate.
    static std::int64_t DecodedFrames(const std::string& path) {
        // WAV files go through the effect loader and the others through LoadNative with true as
        // its second argument; both are measured by the mixer's duration query.
        Mix::Audio* audio =
            path.ends_with(".wav") ? backend->LoadEffectNative(path) : backend->LoadNative(path, true);
        return Mix::GetAudioDuration(audio);
    }

    static inline SdlAudioBackend* backend = nullptr;
    static inline std::string openFailure;
    Velvane::Testing::TempFolder folder;
};

// Every sample format the files take turns through decodes to as many seconds as was synthesised.
TEST_F(SoundFilesTest, EveryFormatDecodesInTheHostsMixer) {
    const std::string_view effects[] = {"alpha", "beta", "gamma", "delta"};
    const std::string_view songs[] = {"one", "two", "three", "four"};
    for (const GeneratedFile& file : MakeSoundFiles(effects, songs)) {
        SCOPED_TRACE(file.Path);
        WriteGeneratedFile(folder.Path(), file);
        const std::string name = std::filesystem::path(file.Path).stem().string();
        // The FLAC files are songs; every other file is an effect and is synthesised as one.
        const bool song = file.Path.ends_with(".flac");
        // The seconds the synthesiser made, whatever rate the file was written at.
        PcmBuffer reference = song ? SynthesizeSong(name, 44100, 1) : SynthesizeEffect(name, 44100, 1);
        const double expected = reference.FrameCount();
        const double decoded = static_cast<double>(DecodedFrames(folder.Path() + "/" + file.Path));
        // The tolerance is 1% plus 4 frames; e.g. 44100 reference frames allow 441 + 4 = 445
        // either way.
        EXPECT_NEAR(decoded, expected, expected * 0.01 + 4);
    }
}

TEST_F(SoundFilesTest, TheContentHoldsEveryNamedSound) {
    // Effects need only decode to some length; songs must exceed two seconds at the mixer's rate.
    for (std::string_view name : EffectNames()) {
        std::string path =
            Velvane::Testing::GameContentFolder() + "/Assets/Content/Music/" + std::string(name) + ".wav";
        EXPECT_GT(DecodedFrames(path), 0) << name;
    }
    for (std::string_view name : SongNames()) {
        std::string path =
            Velvane::Testing::GameContentFolder() + "/Assets/Content/Music/" + std::string(name) + ".flac";
        // A few seconds of music.
        EXPECT_GT(DecodedFrames(path), 2 * SdlAudioBackend::MixerRate) << name;
    }
}

// A long song spans many frames, whose numbers take two bytes; 24-bit stereo at 48 kHz.
TEST_F(SoundFilesTest, LongFlacStreamsDecodeWhole) {
    PcmBuffer pcm;
    pcm.Rate = 48000;
    pcm.Channels = 2;
    // 200 blocks of 4096 frames plus 123 make 819,323 frames, with a partial block at the end.
    const int frames = 4096 * 200 + 123;
    pcm.Samples.resize(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        // Left and right are sines of different speed at half amplitude, so the channels differ
        // and no sample reaches full scale.
        pcm.Samples[static_cast<std::size_t>(i) * 2] = 0.5f * std::sin(static_cast<float>(i) * 0.01f);
        pcm.Samples[static_cast<std::size_t>(i) * 2 + 1] = -0.5f * std::sin(static_cast<float>(i) * 0.02f);
    }
    WriteGeneratedFile(folder.Path(), {"long.flac", EncodeFlac(pcm, 24)});
    // The 48 kHz frame count is rescaled to the mixer's rate, and 0.1% of that is the tolerance.
    const double expected = static_cast<double>(frames) * SdlAudioBackend::MixerRate / pcm.Rate;
    EXPECT_NEAR(static_cast<double>(DecodedFrames(folder.Path() + "/long.flac")), expected, expected * 0.001);
}

TEST(AudioEncodersTest, FlacTakesOnlySixteenOrTwentyFourBits) {
    PcmBuffer pcm;
    pcm.Samples.assign(100, 0.0f);
    // Depths other than 16 and 24 throw, and a channel count of zero throws even at 16 bits.
    EXPECT_THROW(EncodeFlac(pcm, 8), Pelmora2D::ArgumentException);
    EXPECT_THROW(EncodeFlac(pcm, 32), Pelmora2D::ArgumentException);
    pcm.Channels = 0;
    EXPECT_THROW(EncodeFlac(pcm, 16), Pelmora2D::ArgumentException);
}

TEST(AudioEncodersTest, WavHeaderDescribesTheSamples) {
    PcmBuffer pcm;
    pcm.Rate = 22050;
    pcm.Channels = 2;
    pcm.Samples = {1.0f, -1.0f, 0.0f, 0.5f};
    // Four float samples give a 16-byte data chunk after the 44-byte header.
    std::vector<std::uint8_t> wav = EncodeWav(pcm, WavSampleFormat::F32);
    ASSERT_EQ(wav.size(), 44u + 16u);
    // Little-endian readers for the header's 16- and 32-bit fields.
    auto u16 = [&wav](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&wav, &u16](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16));
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size counts everything after its own first 8 bytes.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(u16(20), 3);  // IEEE float
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 22050u);
    // The byte rate is 22050 × 2 channels × 4 bytes = 176400; block align 8 and 32 bits per sample
    // follow from the same sizes, and the data length sits at 40.
    EXPECT_EQ(u32(28), 22050u * 2 * 4);
    EXPECT_EQ(u16(32), 8);
    EXPECT_EQ(u16(34), 32);
    EXPECT_EQ(u32(40), 16u);

    // 8-bit samples are unsigned around 128: 1.0 gives 255, -1.0 gives 1 rather than 0, 0 gives
    // 128 and 0.5 gives 192.
    std::vector<std::uint8_t> bytes = EncodeWav(pcm, WavSampleFormat::U8);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end()),
              (std::vector<std::uint8_t>{255, 1, 128, 192}));
}

}  // namespace
}  // namespace Velvane::Tools::SampleContent
