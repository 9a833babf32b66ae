#pragma once

#include <cstdint>
#include <string>

namespace Velvane::Desktop::Platform::Sdl {

struct IOStream;

// Sample formats, with SDL 3's values (bit size in the low byte, 0x8000 signed, 0x100 float,
// 0x1000 big-endian).
enum class AudioFormat : std::uint16_t {
    Unknown = 0,
    U8 = 0x0008,
    S8 = 0x8008,
    S16LE = 0x8010,
    S16BE = 0x9010,
    S32LE = 0x8020,
    S32BE = 0x9020,
    F32LE = 0x8120,
    F32BE = 0x9120,
};

// Bytes per sample of a format.
constexpr int AudioByteSize(AudioFormat format) noexcept {
    return (static_cast<int>(format) & 0xFF) / 8;
}

struct AudioSpec {
    AudioFormat format = AudioFormat::Unknown;
    int channels = 0;
    int freq = 0;  // frames per second
};

// An audio device; 0 is none.
using AudioDeviceID = std::uint32_t;
inline constexpr AudioDeviceID AudioDeviceDefaultPlayback = 0xFFFFFFFFu;

// Reads a WAV file whole: its format in spec, its samples in a buffer the caller frees with Free.
bool LoadWAV(const std::string& path, AudioSpec* spec, std::uint8_t** buffer, std::uint32_t* length);
bool LoadWAV_IO(IOStream* stream, bool closeio, AudioSpec* spec, std::uint8_t** buffer,
                std::uint32_t* length);

// Converts whole frames of samples from one format, channel count and rate to another; the result
// is a buffer the caller frees with Free.
bool ConvertAudioSamples(const AudioSpec& srcSpec, const std::uint8_t* srcData, int srcLength,
                         const AudioSpec& dstSpec, std::uint8_t** dstData, int* dstLength);

// Stops or restarts a whole playback device: everything on it holds where it is.
bool PauseAudioDevice(AudioDeviceID device);
bool ResumeAudioDevice(AudioDeviceID device);
bool AudioDevicePaused(AudioDeviceID device);
std::string GetCurrentAudioDriver();

}  // namespace Velvane::Desktop::Platform::Sdl
