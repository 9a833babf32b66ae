/*
 * Builds the canonical 44-byte WAV header byte by byte, in little-endian order, in front of raw
 * 16-bit PCM. This lets converted samples be loaded from memory as if they were a file.
 */
#include "desktop/platform/audio/WavFile.h"

#include <cstring>
#include <limits>

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Audio {

namespace {

// Writes the low byte first. For example, 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Only the low two bytes of the value are written.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutText(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Wrap16Bit(int channels, int sampleRate,
                                             std::span<const std::uint8_t> pcm) {
    constexpr std::uint32_t RiffRest = 36;  // the header after the RIFF size field, without the data
    // The limit keeps dataLength plus 36 within uint32. At the largest accepted size, the RIFF
    // size field is exactly 0xFFFFFFFF.
    if (pcm.size() > std::numeric_limits<std::uint32_t>::max() - RiffRest) {
        throw Pelmora2D::ArgumentOutOfRangeException("pcm", "Too much audio data for a WAV file.");
    }
    auto dataLength = static_cast<std::uint32_t>(pcm.size());
    auto channelCount = static_cast<std::uint32_t>(channels);
    auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> file;
    // Reserving the header and the data up front means the inserts below never reallocate.
    file.reserve(HeaderSize + pcm.size());
    PutText(file, "RIFF");
    Put32(file, dataLength + RiffRest);
    PutText(file, "WAVEfmt ");
    Put32(file, 16);  // format block length
    Put16(file, 1);   // PCM
    Put16(file, channelCount);
    Put32(file, rate);
    // For stereo at 44,100 Hz this is 176,400 bytes per second and 4 bytes per frame.
    Put32(file, rate * channelCount * 2);  // bytes per second
    Put16(file, channelCount * 2);         // bytes per frame
    Put16(file, 16);                       // bits per sample
    PutText(file, "data");
    Put32(file, dataLength);
    file.insert(file.end(), pcm.begin(), pcm.end());
    return file;
}

}  // namespace Velvane::Desktop::Platform::Audio
