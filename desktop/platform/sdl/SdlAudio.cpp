/*
 * Offers SDL 3-style audio calls on top of SDL 2: WAV loading, one-pass sample conversion, and
 * pausing or resuming a whole device. Failures are reported through SetError or
 * detail::InvalidParam and return false. AudioFormat is cast directly to SDL_AudioFormat, which
 * relies on SDL 2 using the same numbers for the eight accepted formats. Buffers handed to the
 * caller come from SDL's allocator, so they are released with Free.
 */
#include "desktop/platform/sdl/SdlAudio.h"

#include <cstring>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

// Accepts only the eight listed formats, 1 to 8 channels, and a positive rate. For example, S16LE
// with 2 channels at 44100 Hz passes, while Unknown or 0 channels fails.
bool ValidSpec(const AudioSpec& spec) {
    switch (spec.format) {
        case AudioFormat::U8:
        case AudioFormat::S8:
        case AudioFormat::S16LE:
        case AudioFormat::S16BE:
        case AudioFormat::S32LE:
        case AudioFormat::S32BE:
        case AudioFormat::F32LE:
        case AudioFormat::F32BE:
            break;
        default:
            return false;
    }
    return spec.channels >= 1 && spec.channels <= 8 && spec.freq > 0;
}

// Shared tail of both loaders. A null result from SDL means failure, and the outputs are left
// untouched. Without a buffer pointer the samples are freed here, so they do not leak.
bool WavResult(SDL_AudioSpec* loaded, const SDL_AudioSpec& sdlSpec, AudioSpec* spec, Uint8* data, Uint32 size,
               std::uint8_t** buffer, std::uint32_t* length) {
    if (loaded == nullptr) {
        return false;
    }
    if (spec != nullptr) {
        *spec = {static_cast<AudioFormat>(sdlSpec.format), sdlSpec.channels, sdlSpec.freq};
    }
    if (buffer != nullptr) {
        *buffer = data;
    } else {
        SDL_free(data);
    }
    if (length != nullptr) {
        *length = size;
    }
    return true;
}

bool ValidDevice(AudioDeviceID device) {
    // Device 0 or a stopped device both count as invalid. SetError returns false, so this returns
    // false too.
    if (device == 0 || SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) {
        return SetError("Invalid audio device ID");
    }
    return true;
}

}  // namespace

bool LoadWAV(const std::string& path, AudioSpec* spec, std::uint8_t** buffer, std::uint32_t* length) {
    SDL_AudioSpec sdlSpec;
    Uint8* data = nullptr;
    Uint32 size = 0;
    SDL_AudioSpec* loaded = SDL_LoadWAV(path.c_str(), &sdlSpec, &data, &size);
    return WavResult(loaded, sdlSpec, spec, data, size, buffer, length);
}

bool LoadWAV_IO(IOStream* stream, bool closeio, AudioSpec* spec, std::uint8_t** buffer,
                std::uint32_t* length) {
    if (stream == nullptr) {
        return detail::InvalidParam("src");
    }
    SDL_AudioSpec sdlSpec;
    Uint8* data = nullptr;
    Uint32 size = 0;
    // closeio is passed on as SDL 2's free-source flag, so SDL closes the stream.
    SDL_AudioSpec* loaded = SDL_LoadWAV_RW(detail::ToSdl(stream), closeio ? 1 : 0, &sdlSpec, &data, &size);
    return WavResult(loaded, sdlSpec, spec, data, size, buffer, length);
}

bool ConvertAudioSamples(const AudioSpec& srcSpec, const std::uint8_t* srcData, int srcLength,
                         const AudioSpec& dstSpec, std::uint8_t** dstData, int* dstLength) {
    // The outputs are cleared first, so every failure below leaves null and 0.
    if (dstData != nullptr) {
        *dstData = nullptr;
    }
    if (dstLength != nullptr) {
        *dstLength = 0;
    }
    if (!ValidSpec(srcSpec)) {
        return detail::InvalidParam("src_spec");
    }
    if (!ValidSpec(dstSpec)) {
        return detail::InvalidParam("dst_spec");
    }
    if (srcData == nullptr && srcLength > 0) {
        return detail::InvalidParam("src_data");
    }
    // The length must be whole frames. An S16LE stereo frame is 2 × 2 = 4 bytes, so 12 bytes pass
    // and 10 fail.
    if (srcLength < 0 || srcLength % (AudioByteSize(srcSpec.format) * srcSpec.channels) != 0) {
        return detail::InvalidParam("src_len");
    }
    if (dstData == nullptr) {
        return detail::InvalidParam("dst_data");
    }
    if (dstLength == nullptr) {
        return detail::InvalidParam("dst_len");
    }

    // SDL 2's conversion in one pass (its audio streams drop the resampler's tail when flushed).
    SDL_AudioCVT cvt;
    // Returns 1 when a conversion is needed, 0 when the formats already match, and a negative
    // value on error.
    int needed = SDL_BuildAudioCVT(&cvt, static_cast<SDL_AudioFormat>(srcSpec.format),
                                   static_cast<Uint8>(srcSpec.channels), srcSpec.freq,
                                   static_cast<SDL_AudioFormat>(dstSpec.format),
                                   static_cast<Uint8>(dstSpec.channels), dstSpec.freq);
    if (needed < 0) {
        return false;
    }
    // SDL converts in place and needs len × len_mult bytes. For example, 1000 bytes with len_mult
    // 4 need a 4000-byte buffer.
    auto capacity = static_cast<std::size_t>(srcLength) * static_cast<std::size_t>(cvt.len_mult);
    // SDL_malloc(0) may give null: keep at least one byte so success always has a buffer.
    auto* buffer = static_cast<std::uint8_t*>(SDL_malloc(capacity > 0 ? capacity : 1));
    if (buffer == nullptr) {
        SDL_OutOfMemory();
        return false;
    }
    if (srcLength > 0) {
        std::memcpy(buffer, srcData, static_cast<std::size_t>(srcLength));
    }
    int length = srcLength;
    // When no conversion is needed or the input is empty, the result is an unchanged copy, or a
    // one-byte buffer with length 0.
    if (needed == 1 && srcLength > 0) {
        cvt.buf = buffer;
        cvt.len = srcLength;
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_free(buffer);
            return false;
        }
        // len_cvt is the converted byte count, which can be smaller than the buffer.
        length = cvt.len_cvt;
    }
    *dstData = buffer;
    *dstLength = length;
    return true;
}

bool PauseAudioDevice(AudioDeviceID device) {
    if (!ValidDevice(device)) {
        return false;
    }
    // SDL 2 uses one call for both directions: 1 pauses and 0 resumes.
    SDL_PauseAudioDevice(device, 1);
    return true;
}

bool ResumeAudioDevice(AudioDeviceID device) {
    if (!ValidDevice(device)) {
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool AudioDevicePaused(AudioDeviceID device) {
    // Sets no error: an invalid or stopped device simply reads as not paused.
    return device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PAUSED;
}

std::string GetCurrentAudioDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    // A null name, for example when no audio driver is running, becomes an empty string.
    return name != nullptr ? std::string(name) : std::string();
}

}  // namespace Velvane::Desktop::Platform::Sdl
