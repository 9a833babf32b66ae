/*
 * Writes an interleaved float PcmBuffer out as a whole WAV or FLAC file in memory. Both clamp
 * samples to [-1, 1] and scale them through Quantize. FLAC output is one STREAMINFO block followed
 * by fixed-size frames of verbatim subframes, packed by BitSink and checked with the CRC template.
 */
#include "tools/content/sound/AudioEncoders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/util/Exceptions.h"

namespace Velvane::Tools::SampleContent {

namespace {

// Samples per channel in each FLAC frame; only the last frame may be shorter.
constexpr int kFlacBlock = 4096;

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// A sample scaled to a signed integer of `bits` bits, clamped.
std::int32_t Quantize(float sample, int bits) {
    const double top = std::ldexp(1.0, bits - 1);
    // Scaling by top - 1 keeps the range symmetric: at 16 bits, 1.0 gives 32767 and -1.0 gives
    // -32767.
    double scaled = std::round(static_cast<double>(std::clamp(sample, -1.0f, 1.0f)) * (top - 1));
    return static_cast<std::int32_t>(scaled);
}

// Most significant bit first, as FLAC stores everything.
class BitSink {
public:
    explicit BitSink(std::vector<std::uint8_t>& out) : out_(out) {}

    // Appends the low `bits` bits of value, highest first, filling pending_ from its top. For
    // example, Put(5, 3) on an empty sink leaves pending_ 0xA0 with used_ 3. A partial byte stays
    // in pending_ and is never written, so each use here ends on a byte boundary.
    void Put(std::uint64_t value, int bits) {
        while (bits > 0) {
            int take = std::min(bits, 8 - used_);
            std::uint32_t chunk = static_cast<std::uint32_t>(value >> (bits - take)) & ((1u << take) - 1);
            pending_ = static_cast<std::uint8_t>(pending_ | (chunk << (8 - used_ - take)));
            used_ += take;
            bits -= take;
            if (used_ == 8) {
                out_.push_back(pending_);
                pending_ = 0;
                used_ = 0;
            }
        }
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint8_t pending_ = 0;
    int used_ = 0;
};

// A CRC of T's width over bytes, most significant bit first, starting from 0: FLAC's CRC-8 of the
// frame header (polynomial 0x07) and CRC-16 of the whole frame (0x8005).
template <class T, T Polynomial>
T Crc(const std::uint8_t* bytes, std::size_t count) {
    constexpr int kShift = static_cast<int>(sizeof(T)) * 8 - 8;
    // Built once per CRC width on first use: entry i is the CRC of byte i alone, so each input
    // byte costs one lookup.
    static const std::array<T, 256> table = [] {
        std::array<T, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            T c = static_cast<T>(i << kShift);
            for (int bit = 0; bit < 8; ++bit) {
                const bool top = (c >> (kShift + 7)) & 1;
                c = static_cast<T>(top ? (c << 1) ^ Polynomial : (c << 1));
            }
            t[i] = c;
        }
        return t;
    }();
    T crc = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // For the 8-bit CRC the shift is skipped because crc << 8 leaves nothing in a byte.
        crc = static_cast<T>((kShift == 0 ? 0 : crc << 8) ^ table[((crc >> kShift) ^ bytes[i]) & 0xFF]);
    }
    return crc;
}

// The frame number in the UTF-8-like coding of frame headers.
void PutFrameNumber(std::vector<std::uint8_t>& out, std::uint32_t number) {
    if (number < 0x80) {
        out.push_back(static_cast<std::uint8_t>(number));
        return;
    }
    // Beyond 7 bits the number takes a lead byte plus 1 to 4 continuation bytes of 6 bits each.
    // For example, 200 gives 0xC3 then 0x88.
    int continuation = number < 0x800 ? 1 : number < 0x10000 ? 2 : number < 0x200000 ? 3 : 4;
    const std::uint8_t lead[] = {0, 0xC0, 0xE0, 0xF0, 0xF8};
    out.push_back(static_cast<std::uint8_t>(lead[continuation] | (number >> (6 * continuation))));
    for (int i = continuation - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(0x80 | ((number >> (6 * i)) & 0x3F)));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const PcmBuffer& pcm, WavSampleFormat format) {
    // U8 stores 1 byte per sample, S16 stores 2 and F32 stores 4.
    const int bytesPerSample = format == WavSampleFormat::U8 ? 1 : format == WavSampleFormat::S16 ? 2 : 4;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.Samples.size() * bytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // data.
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, format == WavSampleFormat::F32 ? 3 : 1, 2);  // PCM, or IEEE float
    PutLittle(out, static_cast<std::uint32_t>(pcm.Channels), 2);
    PutLittle(out, static_cast<std::uint32_t>(pcm.Rate), 4);
    // Bytes per second, then bytes per frame of all channels.
    PutLittle(out, static_cast<std::uint32_t>(pcm.Rate * pcm.Channels * bytesPerSample), 4);
    PutLittle(out, static_cast<std::uint32_t>(pcm.Channels * bytesPerSample), 2);
    PutLittle(out, static_cast<std::uint32_t>(bytesPerSample * 8), 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (float sample : pcm.Samples) {
        switch (format) {
            case WavSampleFormat::U8:
                // Quantize gives -127..127 at 8 bits, and unsigned WAV bytes centre on 128, so the
                // stored values run 1..255.
                out.push_back(static_cast<std::uint8_t>(Quantize(sample, 8) + 128));
                break;
            case WavSampleFormat::S16:
                PutLittle(out, static_cast<std::uint32_t>(Quantize(sample, 16)), 2);
                break;
            case WavSampleFormat::F32: {
                std::uint32_t bits;
                float clamped = std::clamp(sample, -1.0f, 1.0f);
                std::memcpy(&bits, &clamped, 4);
                PutLittle(out, bits, 4);
                break;
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodeFlac(const PcmBuffer& pcm, int bitsPerSample) {
    if (bitsPerSample != 16 && bitsPerSample != 24) {
        throw Pelmora2D::ArgumentException("FLAC samples are written with 16 or 24 bits.", "bitsPerSample");
    }
    // Both the 3-bit channel field and the 20-bit sample rate field in STREAMINFO need these
    // limits.
    if (pcm.Channels < 1 || pcm.Channels > 8 || pcm.Rate <= 0 || pcm.Rate >= (1 << 20)) {
        throw Pelmora2D::ArgumentException("FLAC takes 1 to 8 channels at a rate below 1048576 Hz.", "pcm");
    }
    const int frames = pcm.FrameCount();
    std::vector<std::uint8_t> out;
    PutTag(out, "fLaC");
    // The one metadata block, STREAMINFO, marked last.
    out.push_back(0x80);
    out.push_back(0);
    out.push_back(0);
    out.push_back(34);
    {
        BitSink bits(out);
        // Frames of 10000 give 4096; frames of 100 give 100; fewer than 16 frames still declare
        // 16. With no frames, no audio frame is written.
        const int block = std::min(kFlacBlock, std::max(frames, 16));
        bits.Put(static_cast<std::uint64_t>(block), 16);  // smallest block
        bits.Put(static_cast<std::uint64_t>(block), 16);  // largest block
        bits.Put(0, 24);                                  // smallest frame: unknown
        bits.Put(0, 24);                                  // largest frame: unknown
        bits.Put(static_cast<std::uint64_t>(pcm.Rate), 20);
        bits.Put(static_cast<std::uint64_t>(pcm.Channels - 1), 3);
        bits.Put(static_cast<std::uint64_t>(bitsPerSample - 1), 5);
        // The 272 bits written in this block come to exactly 34 bytes, matching the length above.
        bits.Put(static_cast<std::uint64_t>(frames), 36);
        for (int i = 0; i < 16; ++i) {
            bits.Put(0, 8);  // MD5 unknown
        }
    }
    std::uint32_t frameNumber = 0;
    for (int start = 0; start < frames; start += kFlacBlock, ++frameNumber) {
        const int count = std::min(kFlacBlock, frames - start);
        const std::size_t frameStart = out.size();
        out.push_back(0xFF);
        out.push_back(0xF8);  // sync code, fixed block size
        // Block size from the 16 bits after the header; sample rate from the stream header.
        out.push_back(0x70);
        // Channel count minus one means independent channels; the codes 4 and 6 stand for 16 and
        // 24 bits per sample.
        out.push_back(
            static_cast<std::uint8_t>(((pcm.Channels - 1) << 4) | ((bitsPerSample == 16 ? 4 : 6) << 1)));
        PutFrameNumber(out, frameNumber);
        // Count minus one in 16 bits; count never exceeds 4096.
        out.push_back(static_cast<std::uint8_t>((count - 1) >> 8));
        out.push_back(static_cast<std::uint8_t>(count - 1));
        // The CRC-8 covers the header from the sync code to here.
        out.push_back(Crc<std::uint8_t, 0x07>(out.data() + frameStart, out.size() - frameStart));
        {
            BitSink bits(out);
            for (int channel = 0; channel < pcm.Channels; ++channel) {
                bits.Put(0x02, 8);  // verbatim subframe, no wasted bits
                for (int i = 0; i < count; ++i) {
                    std::int32_t value =
                        Quantize(pcm.Samples[static_cast<std::size_t>(start + i) * pcm.Channels + channel],
                                 bitsPerSample);
                    // Masking keeps the two's-complement low bits: -1 at 16 bits goes out as
                    // 0xFFFF. Samples of 16 or 24 bits keep each subframe byte-aligned.
                    bits.Put(static_cast<std::uint32_t>(value) & ((1u << bitsPerSample) - 1), bitsPerSample);
                }
            }
        }
        // The CRC-16 covers the whole frame, including the header's CRC-8 byte, and is appended
        // high byte first.
        const auto crc = Crc<std::uint16_t, 0x8005>(out.data() + frameStart, out.size() - frameStart);
        out.push_back(static_cast<std::uint8_t>(crc >> 8));
        out.push_back(static_cast<std::uint8_t>(crc));
    }
    return out;
}

}  // namespace Velvane::Tools::SampleContent
