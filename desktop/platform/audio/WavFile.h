#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Velvane::Desktop::Platform::Audio {

// WAV files made in memory.
class WavFile {
public:
    WavFile() = delete;

    // A complete RIFF/WAVE file around 16-bit PCM frames: the 44-byte canonical header (PCM format
    // block, little-endian numbers) followed by the bytes as they are. More data than a WAV file
    // can describe is an ArgumentOutOfRangeException.
    static std::vector<std::uint8_t> Wrap16Bit(int channels, int sampleRate,
                                               std::span<const std::uint8_t> pcm);

    static constexpr std::size_t HeaderSize = 44;
};

}  // namespace Velvane::Desktop::Platform::Audio
