#pragma once

#include <cstdint>
#include <vector>

namespace Velvane::Tools::SampleContent {

// Interleaved samples in -1..1.
struct PcmBuffer {
    int Rate = 44100;
    int Channels = 1;
    std::vector<float> Samples;

    int FrameCount() const noexcept { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
};

enum class WavSampleFormat {
    U8,   // unsigned 8-bit PCM
    S16,  // signed 16-bit PCM
    F32,  // 32-bit IEEE float
};

// A RIFF/WAVE file of the samples in the given sample format, little-endian throughout.
std::vector<std::uint8_t> EncodeWav(const PcmBuffer& pcm, WavSampleFormat format);

// A FLAC file of the samples at 16 or 24 bits: the stream header, then frames of up to 4096
// samples per channel, each channel stored verbatim (no prediction), with the frame checksums the
// format asks for. The stream's MD5 is left as "unknown".
std::vector<std::uint8_t> EncodeFlac(const PcmBuffer& pcm, int bitsPerSample);

}  // namespace Velvane::Tools::SampleContent
