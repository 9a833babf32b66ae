// The pipeline stages with 8 lanes, AVX2. Everything in this file is compiled for AVX2 and only
// ever reached through the table, which Kernels.cpp hands out after asking the processor.
#include <immintrin.h>

#include <cstdint>

#include "canvas/detail/Kernels.h"

// The target switch in the form each compiler honours; either way it covers only this file's functions.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace Velvane::Gfx::detail {
namespace {

// Everything here must inline into the stage loops: a call would spill the vectors.
#define VV_INLINE __attribute__((always_inline)) inline

VV_INLINE __m128i LoadPair(const std::uint32_t* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

constexpr int W = 8;
typedef float F __attribute__((vector_size(32)));
typedef std::int32_t I __attribute__((vector_size(32)));
typedef std::uint32_t U __attribute__((vector_size(32)));
typedef std::uint8_t B __attribute__((vector_size(8)));

VV_INLINE F Min(F a, F b) {
    return _mm256_min_ps(a, b);
}
VV_INLINE F Max(F a, F b) {
    return _mm256_max_ps(a, b);
}
VV_INLINE I RoundToInt(F v) {
    return reinterpret_cast<I>(_mm256_cvtps_epi32(v));
}
VV_INLINE F Floor(F v) {
    return _mm256_floor_ps(v);
}
VV_INLINE U Gather(const std::uint32_t* base, I index) {
    return reinterpret_cast<U>(
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), reinterpret_cast<__m256i>(index), 4));
}

VV_INLINE void BlockOffsets(I x, I y, U stride, std::uint32_t* offsets) {
    const U o = reinterpret_cast<U>(y) * stride + reinterpret_cast<U>(x);
    __builtin_memcpy(offsets, &o, sizeof o);
}

// The first n (1..7) pixels, with plain moves: the masked moves would do it in one instruction
// each, but some processors run those very slowly.
VV_INLINE __m128i LoadUpTo4(const std::uint32_t* p, int n) {
    switch (n) {
        case 1:
            return _mm_cvtsi32_si128(static_cast<int>(p[0]));
        case 2:
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        case 3:
            return _mm_insert_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                    static_cast<int>(p[2]), 2);
        default:
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
}
VV_INLINE void StoreUpTo4(std::uint32_t* p, __m128i v, int n) {
    switch (n) {
        case 1:
            p[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
            break;
        case 2:
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
            break;
        case 3:
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
            p[2] = static_cast<std::uint32_t>(_mm_extract_epi32(v, 2));
            break;
        default:
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
            break;
    }
}
VV_INLINE U LoadPartial(const std::uint32_t* p, int n) {
    if (n <= 4) {
        return reinterpret_cast<U>(_mm256_zextsi128_si256(LoadUpTo4(p, n)));
    }
    return reinterpret_cast<U>(
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                LoadUpTo4(p + 4, n - 4), 1));
}
VV_INLINE void StorePartial(std::uint32_t* p, U v, int n) {
    const __m256i x = reinterpret_cast<__m256i>(v);
    if (n <= 4) {
        StoreUpTo4(p, _mm256_castsi256_si128(x), n);
        return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(x));
    StoreUpTo4(p + 4, _mm256_extracti128_si256(x, 1), n - 4);
}

// 16-bit lanes: one H holds 4 pixels x 4 channels.
typedef __m256i H;
VV_INLINE H Add16(H a, H b) {
    return _mm256_add_epi16(a, b);
}
VV_INLINE H Sub16(H a, H b) {
    return _mm256_sub_epi16(a, b);
}
VV_INLINE H Shl16(H a, int n) {
    return _mm256_slli_epi16(a, n);
}
VV_INLINE H Shr16(H a, int n) {
    return _mm256_srli_epi16(a, n);
}
VV_INLINE H MulLo16(H a, H b) {
    return _mm256_mullo_epi16(a, b);
}
VV_INLINE H MulHiU16(H a, H b) {
    return _mm256_mulhi_epu16(a, b);
}
VV_INLINE H AddSatU16(H a, H b) {
    return _mm256_adds_epu16(a, b);
}
VV_INLINE H Splat16(int v) {
    return _mm256_set1_epi16(static_cast<short>(v));
}
VV_INLINE H Pattern16(int r, int g, int b, int a) {
    const short cr = static_cast<short>(r), cg = static_cast<short>(g), cb = static_cast<short>(b),
                ca = static_cast<short>(a);
    return _mm256_setr_epi16(cr, cg, cb, ca, cr, cg, cb, ca, cr, cg, cb, ca, cr, cg, cb, ca);
}
// Each pixel's words from rgb, its alpha word from alpha.
VV_INLINE H AlphaLaneFrom(H rgb, H alpha) {
    return _mm256_blend_epi16(rgb, alpha, 0x88);
}
// The four colour bytes as words times 257, over every pixel.
VV_INLINE H ColorPattern(const std::uint8_t* color) {
    std::int32_t bytes;
    __builtin_memcpy(&bytes, color, 4);
    const __m128i v = _mm_cvtsi32_si128(bytes);
    return _mm256_broadcastq_epi64(_mm_unpacklo_epi8(v, v));
}
VV_INLINE H BroadcastAlpha(H x) {
    const __m256i alpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7,
                                           6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(x, alpha);
}

