/*
 * Checks that WavFile::Wrap16Bit puts a 44-byte RIFF/WAVE header in front of raw 16-bit PCM, with
 * fields that match the given channel count and rate. It also checks that SDL's WAV loader reads
 * the wrapped bytes back with the same format, channels, rate and samples. Read32 and Read16
 * decode little-endian fields at byte offsets, so each header slot can be compared by value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "desktop/platform/audio/WavFile.h"
#include "desktop/platform/sdl/SdlAudio.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlIoStream.h"

namespace Velvane::Desktop::Platform::Audio {
namespace {

// Assembles four bytes, least significant first. The top byte is cast before the 24-bit shift so
// that a value of 128 or more is not shifted into the sign bit of a promoted int.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint32_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

TEST(WavFileTest, WrapsPcmInTheCanonicalHeader) {
    const std::vector<std::uint8_t> pcm = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<std::uint8_t> file = WavFile::Wrap16Bit(3, 22050, pcm);
    ASSERT_EQ(file.size(), 44u + pcm.size());
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(Read32(file, 4), pcm.size() + 36);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read32(file, 16), 16u);
    EXPECT_EQ(Read16(file, 20), 1u);
    EXPECT_EQ(Read16(file, 22), 3u);
    EXPECT_EQ(Read32(file, 24), 22050u);
    // The byte rate is rate times channels times two bytes per sample: 22050 * 3 * 2 = 132300. The
    // block align on the next check is 3 * 2 = 6.
    EXPECT_EQ(Read32(file, 28), 22050u * 3 * 2);
    EXPECT_EQ(Read16(file, 32), 6u);
    EXPECT_EQ(Read16(file, 34), 16u);
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    EXPECT_EQ(Read32(file, 40), pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), file.begin() + 44));
}

TEST(WavFileTest, SdlReadsTheWrappedFileBack) {
    std::vector<std::uint8_t> pcm(4 * 100, 0x11);
    std::vector<std::uint8_t> file = WavFile::Wrap16Bit(2, 44100, pcm);
    Sdl::AudioSpec spec;
    std::uint8_t* samples = nullptr;
    std::uint32_t length = 0;
    ASSERT_TRUE(
        Sdl::LoadWAV_IO(Sdl::IOFromConstMem(file.data(), file.size()), true, &spec, &samples, &length))
        << Sdl::GetError();
    EXPECT_EQ(spec.format, Sdl::AudioFormat::S16LE);
    EXPECT_EQ(spec.channels, 2);
    EXPECT_EQ(spec.freq, 44100);
    ASSERT_EQ(length, pcm.size());
    EXPECT_EQ(std::memcmp(samples, pcm.data(), pcm.size()), 0);
    Sdl::Free(samples);

    // An empty payload still yields a complete header, so the file is exactly HeaderSize bytes.
    std::vector<std::uint8_t> empty = WavFile::Wrap16Bit(1, 44100, {});
    EXPECT_EQ(empty.size(), WavFile::HeaderSize);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Audio
