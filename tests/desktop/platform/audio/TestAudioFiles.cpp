/*
 * Builds small sound files in memory for the audio tests: Wav writes a 44-byte little-endian RIFF
 * header followed by interleaved samples, and Flac writes a STREAMINFO block followed by frames
 * whose subframes store each 16-bit sample verbatim. Both draw their samples from the same square
 * wave, so a WAV and a FLAC of equal shape hold the same sound. The FLAC path packs fields
 * big-endian through BitWriter and seals each frame with an 8-bit header checksum and a 16-bit
 * frame checksum. Write stores the bytes on disk.
 */
#include "tests/desktop/platform/audio/TestAudioFiles.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Velvane::Testing::AudioFiles {

namespace {

// Writes the low bytes of value lowest first; for example, value 0x1234 with bytes 2 yields 0x34
// then 0x12.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {  // little-endian
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Copies the text without its terminating zero, so "RIFF" adds exactly four bytes.
void PutText(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

// A square wave at a quarter of full scale, one period every 64 frames; channel c is offset so that
// channels differ.
double Sample(int frame, int channel) {
    // Integer division makes each half period 32 frames: frames 0 to 31 give +0.25 and frames 32
    // to 63 give -0.25; channel 1 is shifted by 16 frames, a quarter period.
    return ((frame + 16 * channel) / 32) % 2 == 0 ? 0.25 : -0.25;
}

// Big-endian bits, as FLAC writes them.
class BitWriter {
public:
    // Appends the low count bits of value, most significant first, and moves each byte to the
    // output once eight bits have filled it.
    void Bits(std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> i) & 1u));
            if (++used_ == 8) {
                bytes_.push_back(current_);
                current_ = 0;
                used_ = 0;
            }
        }
    }
    // Throws when bits are still pending, which catches a field layout that does not add up to
    // whole bytes.
    std::vector<std::uint8_t>& Bytes() {
        if (used_ != 0) {
            throw std::logic_error("FLAC frames end on a byte boundary");
        }
        return bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The 8-bit checksum FLAC stores at the end of each frame header, computed bit by bit over every
// header byte before it.
std::uint8_t Crc8(const std::uint8_t* data, std::size_t size) {
    std::uint8_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint8_t>((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
        }
    }
    return crc;
}

// The 16-bit checksum FLAC stores at the end of each frame, computed over the header and all
// subframe bytes before it.
std::uint16_t Crc16(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
        }
    }
    return crc;
}

// The frame number, coded like UTF-8.
void PutFrameNumber(std::vector<std::uint8_t>& out, std::uint32_t n) {
    // One byte holds numbers below 0x80, two bytes below 0x800, and three above that; frame 200
    // becomes 0xC3 0x88.
    if (n < 0x80) {
        out.push_back(static_cast<std::uint8_t>(n));
    } else if (n < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | (n >> 6)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (n & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xE0 | (n >> 12)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((n >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (n & 0x3F)));
    }
}

}  // namespace

