// The pipeline stages, written once for any lane count. Included by KernelsSse2.cpp and
// KernelsAvx2.cpp inside an anonymous namespace, after they define:
//   W               lanes per vector (4 or 8)
//   F, I, U, B      vectors of W floats, int32s, uint32s and uint8s (GCC vector extensions)
//   Min, Max        per-lane minimum / maximum of F (the second operand wins when one is NaN)
//   Floor           per-lane floor of F for |v| <= 2^22
//   RoundToInt      per-lane F -> I, rounding to nearest, ties to even
//   Gather          U from base[index] per lane
//   LoadPartial, StorePartial   the first n (< W) pixels of a U, touching no memory beyond them
//   VV_INLINE       the forced-inline marker
//   BlockOffsets    per lane y * stride + x, into an array (the fused path's texel block offsets)
// and, for the fused 16-bit path, H (16-bit lanes holding half a group: W/2 pixels x 4 channels)
// with exact integer helpers (Add16, Sub16, Shl16, Shr16, MulLo16, MulHiU16, AddSatU16, Splat16,
// Pattern16, ColorPattern, BroadcastAlpha, AlphaLaneFrom, FetchBlocks, AllZero, HorizontalWeights, LerpPairs,
// VerticalWeights, LerpRows, WidenPixels, WidenPixelsTimes257, WidenPixelsTimes256, NarrowPixels); see their
// definitions for the fixed-point formats.
// Nothing here may use library templates: this code is compiled once per instruction set, and a
// shared inline function could be merged across the two builds by the linker.

constexpr float kInv255 = 1.0f / 255.0f;
// Coordinates are limited to +-2^22 before flooring: far outside any image, still exact integers.
constexpr float kCoordLimit = 4194304.0f;

