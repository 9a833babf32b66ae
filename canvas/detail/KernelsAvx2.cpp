// The pipeline stages with 8 lanes, AVX2. Everything in this file is compiled for AVX2 and only
// ever reached through the table, which Kernels.cpp hands out after asking the processor.
#include <immintrin.h>

#include <cstdint>

#include "canvas/detail/Kernels.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace Velvane::Gfx::detail {
namespace {

constexpr int W = 8;
typedef float F __attribute__((vector_size(32)));
typedef std::int32_t I __attribute__((vector_size(32)));
typedef std::uint32_t U __attribute__((vector_size(32)));
typedef std::uint8_t B __attribute__((vector_size(8)));

inline F Min(F a, F b) { return _mm256_min_ps(a, b); }
inline F Max(F a, F b) { return _mm256_max_ps(a, b); }
inline I RoundToInt(F v) { return reinterpret_cast<I>(_mm256_cvtps_epi32(v)); }
inline F Floor(F v) { return _mm256_floor_ps(v); }
inline U Gather(const std::uint32_t* base, I index) {
    return reinterpret_cast<U>(
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), reinterpret_cast<__m256i>(index), 4));
}

inline __m256i FirstLanes(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
inline U LoadPartial(const std::uint32_t* p, int n) {
    return reinterpret_cast<U>(_mm256_maskload_epi32(reinterpret_cast<const int*>(p), FirstLanes(n)));
}
inline void StorePartial(std::uint32_t* p, U v, int n) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), FirstLanes(n), reinterpret_cast<__m256i>(v));
}

// 16-bit lanes: one H holds 4 pixels x 4 channels.
typedef __m256i H;
inline H Add16(H a, H b) { return _mm256_add_epi16(a, b); }
inline H Sub16(H a, H b) { return _mm256_sub_epi16(a, b); }
inline H Shl16(H a, int n) { return _mm256_slli_epi16(a, n); }
inline H Shr16(H a, int n) { return _mm256_srli_epi16(a, n); }
inline H MulLo16(H a, H b) { return _mm256_mullo_epi16(a, b); }
inline H MulHiU16(H a, H b) { return _mm256_mulhi_epu16(a, b); }
inline H AddSatU16(H a, H b) { return _mm256_adds_epu16(a, b); }
inline H Splat16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline H Pattern16(int r, int g, int b, int a) {
    const short cr = static_cast<short>(r), cg = static_cast<short>(g), cb = static_cast<short>(b),
                ca = static_cast<short>(a);
    return _mm256_setr_epi16(cr, cg, cb, ca, cr, cg, cb, ca, cr, cg, cb, ca, cr, cg, cb, ca);
}
inline H BroadcastAlpha(H x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }

// The 2x2 texel blocks at base[addr] (pairs at addr and addr + stride), 8 bytes per row and lane:
// top rows of lanes 0-3 (top0) and 4-7 (top1), bottom rows likewise.
inline void FetchBlocks(const std::uint32_t* base, I addr, int stride, H* top0, H* top1, H* bottom0, H* bottom1) {
    alignas(32) std::int32_t a[8];
    __builtin_memcpy(a, &addr, sizeof a);
    const std::uint32_t* below = base + stride;
    auto pair = [](const std::uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    auto rows = [&](const std::uint32_t* row, H* lo, H* hi) {
        __m128i q01 = _mm_unpacklo_epi64(pair(row + a[0]), pair(row + a[1]));
        __m128i q23 = _mm_unpacklo_epi64(pair(row + a[2]), pair(row + a[3]));
        __m128i q45 = _mm_unpacklo_epi64(pair(row + a[4]), pair(row + a[5]));
        __m128i q67 = _mm_unpacklo_epi64(pair(row + a[6]), pair(row + a[7]));
        *lo = _mm256_inserti128_si256(_mm256_castsi128_si256(q01), q23, 1);
        *hi = _mm256_inserti128_si256(_mm256_castsi128_si256(q45), q67, 1);
    };
    rows(base, top0, top1);
    rows(below, bottom0, bottom1);
}

// Per lane the byte pair (64 - f, f), repeated over the lane's four channels.
struct HWeights {
    H w;
};
inline void HorizontalWeights(I fx, HWeights* lo, HWeights* hi) {
    I t = (64 - fx) | (fx << 8);
    t = t | (t << 16);
    lo->w = _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(t), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    hi->w = _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(t), _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7));
}
// left * (64 - f) + right * f per channel: 0..16320.
inline H LerpPairs(H pairs, const HWeights& w) {
    const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                           3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairs, order), w.w);
}
// Per lane f * 256 (f in 0..64) in each of its four channel words.
inline void VerticalWeights(I fy, H* lo, H* hi) {
    I t = (fy << 8) | (fy << 24);
    *lo = _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(t), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    *hi = _mm256_permutevar8x32_epi32(reinterpret_cast<__m256i>(t), _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7));
}
// top + round((bottom - top) * f / 64), as a rounding high multiply of 2 * (bottom - top)
// (within +-32640) by f * 256.
inline H LerpRows(H top, H bottom, H w) {
    H delta = _mm256_sub_epi16(bottom, top);
    return _mm256_add_epi16(top, _mm256_mulhrs_epi16(_mm256_add_epi16(delta, delta), w));
}
inline void WidenPixels(U d, H* lo, H* hi) {
    __m256i v = reinterpret_cast<__m256i>(d);
    *lo = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v));
    *hi = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1));
}
inline U NarrowPixels(H lo, H hi) {
    return reinterpret_cast<U>(_mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8));
}

#include "canvas/detail/KernelsImpl.inl"

}  // namespace

extern const KernelTable kAvx2KernelTable;
const KernelTable kAvx2KernelTable = MakeTable(Isa::Avx2);

}  // namespace Velvane::Gfx::detail

#pragma GCC pop_options
