#include "tools/content/sound/SoundFiles.h"

#include <string>

#include "tools/content/sound/AudioEncoders.h"
#include "tools/content/sound/SoundSynth.h"

namespace Velvane::Tools::SampleContent {

namespace {

constexpr std::string_view kEffects[] = {"click", "newClip", "newClip1"};
constexpr std::string_view kSongs[] = {"menu"};

constexpr char kMusicFolder[] = "Assets/Content/Music/";

struct EffectFormat {
    WavSampleFormat Samples;
    int Rate;
    int Channels;
};

constexpr EffectFormat kEffectFormats[] = {
    {WavSampleFormat::S16, 44100, 1},
    {WavSampleFormat::U8, 22050, 1},
    {WavSampleFormat::F32, 48000, 2},
};

struct SongFormat {
    int Bits;
    int Rate;
    int Channels;
};

constexpr SongFormat kSongFormats[] = {
    {16, 44100, 2},
    {24, 48000, 2},
    {16, 22050, 1},
};

}  // namespace

std::span<const std::string_view> EffectNames() noexcept {
    return kEffects;
}

std::span<const std::string_view> SongNames() noexcept {
    return kSongs;
}

std::vector<GeneratedFile> MakeSoundFiles(std::span<const std::string_view> effects,
                                          std::span<const std::string_view> songs) {
    std::vector<GeneratedFile> files;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const EffectFormat& format = kEffectFormats[i % std::size(kEffectFormats)];
        PcmBuffer pcm = SynthesizeEffect(effects[i], format.Rate, format.Channels);
        files.push_back({kMusicFolder + std::string(effects[i]) + ".wav", EncodeWav(pcm, format.Samples)});
    }
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const SongFormat& format = kSongFormats[i % std::size(kSongFormats)];
        PcmBuffer pcm = SynthesizeSong(songs[i], format.Rate, format.Channels);
        files.push_back({kMusicFolder + std::string(songs[i]) + ".flac", EncodeFlac(pcm, format.Bits)});
    }
    return files;
}

}  // namespace Velvane::Tools::SampleContent