// The 2x2 texel blocks at base[addr] (pairs at addr and addr + stride), 8 bytes per row and lane.
// The halves are pixels 0, 1, 4, 5 (first) and 2, 3, 6, 7 (second): that order lets the
// destination widen and narrow within 128-bit lanes, without crossing them.
VV_INLINE __m128i LoadTwoPairs(const std::uint32_t* a, const std::uint32_t* b) {
    long long second;
    __builtin_memcpy(&second, b, sizeof second);  // texel pairs are only 4-byte aligned
    return _mm_insert_epi64(LoadPair(a), second, 1);
}
VV_INLINE void FetchRows(const std::uint32_t* row, const std::uint32_t* offsets, H* first, H* second) {
    __m128i q01 = LoadTwoPairs(row + offsets[0], row + offsets[1]);
    __m128i q23 = LoadTwoPairs(row + offsets[2], row + offsets[3]);
    __m128i q45 = LoadTwoPairs(row + offsets[4], row + offsets[5]);
    __m128i q67 = LoadTwoPairs(row + offsets[6], row + offsets[7]);
    *first = _mm256_inserti128_si256(_mm256_castsi128_si256(q01), q45, 1);
    *second = _mm256_inserti128_si256(_mm256_castsi128_si256(q23), q67, 1);
}
VV_INLINE void FetchBlocks(const std::uint32_t* base, const std::uint32_t* offsets, std::uint32_t stride,
                           H* top0, H* top1, H* bottom0, H* bottom1) {
    FetchRows(base, offsets, top0, top1);
    FetchRows(base + stride, offsets, bottom0, bottom1);
}

VV_INLINE bool AllZero(H a, H b, H c, H d) {
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    return _mm256_testz_si256(any, any) != 0;
}

// The low word of each pixel's 32-bit lane repeated over its four channel words, in the halves'
// order: pixels 0, 1, 4, 5 and 2, 3, 6, 7 lie in the same 128-bit lanes as their sources.
VV_INLINE void SpreadToHalves(I t, H* first, H* second) {
    const __m256i spreadFirst = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                                 0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadSecond = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                                  8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    *first = _mm256_shuffle_epi8(reinterpret_cast<__m256i>(t), spreadFirst);
    *second = _mm256_shuffle_epi8(reinterpret_cast<__m256i>(t), spreadSecond);
}

// Per pixel the byte pair (64 - f, f), repeated over its four channels.
struct HWeights {
    H w;
};
VV_INLINE void HorizontalWeights(I fx, HWeights* first, HWeights* second) {
    SpreadToHalves((64 - fx) | (fx << 8), &first->w, &second->w);
}
// left * (64 - f) + right * f per channel: 0..16320.
VV_INLINE H LerpPairs(H pairs, const HWeights& w) {
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5,
                                           2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairs, order), w.w);
}
// Per pixel f * 256 (f in 0..64) in each of its four channel words.
VV_INLINE void VerticalWeights(I fy, H* first, H* second) {
    SpreadToHalves(fy << 8, first, second);
}
// top + round((bottom - top) * f / 64), as a rounding high multiply of 2 * (bottom - top)
// (within +-32640) by f * 256.
VV_INLINE H LerpRows(H top, H bottom, H w) {
    H delta = _mm256_sub_epi16(bottom, top);
    return _mm256_add_epi16(top, _mm256_mulhrs_epi16(_mm256_add_epi16(delta, delta), w));
}
// Pixels 0, 1, 4, 5 and 2, 3, 6, 7 as words, and back.
VV_INLINE void WidenPixels(U d, H* first, H* second) {
    __m256i v = reinterpret_cast<__m256i>(d);
    *first = _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
    *second = _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
}
// The same words times 257 (each byte interleaved with itself) and times 256 (after a zero byte).
VV_INLINE void WidenPixelsTimes257(U d, H* first, H* second) {
    __m256i v = reinterpret_cast<__m256i>(d);
    *first = _mm256_unpacklo_epi8(v, v);
    *second = _mm256_unpackhi_epi8(v, v);
}
VV_INLINE void WidenPixelsTimes256(U d, H* first, H* second) {
    __m256i v = reinterpret_cast<__m256i>(d);
    *first = _mm256_unpacklo_epi8(_mm256_setzero_si256(), v);
    *second = _mm256_unpackhi_epi8(_mm256_setzero_si256(), v);
}
VV_INLINE U NarrowPixels(H first, H second) {
    return reinterpret_cast<U>(_mm256_packus_epi16(first, second));
}

#include "canvas/detail/KernelsImpl.inl"

#undef VV_INLINE

}  // namespace

extern const KernelTable kAvx2KernelTable;
const KernelTable kAvx2KernelTable = MakeTable(Isa::Avx2);

}  // namespace Velvane::Gfx::detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