inline F LoadF(const float* p) {
    F v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline void StoreF(float* p, F v) {
    __builtin_memcpy(p, &v, sizeof v);
}
inline U LoadU(const std::uint32_t* p) {
    U v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline void StoreU(std::uint32_t* p, U v) {
    __builtin_memcpy(p, &v, sizeof v);
}
inline F Splat(float s) {
    return F{} + s;
}

inline I SplatI(int s) {
    return I{} + s;
}
inline I Iota() {
    I v{};
    for (int i = 0; i < W; ++i) {
        v[i] = i;
    }
    return v;
}
inline F ToF(I v) {
    return __builtin_convertvector(v, F);
}
inline I TruncToInt(F v) {
    return __builtin_convertvector(v, I);
}
inline F Clamp01(F v) {
    return Min(Max(v, Splat(0.0f)), Splat(1.0f));
}
inline F LimitCoord(F v) {
    return Min(Max(v, Splat(-kCoordLimit)), Splat(kCoordLimit));
}
inline I MinI(I a, I b) {
    return a < b ? a : b;
}
inline I MaxI(I a, I b) {
    return a > b ? a : b;
}
// Pixel centres x + lane + 0.5; exact for x below 2^24.
inline F CentersX(int x) {
    return ToF(SplatI(x) + Iota()) + 0.5f;
}
inline float CenterY(int y) {
    return static_cast<float>(y) + 0.5f;
}

struct C4 {
    F r, g, b, a;
};

inline C4 LoadSpan(const ColorSpan& s, int i) {
    return {LoadF(s.r + i), LoadF(s.g + i), LoadF(s.b + i), LoadF(s.a + i)};
}
inline void StoreSpan(ColorSpan* s, int i, const C4& c) {
    StoreF(s->r + i, c.r);
    StoreF(s->g + i, c.g);
    StoreF(s->b + i, c.b);
    StoreF(s->a + i, c.a);
}

inline F Channel0(U p) {
    return ToF(reinterpret_cast<I>(p & 0xFFu));
}
inline F Channel1(U p) {
    return ToF(reinterpret_cast<I>((p >> 8) & 0xFFu));
}
inline F Channel2(U p) {
    return ToF(reinterpret_cast<I>((p >> 16) & 0xFFu));
}
inline F Channel3(U p) {
    return ToF(reinterpret_cast<I>(p >> 24));
}

inline C4 Unpack(U p) {
    const F k = Splat(kInv255);
    return {Channel0(p) * k, Channel1(p) * k, Channel2(p) * k, Channel3(p) * k};
}

inline U Pack(const C4& c) {
    const F k = Splat(255.0f);
    U r = reinterpret_cast<U>(RoundToInt(Clamp01(c.r) * k));
    U g = reinterpret_cast<U>(RoundToInt(Clamp01(c.g) * k));
    U b = reinterpret_cast<U>(RoundToInt(Clamp01(c.b) * k));
    U a = reinterpret_cast<U>(RoundToInt(Clamp01(c.a) * k));
    return r | (g << 8) | (b << 16) | (a << 24);
}

template <BlendMode M>
inline C4 Blend(const C4& s, const C4& d) {
    if constexpr (M == BlendMode::SrcOver) {
        F ia = 1.0f - s.a;
        return {s.r + d.r * ia, s.g + d.g * ia, s.b + d.b * ia, s.a + d.a * ia};
    } else if constexpr (M == BlendMode::Plus) {
        const F one = Splat(1.0f);
        return {Min(s.r + d.r, one), Min(s.g + d.g, one), Min(s.b + d.b, one), Min(s.a + d.a, one)};
    } else if constexpr (M == BlendMode::DstIn) {
        return {d.r * s.a, d.g * s.a, d.b * s.a, d.a * s.a};
    } else {
        static_assert(M == BlendMode::Modulate);
        return {s.r * d.r, s.g * d.g, s.b * d.b, s.a * d.a};
    }
}

// Calls f.template operator()<M>() for the runtime mode.
template <class Fn>
inline void WithBlendMode(BlendMode mode, Fn&& f) {
    switch (mode) {
        case BlendMode::SrcOver:
            f.template operator()<BlendMode::SrcOver>();
            break;
        case BlendMode::Plus:
            f.template operator()<BlendMode::Plus>();
            break;
        case BlendMode::DstIn:
            f.template operator()<BlendMode::DstIn>();
            break;
        case BlendMode::Modulate:
            f.template operator()<BlendMode::Modulate>();
            break;
    }
}

// ---- source stages ----

template <TileMode T>
inline I TileIndex(I i, I size, I maxIndex, F invSize) {
    if constexpr (T == TileMode::Repeat) {
        // i mod size for |i| <= 2^22 + 1: the float quotient may be one off, the two fix-ups
        // bring the remainder into 0..size-1.
        F q = Floor(ToF(i) * invSize);
        i = i - TruncToInt(q) * size;
        i = i < 0 ? i + size : i;
        i = i >= size ? i - size : i;
    }
    // Also the memory-safety net for the repeat case.
    return MinI(MaxI(i, SplatI(0)), maxIndex);
}

template <TileMode TX, TileMode TY>
void SampleImageTiled(const ImageSampler& s, int x, int y, int n, ColorSpan* out) {
    const Matrix& m = s.deviceToImage;
    const float py = CenterY(y);
    const float rowU = py * m.kx + m.tx;
    const float rowV = py * m.sy + m.ty;
    const I width = SplatI(s.width);
    const I height = SplatI(s.height);
    const I maxX = SplatI(s.width - 1);
    const I maxY = SplatI(s.height - 1);
    const F invW = Splat(1.0f / static_cast<float>(s.width));
    const F invH = Splat(1.0f / static_cast<float>(s.height));
    const I stride = SplatI(s.stride);
    const F k = Splat(kInv255);
    for (int i = 0; i < n; i += W) {
        F px = CentersX(x + i);
        // The four texels around the sample point: pixel centres sit at i + 0.5 in image space.
        F u = LimitCoord((px * m.sx + rowU) - 0.5f);
        F v = LimitCoord((px * m.ky + rowV) - 0.5f);
        F fu = Floor(u);
        F fv = Floor(v);
        F wx = u - fu;
        F wy = v - fv;
        I x0 = TruncToInt(fu);
        I y0 = TruncToInt(fv);
        I x1 = TileIndex<TX>(x0 + 1, width, maxX, invW);
        x0 = TileIndex<TX>(x0, width, maxX, invW);
        I y1 = TileIndex<TY>(y0 + 1, height, maxY, invH);
        y0 = TileIndex<TY>(y0, height, maxY, invH);
        I row0 = y0 * stride;
        I row1 = y1 * stride;
        U p00 = Gather(s.pixels, row0 + x0);
        U p10 = Gather(s.pixels, row0 + x1);
        U p01 = Gather(s.pixels, row1 + x0);
        U p11 = Gather(s.pixels, row1 + x1);
        F ix = 1.0f - wx;
        F iy = 1.0f - wy;
        F w00 = (ix * iy) * k;
        F w10 = (wx * iy) * k;
        F w01 = (ix * wy) * k;
        F w11 = (wx * wy) * k;
        StoreF(out->r + i,
               (Channel0(p00) * w00 + Channel0(p10) * w10) + (Channel0(p01) * w01 + Channel0(p11) * w11));
        StoreF(out->g + i,
               (Channel1(p00) * w00 + Channel1(p10) * w10) + (Channel1(p01) * w01 + Channel1(p11) * w11));
        StoreF(out->b + i,
               (Channel2(p00) * w00 + Channel2(p10) * w10) + (Channel2(p01) * w01 + Channel2(p11) * w11));
        StoreF(out->a + i,
               (Channel3(p00) * w00 + Channel3(p10) * w10) + (Channel3(p01) * w01 + Channel3(p11) * w11));
    }
}

void SampleImage(const ImageSampler& s, int x, int y, int n, ColorSpan* out) {
    if (s.tileX == TileMode::Clamp) {
        if (s.tileY == TileMode::Clamp) {
            SampleImageTiled<TileMode::Clamp, TileMode::Clamp>(s, x, y, n, out);
        } else {
            SampleImageTiled<TileMode::Clamp, TileMode::Repeat>(s, x, y, n, out);
        }
    } else if (s.tileY == TileMode::Clamp) {
        SampleImageTiled<TileMode::Repeat, TileMode::Clamp>(s, x, y, n, out);
    } else {
        SampleImageTiled<TileMode::Repeat, TileMode::Repeat>(s, x, y, n, out);
    }
}

void LinearGradient(const GradientSampler& s, int x, int y, int n, ColorSpan* out) {
    const float row = CenterY(y) * s.t.b + s.t.c;
    const bool repeat = s.tile == TileMode::Repeat;
    for (int i = 0; i < n; i += W) {
        F t = CentersX(x + i) * s.t.a + row;
        if (repeat) {
            t = LimitCoord(t);
            t = t - Floor(t);
        } else {
            t = Clamp01(t);
        }
        F a = s.c0.a + (s.c1.a - s.c0.a) * t;
        StoreF(out->r + i, (s.c0.r + (s.c1.r - s.c0.r) * t) * a);
        StoreF(out->g + i, (s.c0.g + (s.c1.g - s.c0.g) * t) * a);
        StoreF(out->b + i, (s.c0.b + (s.c1.b - s.c0.b) * t) * a);
        StoreF(out->a + i, a);
    }
}

void OpacityRamp(const Matrix& m, float opacity, int x, int y, int n, ColorSpan* out) {
    const float row = CenterY(y) * m.kx + m.tx;
    for (int i = 0; i < n; i += W) {
        F px = CentersX(x + i) * m.sx + row;
        F a = px * opacity;
        F k = opacity * a;
        StoreSpan(out, i, {k, k, k, a});
    }
}

void FillConstant(const Color4f& c, int n, ColorSpan* out) {
    const C4 v{Splat(c.r), Splat(c.g), Splat(c.b), Splat(c.a)};
    for (int i = 0; i < n; i += W) {
        StoreSpan(out, i, v);
    }
}

inline F EvalPlane(const Plane& p, F px, float py) {
    return Clamp01(px * p.a + (py * p.b + p.c));
}

void FillPlanes(const ColorPlanes& p, int x, int y, int n, ColorSpan* out) {
    const float py = CenterY(y);
    for (int i = 0; i < n; i += W) {
        F px = CentersX(x + i);
        StoreSpan(
            out, i,
            {EvalPlane(p.r, px, py), EvalPlane(p.g, px, py), EvalPlane(p.b, px, py), EvalPlane(p.a, px, py)});
    }
}

void LoadPixels(const std::uint32_t* pixels, int n, ColorSpan* out) {
    int i = 0;
    for (; i + W <= n; i += W) {
        StoreSpan(out, i, Unpack(LoadU(pixels + i)));
    }
    if (i < n) {
        StoreSpan(out, i, Unpack(LoadPartial(pixels + i, n - i)));
    }
}

// ---- in-place stages ----

void ModulatePlanes(const ColorPlanes& p, int x, int y, int n, ColorSpan* io) {
    const float py = CenterY(y);
    for (int i = 0; i < n; i += W) {
        F px = CentersX(x + i);
        C4 c = LoadSpan(*io, i);
        StoreSpan(io, i,
                  {c.r * EvalPlane(p.r, px, py), c.g * EvalPlane(p.g, px, py), c.b * EvalPlane(p.b, px, py),
                   c.a * EvalPlane(p.a, px, py)});
    }
}

void Scale(float factor, int n, ColorSpan* io) {
    for (int i = 0; i < n; i += W) {
        C4 c = LoadSpan(*io, i);
        StoreSpan(io, i, {c.r * factor, c.g * factor, c.b * factor, c.a * factor});
    }
}

void ColorMatrix(const float* m, int n, ColorSpan* io) {
    for (int i = 0; i < n; i += W) {
        C4 c = LoadSpan(*io, i);
        // Unpremultiply; a transparent pixel stays black.
        F inv = c.a > 0.0f ? 1.0f / c.a : Splat(0.0f);
        F r = c.r * inv;
        F g = c.g * inv;
        F b = c.b * inv;
        F a = c.a;
        F nr = Clamp01((((r * m[0] + g * m[1]) + b * m[2]) + a * m[3]) + m[4]);
        F ng = Clamp01((((r * m[5] + g * m[6]) + b * m[7]) + a * m[8]) + m[9]);
        F nb = Clamp01((((r * m[10] + g * m[11]) + b * m[12]) + a * m[13]) + m[14]);
        F na = Clamp01((((r * m[15] + g * m[16]) + b * m[17]) + a * m[18]) + m[19]);
        StoreSpan(io, i, {nr * na, ng * na, nb * na, na});
    }
}

void BlendSpans(BlendMode mode, int n, const ColorSpan& src, ColorSpan* dst) {
    WithBlendMode(mode, [&]<BlendMode M>() {
        for (int i = 0; i < n; i += W) {
            StoreSpan(dst, i, Blend<M>(LoadSpan(src, i), LoadSpan(*dst, i)));
        }
    });
}

// ---- destination stages ----

inline C4 ClampedSource(const ColorSpan& src, int i) {
    return {Clamp01(LoadF(src.r + i)), Clamp01(LoadF(src.g + i)), Clamp01(LoadF(src.b + i)),
            Clamp01(LoadF(src.a + i))};
}

void BlendOnto(BlendMode mode, const ColorSpan& src, std::uint32_t* dst, int n) {
    WithBlendMode(mode, [&]<BlendMode M>() {
        int i = 0;
        for (; i + W <= n; i += W) {
            StoreU(dst + i, Pack(Blend<M>(ClampedSource(src, i), Unpack(LoadU(dst + i)))));
        }
        if (i < n) {
            StorePartial(dst + i, Pack(Blend<M>(ClampedSource(src, i), Unpack(LoadPartial(dst + i, n - i)))),
                         n - i);
        }
    });
}

// OpacityRamp, ModulatePlanes, Scale (unless alpha is 1) and BlendOnto over a run of any length,
// in one pass: every lane goes through the same operations as through the stages one by one.
void RampPlanesOnto(const Matrix& m, float opacity, const ColorPlanes& p, float alpha, BlendMode mode, int x,
                    int y, int n, std::uint32_t* dst) {
    const float row = CenterY(y) * m.kx + m.tx;
    const float py = CenterY(y);
    auto shade = [&](int i) {
        const F centers = CentersX(x + i);
        const F px = centers * m.sx + row;
        const F a = px * opacity;
        const F k = opacity * a;
        C4 c{k * EvalPlane(p.r, centers, py), k * EvalPlane(p.g, centers, py), k * EvalPlane(p.b, centers, py),
             a * EvalPlane(p.a, centers, py)};
        if (alpha != 1) {
            c = {c.r * alpha, c.g * alpha, c.b * alpha, c.a * alpha};
        }
        return C4{Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
    };
    WithBlendMode(mode, [&]<BlendMode M>() {
        int i = 0;
        for (; i + W <= n; i += W) {
            StoreU(dst + i, Pack(Blend<M>(shade(i), Unpack(LoadU(dst + i)))));
        }
        if (i < n) {
            StorePartial(dst + i, Pack(Blend<M>(shade(i), Unpack(LoadPartial(dst + i, n - i)))), n - i);
        }
    });
}

inline U BlendCoverageGroup(BlendMode, const C4& blended, const C4& d, B coverage) {
    F c = ToF(__builtin_convertvector(coverage, I)) * kInv255;
    return Pack({d.r + (blended.r - d.r) * c, d.g + (blended.g - d.g) * c, d.b + (blended.b - d.b) * c,
                 d.a + (blended.a - d.a) * c});
}

void BlendOntoCoverage(BlendMode mode, const ColorSpan& src, const std::uint8_t* coverage, std::uint32_t* dst,
                       int n) {
    WithBlendMode(mode, [&]<BlendMode M>() {
        int i = 0;
        for (; i + W <= n; i += W) {
            B cov;
            __builtin_memcpy(&cov, coverage + i, sizeof cov);
            C4 d = Unpack(LoadU(dst + i));
            StoreU(dst + i, BlendCoverageGroup(M, Blend<M>(ClampedSource(src, i), d), d, cov));
        }
        if (i < n) {
            B cov{};
            for (int k = 0; k < n - i; ++k) {
                cov[k] = coverage[i + k];
            }
            C4 d = Unpack(LoadPartial(dst + i, n - i));
            StorePartial(dst + i, BlendCoverageGroup(M, Blend<M>(ClampedSource(src, i), d), d, cov), n - i);
        }
    });
}

// ---- fused textured span, 16-bit fixed point ----
//
// Formats: texels interpolate to t = texel * 64 (0..16320) with 1/64 pixel weights; the colour
// is c * 257 (0..65535), so s = mulhi(t * 4, c * 257) is the source in 1/256 units (0..65280).
// SrcOver adds d * (1 - sa) as mulhi(d * 257, 65280 - sa); the result is rounded to 8 bits.

template <BlendMode M>
inline H BlendFixed(H t, H color, H d) {
    H s = MulHiU16(Shl16(t, 2), color);
    H out;
    if constexpr (M == BlendMode::SrcOver) {
        out = AddSatU16(s, MulHiU16(d, Sub16(Splat16(65280), BroadcastAlpha(s))));
    } else {
        static_assert(M == BlendMode::Plus);
        out = AddSatU16(s, d);
    }
    return Shr16(AddSatU16(out, Splat16(128)), 8);
}

// The destination as BlendFixed wants it: d * 257 for SrcOver, d * 256 for Plus.
template <BlendMode M>
VV_INLINE void WidenDestination(U d, H* first, H* second) {
    if constexpr (M == BlendMode::SrcOver) {
        WidenPixelsTimes257(d, first, second);
    } else {
        WidenPixelsTimes256(d, first, second);
    }
}

// The sampled texel (t = texel * 64), or with squareAlpha its (R A^2, G A^2, B A^2, A^2). A is
// taken to 1/65535 (a * 257 from the 8.6 value) so an opaque texel stays exactly as it was.
template <bool Square>
VV_INLINE H Texel(H t) {
    if constexpr (Square) {
        const H alpha = BroadcastAlpha(t);
        const H a = Add16(Shl16(alpha, 2), Shr16(alpha, 6));
        return Shr16(MulHiU16(Shl16(t, 2), AlphaLaneFrom(MulHiU16(a, a), a)), 2);
    } else {
        return t;
    }
}

// Positions step along a run in fixed point: 1/16384 texel (1/64 for the weights, 8 more bits
// so the per-pixel step stays accurate), in 32-bit lanes that wrap modulo 2^32. A pixel's
// position is its run's first position plus its distance from there times the rounded step, so
// it depends on where its run starts, never on the lane count. Runs whose pixels might leave
// +-kFixedLimit texels take the float stages instead.
constexpr std::int64_t kFixedLimit = std::int64_t{65536} << 14;

// What every group of one shape's fused fill shares.
struct FusedShape {
    const std::uint32_t* pixels;
    U stride;
    I maxPairX, maxPairY;
    H color;
};

inline FusedShape MakeFusedShape(const FusedImage& f, const std::uint8_t color[4]) {
    return {f.pixels, U{} + static_cast<std::uint32_t>(f.stride), SplatI(f.width - 2), SplatI(f.height - 2),
            ColorPattern(color)};
}

// How one mapping's positions step along a row.
struct FusedSteps {
    U laneU, laneV;        // lane k: k steps
    U stepU, stepV;        // one group further
    std::uint32_t du, dv;  // one pixel further
};

inline FusedSteps MakeFusedSteps(const FusedImage& f) {
    const auto du = static_cast<std::uint32_t>(f.laneStepU);
    const auto dv = static_cast<std::uint32_t>(f.laneStepV);
    return {LoadU(f.laneOffsetU), LoadU(f.laneOffsetV), U{} + du * W, U{} + dv * W, du, dv};
}

// Interior: every lane's 2x2 block lies inside the image, so the edge handling can be skipped.
// Otherwise every lane is clamped onto the image, whatever its position: lanes past the run's
// end read texels too.
template <BlendMode M, bool Interior, bool Square>
VV_INLINE void FusedGroup(const FusedShape& s, U positionU, U positionV, std::uint32_t* dst, int n) {
    const I u = reinterpret_cast<I>(positionU);
    const I v = reinterpret_cast<I>(positionV);
    I x0 = u >> 14;
    I y0 = v >> 14;
    I fx = reinterpret_cast<I>(reinterpret_cast<U>(u << 18) >> 26);  // bits 8..13
    I fy = reinterpret_cast<I>(reinterpret_cast<U>(v << 18) >> 26);
    if constexpr (!Interior) {
        // Past the left or top edge the block starts at the first column or row with weight 0 on
        // the second; past the right or bottom edge it ends at the last one with weight 64 on it:
        // both taps then see the edge texel.
        const I zero = SplatI(0);
        fx = x0 < zero ? zero : fx;
        fx = x0 > s.maxPairX ? SplatI(64) : fx;
        fy = y0 < zero ? zero : fy;
        fy = y0 > s.maxPairY ? SplatI(64) : fy;
        x0 = MinI(MaxI(x0, zero), s.maxPairX);
        y0 = MinI(MaxI(y0, zero), s.maxPairY);
    }
    std::uint32_t offsets[W];
    BlockOffsets(x0, y0, s.stride, offsets);
    H top0, top1, bottom0, bottom1;
    FetchBlocks(s.pixels, offsets, s.stride[0], &top0, &top1, &bottom0, &bottom1);
    // A transparent source leaves SrcOver and Plus destinations exactly as they are: sprites'
    // transparent surroundings cost only their texel reads.
    if (AllZero(top0, top1, bottom0, bottom1)) {
        return;
    }
    HWeights h0, h1;
    HorizontalWeights(fx, &h0, &h1);
    H v0, v1;
    VerticalWeights(fy, &v0, &v1);
    H t0 = Texel<Square>(LerpRows(LerpPairs(top0, h0), LerpPairs(bottom0, h0), v0));
    H t1 = Texel<Square>(LerpRows(LerpPairs(top1, h1), LerpPairs(bottom1, h1), v1));
    const U d = n == W ? LoadU(dst) : LoadPartial(dst, n);
    H d0, d1;
    WidenDestination<M>(d, &d0, &d1);
    const U out = NarrowPixels(BlendFixed<M>(t0, s.color, d0), BlendFixed<M>(t1, s.color, d1));
    if (n == W) {
        StoreU(dst, out);
    } else {
        StorePartial(dst, out, n);
    }
}

// Pixels 0..n-1 of dst: 0..seam-1 stepping by a from (uA, vA), seam..n-1 by b from (uB, vB),
// each the position of its part's first pixel. One loop for whole groups and the last, partial
// one, so the positions stay where they are.
template <BlendMode M, bool Interior, bool Square>
VV_INLINE void FusedRun(const FusedShape& s, const FusedSteps& a, std::uint32_t uA, std::uint32_t vA,
                        int seam, const FusedSteps& b, std::uint32_t uB, std::uint32_t vB, int n,
                        std::uint32_t* dst) {
    U u = uA + a.laneU;
    U v = vA + a.laneV;
    int i = 0;
    for (; i + W <= seam; i += W) {
        FusedGroup<M, Interior, Square>(s, u, v, dst + i, W);
        u += a.stepU;
        v += a.stepV;
    }
    // The group holding the seam takes its lanes from the seam on from the second part, every
    // later group all of them.
    const int k = seam - i;
    const I second = Iota() >= SplatI(k);
    const auto back = static_cast<std::uint32_t>(k);
    U nextU = (uB - back * b.du) + b.laneU;
    U nextV = (vB - back * b.dv) + b.laneV;
    u = second ? nextU : u;
    v = second ? nextV : v;
    for (; i < n; i += W) {
        FusedGroup<M, Interior, Square>(s, u, v, dst + i, n - i < W ? n - i : W);
        nextU += b.stepU;
        nextV += b.stepV;
        u = nextU;
        v = nextV;
    }
}

// The 1:1 case: the texels of a row, straight. t = texel * 64 as the general path computes it
// with zero weights, so both give the same pixels.
template <BlendMode M, bool Square>
void FusedUnitRun(const std::uint32_t* texels, H color, int n, std::uint32_t* dst) {
    auto group = [&](U texel, U d) {
        H t0, t1, d0, d1;
        WidenPixels(texel, &t0, &t1);
        WidenDestination<M>(d, &d0, &d1);
        return NarrowPixels(BlendFixed<M>(Texel<Square>(Shl16(t0, 6)), color, d0),
                            BlendFixed<M>(Texel<Square>(Shl16(t1, 6)), color, d1));
    };
    int i = 0;
    for (; i + W <= n; i += W) {
        StoreU(dst + i, group(LoadU(texels + i), LoadU(dst + i)));
    }
    if (i < n) {
        StorePartial(dst + i, group(LoadPartial(texels + i, n - i), LoadPartial(dst + i, n - i)), n - i);
    }
}

// Row y's pixels from x0 on, through the texel at pixel x, straight, or null when the mapping is
// not 1:1 or those count texels are not all inside the image.
inline const std::uint32_t* UnitTexels(const FusedImage& f, int x, int y, int count) {
    if (!f.unit) {
        return nullptr;
    }
    const std::int64_t tx = static_cast<std::int64_t>(x) + f.offsetX;
    const std::int64_t ty = static_cast<std::int64_t>(y) + f.offsetY;
    if (tx >= 0 && tx + count <= f.width && ty >= 0 && ty < f.height) {
        return f.pixels + ty * f.stride + tx;
    }
    return nullptr;
}

// Pixels x0..x1-1 of row y (dst points at x0) in parts x0..seam-1 through left and seam..x1-1
// through right (either part may be empty); the two map the same image. False, with nothing
// drawn, when a part has a pixel beyond the fixed-point range: the decision looks at the pixels
// only, never at the lanes past them, so both lane counts decide alike.
template <BlendMode M, bool Square>
VV_INLINE bool FusedSpanFill(const FusedImage& left, const FusedSteps& leftSteps, const FusedImage& right,
                             const FusedSteps& rightSteps, const FusedShape& s, int y, int x0, int seam,
                             int x1, std::uint32_t* dst) {
    const int n = x1 - x0;
    const int split = seam - x0;
    const bool hasLeft = split > 0;
    const bool hasRight = seam < x1;
    if (left.unit || right.unit) {
        // 1:1 parts read their texels straight; the general path would give the same pixels.
        const std::uint32_t* l = hasLeft ? UnitTexels(left, x0, y, split) : nullptr;
        const std::uint32_t* r = hasRight ? UnitTexels(right, seam, y, x1 - seam) : nullptr;
        if ((l != nullptr || !hasLeft) && (r != nullptr || !hasRight)) {
            if (hasLeft) {
                FusedUnitRun<M, Square>(l, s.color, split, dst);
            }
            if (hasRight) {
                FusedUnitRun<M, Square>(r, s.color, x1 - seam, dst + split);
            }
            return true;
        }
    }
    // The first part's mapping and the second's; a single part is the second part of an empty
    // first, or the first part of a second that only continues it past the end.
    const FusedImage& fa = hasLeft ? left : right;
    const FusedSteps& sa = hasLeft ? leftSteps : rightSteps;
    const FusedImage& fb = hasRight ? right : left;
    const FusedSteps& sb = hasRight ? rightSteps : leftSteps;
    // From 1/2^24 to the lanes' 1/2^14: the parts' first positions, exact.
    const std::int64_t uA = (fa.u0 + y * fa.uy + x0 * fa.ux) >> 10;
    const std::int64_t vA = (fa.v0 + y * fa.vy + x0 * fa.vx) >> 10;
    const std::int64_t uB = hasRight ? (fb.u0 + y * fb.uy + seam * fb.ux) >> 10
                                     : uA + static_cast<std::int64_t>(split) * fa.laneStepU;
    const std::int64_t vB = hasRight ? (fb.v0 + y * fb.vy + seam * fb.vx) >> 10
                                     : vA + static_cast<std::int64_t>(split) * fa.laneStepV;
    // The lanes hold first + k step exactly, so a part's extremes are its ends.
    auto inRange = [](std::int64_t a) { return a > -kFixedLimit && a < kFixedLimit; };
    auto partInRange = [&](std::int64_t u, std::int64_t v, const FusedImage& f, std::int64_t last) {
        return inRange(u) && inRange(v) && inRange(u + last * f.laneStepU) && inRange(v + last * f.laneStepV);
    };
    if ((hasLeft && !partInRange(uA, vA, fa, split - 1)) ||
        (hasRight && !partInRange(uB, vB, fb, n - split - 1))) {
        return false;
    }
    // Interior when the first texel of every lane's block is within 0..size-2 on both axes: the
    // first part's pixels, and the second's up to the end of the last group.
    auto inside = [](std::int64_t first, std::int64_t step, std::int64_t last, int size) {
        const std::int64_t end = first + last * step;
        const std::int64_t low = first < end ? first : end;
        const std::int64_t high = first < end ? end : first;
        return low >= 0 && (high >> 14) <= size - 2;
    };
    const std::int64_t lastLaneB = (n + W - 1) / W * W - 1 - split;
    const bool interior =
        (!hasLeft ||
         (inside(uA, fa.laneStepU, split - 1, fa.width) && inside(vA, fa.laneStepV, split - 1, fa.height))) &&
        (lastLaneB < 0 ||
         (inside(uB, fb.laneStepU, lastLaneB, fb.width) && inside(vB, fb.laneStepV, lastLaneB, fb.height)));
    const auto lane = [](std::int64_t p) { return static_cast<std::uint32_t>(p); };
    if (interior) {
        FusedRun<M, true, Square>(s, sa, lane(uA), lane(vA), split, sb, lane(uB), lane(vB), n, dst);
    } else {
        FusedRun<M, false, Square>(s, sa, lane(uA), lane(vA), split, sb, lane(uB), lane(vB), n, dst);
    }
    return true;
}

template <BlendMode M, bool Square>
bool ImageModulateOntoBlend(const FusedImage& f, const std::uint8_t color[4], int x, int y, int n,
                            std::uint32_t* dst) {
    const FusedSteps steps = MakeFusedSteps(f);
    return FusedSpanFill<M, Square>(f, steps, f, steps, MakeFusedShape(f, color), y, x, x, x + n, dst);
}

bool ImageModulateOnto(const FusedImage& f, const std::uint8_t color[4], BlendMode mode, int x, int y, int n,
                       std::uint32_t* dst) {
    if (mode == BlendMode::Plus) {
        return f.squareAlpha ? ImageModulateOntoBlend<BlendMode::Plus, true>(f, color, x, y, n, dst)
                             : ImageModulateOntoBlend<BlendMode::Plus, false>(f, color, x, y, n, dst);
    }
    return f.squareAlpha ? ImageModulateOntoBlend<BlendMode::SrcOver, true>(f, color, x, y, n, dst)
                         : ImageModulateOntoBlend<BlendMode::SrcOver, false>(f, color, x, y, n, dst);
}

template <BlendMode M, bool Square>
int ImageModulateSpansBlend(const FusedImage& left, const FusedImage& right, const std::uint8_t color[4],
                            const FusedSpan* spans, int count, const FusedTarget& t,
                            TexelPrefetch* prefetch) {
    const FusedShape s = MakeFusedShape(left, color);
    const FusedSteps leftSteps = MakeFusedSteps(left);
    const FusedSteps rightSteps = MakeFusedSteps(right);
    auto at = [&t](int x, int y) {
        return reinterpret_cast<std::uint32_t*>(t.pixels + static_cast<std::ptrdiff_t>(y - t.originY) *
                                                               static_cast<std::ptrdiff_t>(t.rowBytes)) +
               (x - t.originX);
    };
    // The destination rows of a shape are far apart in memory; asking for the row two spans
    // below early hides most of the wait for it.
    constexpr int kAhead = 2;
    for (int i = 0; i < count; ++i) {
        if (prefetch != nullptr) {
            prefetch->Take(prefetch->linesPerSpan);
        }
        if (i + kAhead < count) {
            const FusedSpan& next = spans[i + kAhead];
            const auto* from = reinterpret_cast<const char*>(at(next.x0, next.y));
            const auto* to = reinterpret_cast<const char*>(at(next.x1, next.y));
            for (const char* p = from; p < to + 64; p += 64) {
                __builtin_prefetch(p, 1);
            }
        }
        const FusedSpan& span = spans[i];
        if (!FusedSpanFill<M, Square>(left, leftSteps, right, rightSteps, s, span.y, span.x0, span.seam,
                                      span.x1, at(span.x0, span.y))) {
            return i;
        }
    }
    return count;
}

int ImageModulateSpans(const FusedImage& left, const FusedImage& right, const std::uint8_t color[4],
                       BlendMode mode, const FusedSpan* spans, int count, const FusedTarget& target,
                       TexelPrefetch* prefetch) {
    if (mode == BlendMode::Plus) {
        return left.squareAlpha ? ImageModulateSpansBlend<BlendMode::Plus, true>(left, right, color, spans,
                                                                                 count, target, prefetch)
                                : ImageModulateSpansBlend<BlendMode::Plus, false>(left, right, color, spans,
                                                                                  count, target, prefetch);
    }
    return left.squareAlpha ? ImageModulateSpansBlend<BlendMode::SrcOver, true>(left, right, color, spans,
                                                                                count, target, prefetch)
                            : ImageModulateSpansBlend<BlendMode::SrcOver, false>(left, right, color, spans,
                                                                                 count, target, prefetch);
}

constexpr KernelTable MakeTable(Isa isa) {
    return KernelTable{isa,
                       &SampleImage,
                       &LinearGradient,
                       &OpacityRamp,
                       &FillConstant,
                       &FillPlanes,
                       &LoadPixels,
                       &ModulatePlanes,
                       &Scale,
                       &ColorMatrix,
                       &BlendSpans,
                       &BlendOnto,
                       &BlendOntoCoverage,
                       &RampPlanesOnto,
                       &ImageModulateOnto,
                       &ImageModulateSpans};
}
