// The pipeline stages with 4 lanes, SSE2 only: runs on every x86-64 processor.
#include <emmintrin.h>

#include <cstdint>

#include "canvas/detail/Kernels.h"

namespace Velvane::Gfx::detail {
namespace {

// Everything here must inline into the stage loops: a call would spill the vectors.
#define VV_INLINE __attribute__((always_inline)) inline

// Reads two adjacent pixels into the low 64 bits and zeroes the upper half; FetchBlocks uses it
// for each left/right texel pair.
VV_INLINE __m128i LoadPair(const std::uint32_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// Four lanes, so a vector of floats or 32-bit ints fills one 16-byte register and B carries one
// byte per lane.
constexpr int W = 4;
typedef float F __attribute__((vector_size(16)));
typedef std::int32_t I __attribute__((vector_size(16)));
typedef std::uint32_t U __attribute__((vector_size(16)));
typedef std::uint8_t B __attribute__((vector_size(4)));

VV_INLINE F Min(F a, F b) {
    return _mm_min_ps(a, b);
}
VV_INLINE F Max(F a, F b) {
    return _mm_max_ps(a, b);
}
VV_INLINE I RoundToInt(F v) {
    return reinterpret_cast<I>(_mm_cvtps_epi32(v));
}
// Truncate, then step down where truncation went up (negative non-integers). The AVX2 build's
// rounding instruction gives the same values (an exact zero may differ in sign only, which no
// later stage can tell apart).
VV_INLINE F Floor(F v) {
    // Converting to int truncates towards zero. For example, -1.5 becomes -1, which lies above v,
    // so the next line gives -2; 1.5 becomes 1 and stays.
    F t = __builtin_convertvector(__builtin_convertvector(v, I), F);
    // The comparison yields a per-lane mask, and the vector-extension conditional picks t - 1 or t
    // lane by lane.
    return t > v ? t - 1.0f : t;
}
VV_INLINE U Gather(const std::uint32_t* base, I index) {
    // SSE2 has no gather instruction, so each lane is loaded by its own scalar read.
    return U{base[index[0]], base[index[1]], base[index[2]], base[index[3]]};
}

// SSE2 has no 32-bit lane multiply: four scalar ones, which run beside the vector work.
VV_INLINE void BlockOffsets(I x, I y, U stride, std::uint32_t* offsets) {
    std::int32_t xs[4];
    std::int32_t ys[4];
    __builtin_memcpy(xs, &x, sizeof xs);
    __builtin_memcpy(ys, &y, sizeof ys);
    // Only lane 0's stride is read, so every lane must carry the same stride.
    const auto s = static_cast<std::int32_t>(stride[0]);
    for (int k = 0; k < 4; ++k) {
        offsets[k] = static_cast<std::uint32_t>(ys[k] * s + xs[k]);
    }
}

// n is 1..3.
VV_INLINE U LoadPartial(const std::uint32_t* p, int n) {
    // Lanes past n stay zero, as in the AVX2 build's zero-extended partial load.
    U v{};
    v[0] = p[0];
    if (n > 1) {
        v[1] = p[1];
    }
    if (n > 2) {
        v[2] = p[2];
    }
    return v;
}
VV_INLINE void StorePartial(std::uint32_t* p, U v, int n) {
    p[0] = v[0];
    if (n > 1) {
        p[1] = v[1];
    }
    if (n > 2) {
        p[2] = v[2];
    }
}

// 16-bit lanes: one H holds 2 pixels x 4 channels. Every helper computes exactly what its AVX2
// counterpart computes, with SSE2 instructions only.
typedef __m128i H;
VV_INLINE H Add16(H a, H b) {
    return _mm_add_epi16(a, b);
}
VV_INLINE H Sub16(H a, H b) {
    return _mm_sub_epi16(a, b);
}
VV_INLINE H Shl16(H a, int n) {
    return _mm_slli_epi16(a, n);
}
VV_INLINE H Shr16(H a, int n) {
    return _mm_srli_epi16(a, n);
}
VV_INLINE H MulLo16(H a, H b) {
    return _mm_mullo_epi16(a, b);
}
VV_INLINE H MulHiU16(H a, H b) {
    return _mm_mulhi_epu16(a, b);
}
VV_INLINE H AddSatU16(H a, H b) {
    return _mm_adds_epu16(a, b);
}
VV_INLINE H Splat16(int v) {
    return _mm_set1_epi16(static_cast<short>(v));
}
VV_INLINE H Pattern16(int r, int g, int b, int a) {
    const short cr = static_cast<short>(r), cg = static_cast<short>(g), cb = static_cast<short>(b),
                ca = static_cast<short>(a);
    return _mm_setr_epi16(cr, cg, cb, ca, cr, cg, cb, ca);
}
VV_INLINE H AlphaLaneFrom(H rgb, H alpha) {
    // _mm_set_epi16 lists words from high to low, so the all-ones words are 3 and 7, each pixel's
    // alpha word.
    const H alphaWords = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(alphaWords, rgb), _mm_and_si128(alphaWords, alpha));
}
VV_INLINE H ColorPattern(const std::uint8_t* color) {
    std::int32_t bytes;
    __builtin_memcpy(&bytes, color, 4);
    const __m128i v = _mm_cvtsi32_si128(bytes);
    // Interleaving each byte with itself makes word = byte * 257 (0x80 gives 0x8080). The same
    // pixel then fills both 64-bit halves.
    return _mm_unpacklo_epi64(_mm_unpacklo_epi8(v, v), _mm_unpacklo_epi8(v, v));
}
VV_INLINE H BroadcastAlpha(H x) {
    // 0xFF selects word 3 of each four-word half, spreading each pixel's alpha over its own four
    // words.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}

// Halves: pixels 0, 1 and 2, 3.
VV_INLINE void FetchBlocks(const std::uint32_t* base, const std::uint32_t* addr, std::uint32_t stride,
                           H* top0, H* top1, H* bottom0, H* bottom1) {
    // This is the texel row under base. Each LoadPair reads a block's left and right texels, so
    // top0 holds the top pairs of pixels 0 and 1.
    const std::uint32_t* below = base + stride;
    *top0 = _mm_unpacklo_epi64(LoadPair(base + addr[0]), LoadPair(base + addr[1]));
    *top1 = _mm_unpacklo_epi64(LoadPair(base + addr[2]), LoadPair(base + addr[3]));
    *bottom0 = _mm_unpacklo_epi64(LoadPair(below + addr[0]), LoadPair(below + addr[1]));
    *bottom1 = _mm_unpacklo_epi64(LoadPair(below + addr[2]), LoadPair(below + addr[3]));
}

VV_INLINE bool AllZero(H a, H b, H c, H d) {
    const H any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
    // The byte mask is 0xFFFF only when all 16 bytes of the OR are zero.
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
}

// Per lane the words (64 - f) x 4, f x 4.
struct HWeights {
    H a, b;
};
// The broadcast repeats this lane's (64 - f, f) word pair. shufflelo 0x00 then spreads 64 - f over
// the low four words, and shufflehi 0x55 spreads f over the high four.
VV_INLINE H LaneWeights(H t, int lane) {
    H v;
    switch (lane) {  // the shuffle needs a constant
        case 0:
            v = _mm_shuffle_epi32(t, 0x00);
            break;
        case 1:
            v = _mm_shuffle_epi32(t, 0x55);
            break;
        case 2:
            v = _mm_shuffle_epi32(t, 0xAA);
            break;
        default:
            v = _mm_shuffle_epi32(t, 0xFF);
            break;
    }
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0x00), 0x55);
}
VV_INLINE void HorizontalWeights(I fx, HWeights* lo, HWeights* hi) {
    // Each 32-bit lane holds 64 - fx in its low word and fx in its high word; fx = 16 gives 48 and
    // 16.
    H t = reinterpret_cast<H>((64 - fx) | (fx << 16));
    *lo = {LaneWeights(t, 0), LaneWeights(t, 1)};
    *hi = {LaneWeights(t, 2), LaneWeights(t, 3)};
}
// Each pixel's 8 bytes widen to left RGBA and right RGBA words, weighted by 64 - f and f. Adding
// the upper 8 bytes onto the lower sums them. For example, left 100, right 200 and f = 16 give
// 4800 + 3200 = 8000.
VV_INLINE H LerpPairs(H pairs, const HWeights& w) {
    const H zero = _mm_setzero_si128();
    H a = _mm_mullo_epi16(_mm_unpacklo_epi8(pairs, zero), w.a);
    H b = _mm_mullo_epi16(_mm_unpackhi_epi8(pairs, zero), w.b);
    a = _mm_add_epi16(a, _mm_srli_si128(a, 8));
    b = _mm_add_epi16(b, _mm_srli_si128(b, 8));
    return _mm_unpacklo_epi64(a, b);
}
VV_INLINE void VerticalWeights(I fy, H* lo, H* hi) {
    // Each 32-bit lane holds fy * 256 in both words. 0x50 gives pixel 0 two copies of dword 0,
    // then pixel 1 two copies of dword 1; 0xFA does the same for pixels 2 and 3.
    H t = reinterpret_cast<H>((fy << 8) | (fy << 24));
    *lo = _mm_shuffle_epi32(t, 0x50);
    *hi = _mm_shuffle_epi32(t, 0xFA);
}
// The rounding high multiply, (a * b + 2^14) >> 15, spelled out in 32 bits.
VV_INLINE H LerpRows(H top, H bottom, H w) {
    H delta = _mm_sub_epi16(bottom, top);
    delta = _mm_add_epi16(delta, delta);
    // The low and high halves of each signed product, interleaved below into full 32-bit products.
    // These stay within 32640 * 16384 < 2^31.
    H lo = _mm_mullo_epi16(delta, w);
    H hi = _mm_mulhi_epi16(delta, w);
    const H half = _mm_set1_epi32(0x4000);
    // Example: top 8000, bottom 16000, fy = 16 (w = 4096). Then (16000 * 4096 + 16384) >> 15 =
    // 2000, giving 10000.
    H p0 = _mm_srai_epi32(_mm_add_epi32(_mm_unpacklo_epi16(lo, hi), half), 15);
    H p1 = _mm_srai_epi32(_mm_add_epi32(_mm_unpackhi_epi16(lo, hi), half), 15);
    return _mm_add_epi16(top, _mm_packs_epi32(p0, p1));
}
VV_INLINE void WidenPixels(U d, H* lo, H* hi) {
    H v = reinterpret_cast<H>(d);
    *lo = _mm_unpacklo_epi8(v, _mm_setzero_si128());
    *hi = _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
VV_INLINE void WidenPixelsTimes257(U d, H* lo, H* hi) {
    H v = reinterpret_cast<H>(d);
    *lo = _mm_unpacklo_epi8(v, v);
    *hi = _mm_unpackhi_epi8(v, v);
}
// Each byte becomes a word's high byte, so 0x80 becomes 0x8000.
VV_INLINE void WidenPixelsTimes256(U d, H* lo, H* hi) {
    H v = reinterpret_cast<H>(d);
    *lo = _mm_unpacklo_epi8(_mm_setzero_si128(), v);
    *hi = _mm_unpackhi_epi8(_mm_setzero_si128(), v);
}
// Unsigned saturation clamps each word to 0..255 before packing to bytes.
VV_INLINE U NarrowPixels(H lo, H hi) {
    return reinterpret_cast<U>(_mm_packus_epi16(lo, hi));
}

#include "canvas/detail/KernelsImpl.inl"

#undef VV_INLINE

}  // namespace

// The extern declaration gives the const table external linkage; a namespace-scope const would
// otherwise be internal. That lets the table be referred to outside this file.
extern const KernelTable kSse2KernelTable;
const KernelTable kSse2KernelTable = MakeTable(Isa::Sse2);

}  // namespace Velvane::Gfx::detail
