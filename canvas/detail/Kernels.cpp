#include "canvas/detail/Kernels.h"

#include <cmath>

#include "canvas/detail/Round.h"

namespace Velvane::Gfx::detail {

// Defined in KernelsSse2.cpp and KernelsAvx2.cpp: plain data, so nothing compiled for AVX2 runs
// before the processor has been asked.
extern const KernelTable kSse2KernelTable;
extern const KernelTable kAvx2KernelTable;

namespace {

const KernelTable*& ActiveSlot() noexcept {
    static const KernelTable* active = Avx2Kernels() != nullptr ? Avx2Kernels() : &kSse2KernelTable;
    return active;
}

}  // namespace

bool MakeFusedImage(const ImageSampler& s, FusedImage* out) noexcept {
    if (s.width < 2 || s.height < 2 || s.tileX != TileMode::Clamp || s.tileY != TileMode::Clamp) {
        return false;
    }
    // Steps of up to 2^15 texels per pixel and offsets of up to 2^30 keep every product of the
    // planes with a coordinate below 2^15 inside 64 bits.
    constexpr double kOne = 16777216.0;  // 2^24
    const Matrix& m = s.deviceToImage;
    const double step[4] = {m.sx, m.kx, m.ky, m.sy};
    for (double v : step) {
        if (!(std::fabs(v) < 32768.0)) {
            return false;
        }
    }
    const double u0 = 0.5 * m.sx + 0.5 * m.kx + m.tx - 0.5;
    const double v0 = 0.5 * m.ky + 0.5 * m.sy + m.ty - 0.5;
    if (!(std::fabs(u0) < 1073741824.0 && std::fabs(v0) < 1073741824.0)) {
        return false;
    }
    const double halfStep = kOne / 128;
    out->pixels = s.pixels;
    out->width = s.width;
    out->height = s.height;
    out->stride = s.stride;
    out->u0 = RoundHalfAway(u0 * kOne + halfStep);
    out->ux = RoundHalfAway(m.sx * kOne);
    out->uy = RoundHalfAway(m.kx * kOne);
    out->v0 = RoundHalfAway(v0 * kOne + halfStep);
    out->vx = RoundHalfAway(m.ky * kOne);
    out->vy = RoundHalfAway(m.sy * kOne);
    // With scale 1, pixel centre x + 0.5 maps to texel position x + 0.5 + tx: texel x + tx.
    const double ox = m.tx;
    const double oy = m.ty;
    out->unit = m.sx == 1 && m.kx == 0 && m.ky == 0 && m.sy == 1 && ox == std::floor(ox) &&
                oy == std::floor(oy) && std::fabs(ox) < 1073741824.0 && std::fabs(oy) < 1073741824.0;
    out->offsetX = out->unit ? static_cast<int>(ox) : 0;
    out->offsetY = out->unit ? static_cast<int>(oy) : 0;
    out->squareAlpha = s.squareAlpha;
    out->laneStepU = static_cast<std::int32_t>((out->ux + 512) >> 10);
    out->laneStepV = static_cast<std::int32_t>((out->vx + 512) >> 10);
    for (int k = 0; k < 8; ++k) {
        out->laneOffsetU[k] = static_cast<std::uint32_t>(k) * static_cast<std::uint32_t>(out->laneStepU);
        out->laneOffsetV[k] = static_cast<std::uint32_t>(k) * static_cast<std::uint32_t>(out->laneStepV);
    }
    return true;
}

bool SameFusedTexture(const FusedImage& a, const FusedImage& b) noexcept {
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.stride == b.stride &&
           a.squareAlpha == b.squareAlpha;
}

const KernelTable& Sse2Kernels() noexcept {
    return kSse2KernelTable;
}

const KernelTable* Avx2Kernels() noexcept {
    // The processor check also asks the operating system whether it saves the 256-bit registers.
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2KernelTable : nullptr;
}

const KernelTable& ActiveKernels() noexcept {
    return *ActiveSlot();
}

bool SelectKernels(Isa isa) noexcept {
    const KernelTable* table = isa == Isa::Avx2 ? Avx2Kernels() : &kSse2KernelTable;
    if (table == nullptr) {
        return false;
    }
    ActiveSlot() = table;
    return true;
}

}  // namespace Velvane::Gfx::detail
