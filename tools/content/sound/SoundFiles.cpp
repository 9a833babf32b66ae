/*
 * Turns a list of effect names and a list of song names into synthesised audio files under one
 * music folder. EffectNames merges a fixed list with the names from the sound tables and the
 * start-up preloads, dropping repeats. It keeps the result in function-local statics, so the
 * returned views stay valid after the call. MakeSoundFiles walks both spans in order and picks
 * each file's format by cycling through a format table by index. It synthesises PCM through
 * SoundSynth and encodes effects as WAV and songs as FLAC.
 */
#include "tools/content/sound/SoundFiles.h"

#include <algorithm>
#include <string>

#include "content/tables/Preloads.h"
#include "content/tables/Sounds.h"

#include "tools/content/sound/AudioEncoders.h"
#include "tools/content/sound/SoundSynth.h"

namespace Velvane::Tools::SampleContent {

namespace {

// Effects no table of the game lists yet (the buttons' click; the hero's appearance, landing, breath,
// eye animations and the exit); the sound groups' and the start-up preloads' names join them.
constexpr std::string_view kOtherEffects[] = {
    "click",  "begin5",      "landing1",    "breathIn4",   "end",    "laugh0", "laugh1",
    "laughl3", "suspicious0", "suspicious1", "suspicious3", "angry2", "clip0",  "clip1", "fly",
};

// Ends with a slash because each name is appended straight after it; effects and songs share the
// folder and differ only by extension.
constexpr char kMusicFolder[] = "Assets/Content/Music/";

struct EffectFormat {
    WavSampleFormat Samples;
    int Rate;
    int Channels;
};

// Effect i takes entry i % 3, so the fourth effect (i = 3) wraps back to 16-bit mono at 44,100 Hz;
// reordering the names changes which file gets which format.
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

// Songs cycle the same way: the first is 16-bit stereo at 44,100 Hz, the second 24-bit stereo at
// 48,000 Hz, the third 16-bit mono at 22,050 Hz, then it repeats.
constexpr SongFormat kSongFormats[] = {
    {16, 44100, 2},
    {24, 48000, 2},
    {16, 22050, 1},
};

}  // namespace

std::span<const std::string_view> EffectNames() noexcept {
    // Built once; the views point into the kept names.
    static const std::vector<std::string> names = [] {
        // The fixed names go first, so their positions, and with them their formats, do not move
        // when the tables change.
        std::vector<std::string> all(std::begin(kOtherEffects), std::end(kOtherEffects));
        auto add = [&all](const std::string& name) {
            // The linear search keeps only a name's first appearance, so a name that both a sound
            // group and a preload list give yields one file.
            if (std::find(all.begin(), all.end(), name) == all.end()) {
                all.push_back(name);
            }
        };
        for (const std::string& name : Content::Sounds::AllSoundNames()) {
            add(name);
        }
        for (const std::string& name : Content::Preloads::Effects()) {
            add(name);
        }
        return all;
    }();
    // Built from the static strings, so these views point at storage that lives until the program
    // ends.
    static const std::vector<std::string_view> views(names.begin(), names.end());
    return views;
}

std::span<const std::string_view> SongNames() noexcept {
    static const std::vector<std::string_view> views(Content::Preloads::Songs().begin(),
                                                     Content::Preloads::Songs().end());
    return views;
}

std::vector<GeneratedFile> MakeSoundFiles(std::span<const std::string_view> effects,
                                          std::span<const std::string_view> songs) {
    std::vector<GeneratedFile> files;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // The index wraps through the table, so any number of names works.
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