std::vector<std::uint8_t> Wav(WavSamples samples, int channels, int rate, int frames) {
    int bytesPerSample = samples == WavSamples::U8 ? 1 : samples == WavSamples::S16 ? 2 : 4;
    // With 1 and 3 as the two format tags, every WAV is either integer PCM or float.
    int formatTag = samples == WavSamples::F32 ? 3 : 1;  // IEEE float or PCM
    // Data size in bytes; 2205 stereo 16-bit frames give 2205 * 4 = 8820.
    auto dataLength =
        static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels * bytesPerSample);
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    // The RIFF size counts everything after this field: 36 bytes of header remain before the
    // samples.
    Put(out, 36 + dataLength, 4);
    PutText(out, "WAVEfmt ");
    Put(out, 16, 4);
    Put(out, static_cast<std::uint64_t>(formatTag), 2);
    Put(out, static_cast<std::uint64_t>(channels), 2);
    Put(out, static_cast<std::uint64_t>(rate), 4);
    Put(out, static_cast<std::uint64_t>(rate * channels * bytesPerSample), 4);
    Put(out, static_cast<std::uint64_t>(channels * bytesPerSample), 2);
    Put(out, static_cast<std::uint64_t>(bytesPerSample * 8), 2);
    PutText(out, "data");
    Put(out, dataLength, 4);
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            double value = Sample(frame, channel);
            switch (samples) {
                case WavSamples::U8:
                    // 8-bit WAV samples are unsigned around 128, so ±0.25 becomes 159 and 97.
                    out.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(value * 127)));
                    break;
                case WavSamples::S16:
                    // ±0.25 scales to ±8191, stored as two's complement.
                    Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
                    break;
                case WavSamples::F32:
                    Put(out, std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4);
                    break;
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> Flac(int channels, int rate, int frames) {
    constexpr int BlockSize = 4096;
    std::vector<std::uint8_t> out;
    PutText(out, "fLaC");
    {
        BitWriter info;
        info.Bits(1, 1);  // last metadata block
        info.Bits(0, 7);  // STREAMINFO
        // STREAMINFO is always 34 bytes; the fields below add up to 272 bits, which keeps the
        // writer on a byte boundary for Bytes().
        info.Bits(34, 24);
        info.Bits(std::min(BlockSize, frames), 16);  // smallest block (the last one may be shorter)
        info.Bits(BlockSize, 16);
        info.Bits(0, 24);  // frame sizes unknown
        info.Bits(0, 24);
        info.Bits(static_cast<std::uint64_t>(rate), 20);
        // Channel count and sample size are stored minus one, so 15 means 16 bits.
        info.Bits(static_cast<std::uint64_t>(channels - 1), 3);
        info.Bits(15, 5);  // 16 bits per sample
        info.Bits(static_cast<std::uint64_t>(frames), 36);
        for (int i = 0; i < 16; ++i) {
            info.Bits(0, 8);  // no MD5 signature
        }
        auto& bytes = info.Bytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    std::uint32_t frameNumber = 0;
    // Splits the stream into blocks of up to 4096 frames; 4410 frames give blocks of 4096 and 314
    // numbered 0 and 1.
    for (int start = 0; start < frames; start += BlockSize, ++frameNumber) {
        int count = std::min(BlockSize, frames - start);
        std::vector<std::uint8_t> frame = {0xFF, 0xF8};  // sync code, fixed block size
        frame.push_back(0x70);  // block size from the header's end; rate from STREAMINFO
        frame.push_back(static_cast<std::uint8_t>(((channels - 1) << 4) | (4 << 1)));  // independent, 16-bit
        PutFrameNumber(frame, frameNumber);
        // The actual block length minus one, as the header's 0x70 byte promises, big-endian in two
        // bytes.
        frame.push_back(static_cast<std::uint8_t>((count - 1) >> 8));
        frame.push_back(static_cast<std::uint8_t>(count - 1));
        frame.push_back(Crc8(frame.data(), frame.size()));
        for (int channel = 0; channel < channels; ++channel) {
            frame.push_back(0x02);  // verbatim subframe, no wasted bits
            for (int i = 0; i < count; ++i) {
                auto value =
                    static_cast<std::uint16_t>(static_cast<std::int16_t>(Sample(start + i, channel) * 32767));
                // Verbatim samples are stored big-endian; being 16 bits each, they keep the frame
                // byte-aligned, so no padding goes before the checksum.
                frame.push_back(static_cast<std::uint8_t>(value >> 8));
                frame.push_back(static_cast<std::uint8_t>(value));
            }
        }
        std::uint16_t crc = Crc16(frame.data(), frame.size());
        frame.push_back(static_cast<std::uint8_t>(crc >> 8));
        frame.push_back(static_cast<std::uint8_t>(crc));
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state after the write reports both a file that failed to open and a short write.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace Velvane::Testing::AudioFiles
