#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small sound files made by the tests themselves: WAV files in the sample formats SDL reads and a
// FLAC file of uncompressed ("verbatim") frames, each holding a quiet square wave.
namespace Velvane::Testing::AudioFiles {

enum class WavSamples { U8, S16, F32 };

// The bytes of a WAV file of frames frames.
std::vector<std::uint8_t> Wav(WavSamples samples, int channels, int rate, int frames);
// The bytes of a 16-bit FLAC file of frames frames in blocks of up to 4096 frames.
std::vector<std::uint8_t> Flac(int channels, int rate, int frames);

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace Velvane::Testing::AudioFiles
