/*
 * Synthesises PCM for effect and song names, with every choice (length, waveform, pitch, tempo,
 * key, melody) drawn from StableHash of the name. A small xorshift generator seeded from that hash
 * supplies noise and melody steps. Both synthesisers start from a zeroed buffer and add to it
 * through Put, which mixes a mono value into each channel with a pan. Every sound is shaped by
 * Envelope.
 */
#include "tools/content/sound/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/content/art/ArtStyle.h"

namespace Velvane::Tools::SampleContent {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small generator of our own: the same numbers on every machine.
class Noise {
public:
    // OR-ing in 1 keeps the state non-zero; an xorshift state of 0 would stay 0 and return -1
    // forever.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    // In [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 16 bits run 0..65535; divided by 32768 they give 0..1.99997, and subtracting 1
        // gives [-1, 1).
        return static_cast<float>(state_ & 0xFFFF) / 32768.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

double Midi(int note) {
    // Note 69 is 440 Hz and each semitone multiplies by 2^(1/12), so note 81 gives 880 Hz and note
    // 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Rises over the first 5% and falls to zero at the end: no clicks at either edge.
double Envelope(double t) {
    // Both branches give 1 at t = 0.05, and the fall reaches 0 at t = 1; for example, t = 0.525
    // gives (0.5)^2 = 0.25.
    return t < 0.05 ? t / 0.05 : std::pow(1 - (t - 0.05) / 0.95, 2);
}

void Put(PcmBuffer& pcm, int frame, double value, double pan) {
    for (int c = 0; c < pcm.Channels; ++c) {
        // In stereo, channel 0 gets (1 - pan) * 2 and the others get pan * 2, so pan 0.5 gives 1
        // on both sides and pan 0.35 gives 1.3 left and 0.7 right.
        double gain = pcm.Channels == 1 ? 1.0 : (c == 0 ? 1 - pan : pan) * 2;
        // Adds rather than stores, so several Put calls on one frame mix together.
        pcm.Samples[static_cast<std::size_t>(frame) * pcm.Channels + c] += static_cast<float>(value * gain);
    }
}

}  // namespace

PcmBuffer SynthesizeEffect(std::string_view name, int rate, int channels) {
    const std::uint32_t seed = StableHash(name);
    // seed % 1000 runs 0..999, giving 0.1 to 0.5995 seconds.
    const double seconds = 0.1 + 0.5 * (seed % 1000) / 1000.0;
    PcmBuffer pcm;
    pcm.Rate = rate;
    pcm.Channels = channels;
    // The product is truncated: 0.35 s at 22,050 Hz gives 7,717 frames.
    const int frames = static_cast<int>(seconds * rate);
    pcm.Samples.assign(static_cast<std::size_t>(frames) * channels, 0.0f);
    Noise noise(seed);
    // Kind 0 sweeps a sine up to 2.5 times the start pitch, kind 1 sweeps down with noise mixed
    // in, and kind 2 sweeps down as a square wave; the start pitch is 200 to 1,099 Hz.
    const int kind = static_cast<int>((seed >> 10) % 3);
    const double from = 200 + (seed >> 12) % 900;
    const double to = kind == 0 ? from * 2.5 : from / 2;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / frames;
        double frequency = from + (to - from) * t;
        // The phase is accumulated step by step, so a changing frequency glides without jumps in
        // the waveform.
        phase += kTwoPi * frequency / rate;
        double tone = kind == 2 ? (std::sin(phase) > 0 ? 0.6 : -0.6) : std::sin(phase);
        double value = kind == 1 ? 0.6 * tone + 0.4 * noise.Next() : tone;
        Put(pcm, i, 0.4 * value * Envelope(t), 0.5);
    }
    return pcm;
}

PcmBuffer SynthesizeSong(std::string_view name, int rate, int channels) {
    const std::uint32_t seed = StableHash(name);
    constexpr int kBars = 2;
    constexpr int kBeatsPerBar = 4;
    // The tempo is 96 to 127 beats per minute; at 120 a beat lasts 0.5 s.
    const double beat = 60.0 / (96 + seed % 32);  // seconds
    PcmBuffer pcm;
    pcm.Rate = rate;
    pcm.Channels = channels;
    const int beatFrames = static_cast<int>(beat * rate);
    // Eight whole beats: at 120 BPM and 44,100 Hz that is 22,050 * 8 = 176,400 frames.
    const int frames = beatFrames * kBars * kBeatsPerBar;
    pcm.Samples.assign(static_cast<std::size_t>(frames) * channels, 0.0f);
    // A progression of four chords (degrees of a minor or major key), one per half bar.
    const int root = 48 + static_cast<int>(seed % 12);
    const bool minor = (seed >> 4) % 2 == 0;
    const int third = minor ? 3 : 4;
    // Offsets from the root for four chords; (b / 2) % 4 moves to the next chord every two beats.
    const int degrees[4] = {0, minor ? 8 : 9, 5, 7};
    Noise melody(seed ^ 0xA5A5A5A5u);
    for (int b = 0; b < kBars * kBeatsPerBar; ++b) {
        const int chord = root + degrees[(b / 2) % 4];
        const int notes[3] = {chord, chord + third, chord + 7};
        // (Next() + 1) * 3.5 truncates to 0..6, and doubling modulo 12 gives 0, 2, 4, 6, 8 or 10
        // semitones, since 6 wraps to 0, all an octave above the chord.
        const int lead = chord + 12 + (static_cast<int>((melody.Next() + 1) * 3.5) * 2 % 12);
        for (int i = 0; i < beatFrames; ++i) {
            double t = static_cast<double>(i) / beatFrames;
            // Time restarts at each beat, so every note starts at phase zero inside its own
            // envelope.
            double time = static_cast<double>(i) / rate;
            double pad = 0;
            for (int note : notes) {
                pad += std::sin(kTwoPi * Midi(note) * time);
            }
            double bass = std::sin(kTwoPi * Midi(chord - 12) * time);
            double tune =
                std::sin(kTwoPi * Midi(lead) * time) + 0.3 * std::sin(2 * kTwoPi * Midi(lead) * time);
            double envelope = Envelope(t);
            int frame = b * beatFrames + i;
            Put(pcm, frame, 0.08 * pad * envelope + 0.15 * bass * envelope, 0.5);
            // The melody alternates between left-leaning and right-leaning beats, while the pad
            // and bass stay centred.
            Put(pcm, frame, 0.12 * tune * envelope, b % 2 == 0 ? 0.35 : 0.65);
        }
    }
    return pcm;
}

}  // namespace Velvane::Tools::SampleContent
