/*
 * Checks that the SSE2 and AVX2 kernel tables give bit-identical results, and that each fused
 * route gives what the stages it stands for give. KernelChoice saves and restores the process-wide
 * table choice around a test that switches it. The fixture builds its inputs from a fixed seed, so
 * every run sees the same data: a small premultiplied image, a one-chunk destination row, six
 * random affine matrices, a random float source span and random coverage. The tests compare whole
 * scenes, each stage over every run length, fused ramp and image runs against their stage
 * sequences, split spans against separate runs, and behaviour at the fixed-point range limit.
 * Tests that need AVX2 skip on processors without it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "canvas/Surface.h"
#include "canvas/detail/Kernels.h"
#include "tests/canvas/TestScenes.h"

namespace Velvane::Gfx::detail {
namespace {

// Restores the process-wide kernel choice when a test ends.
class KernelChoice {
public:
    // Remembers the table active when the object is made. The destructor restores it even when an
    // ASSERT ends the test early.
    KernelChoice() : saved_(ActiveKernels().isa) {}
    ~KernelChoice() { SelectKernels(saved_); }

private:
    Isa saved_;
};

std::vector<std::uint32_t> Render(const Testing::TestScene& scene) {
    // Draws with whichever table is active at the time of the call.
    auto surface = Surface::MakeRaster(Testing::kSceneWidth, Testing::kSceneHeight);
    scene.draw(*surface->GetCanvas());
    const PixmapView v = surface->PeekPixels();
    // Reads width x height pixels onward from row 0 as one block, comparing the whole surface at
    // once.
    return {v.Row(0), v.Row(0) + Testing::kSceneWidth * Testing::kSceneHeight};
}

TEST(KernelsTest, Sse2AndAvx2DrawIdenticalScenes) {
    if (Avx2Kernels() == nullptr) {
        GTEST_SKIP() << "this processor has no AVX2";
    }
    KernelChoice restore;
    for (const Testing::TestScene& scene : Testing::TestScenes()) {
        SCOPED_TRACE(scene.name);
        // Each scene is drawn from scratch once per table, and every pixel is compared.
        ASSERT_TRUE(SelectKernels(Isa::Sse2));
        const auto sse2 = Render(scene);
        ASSERT_TRUE(SelectKernels(Isa::Avx2));
        const auto avx2 = Render(scene);
        int differing = 0;
        for (std::size_t i = 0; i < sse2.size(); ++i) {
            // The bool adds as 0 or 1, so this counts the differing pixels.
            differing += sse2[i] != avx2[i];
        }
        EXPECT_EQ(differing, 0);
    }
}

// Random inputs through every stage of both tables, with every run length from 1 to kChunk so
// each tail size is covered.
class KernelStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Avx2Kernels() == nullptr) {
            GTEST_SKIP() << "this processor has no AVX2";
        }
        // Fixed seed, so the inputs are the same on every run and on every machine.
        std::mt19937 random(12345);
        std::uniform_int_distribution<std::uint32_t> byte(0, 255);
        image_.resize(static_cast<std::size_t>(kImageW) * kImageH);
        for (auto& p : image_) {
            const std::uint32_t a = byte(random);
            // Colour channels are scaled by alpha, so each pixel is premultiplied and no channel
            // exceeds its alpha. Red goes in the low byte and alpha in the top byte.
            auto c = [&] { return byte(random) * a / 255; };
            p = c() | (c() << 8) | (c() << 16) | (a << 24);
        }
        // The destination is exactly one chunk long. A run of n pixels leaves the pixels past n to
        // be checked for stray writes.
        dst_.resize(kChunk);
        for (auto& p : dst_) {
            const std::uint32_t a = byte(random);
            p = (byte(random) * a / 255) | ((byte(random) * a / 255) << 8) |
                ((byte(random) * a / 255) << 16) | (a << 24);
        }
        // Source channels include negative values and values above one: red spans -1..1, green
        // -1.5..1.5, and blue and alpha -0.5..1.5. Both tables must treat these out-of-range
        // values alike.
        std::uniform_real_distribution<float> unit(-1, 1);
        for (auto& m : matrices_) {
            // Scale and skew fall in -3..3 and translation in -40..40, so many positions land
            // outside the 7 x 5 image and exercise the tile modes.
            m = Matrix::Affine(3 * unit(random), 3 * unit(random), 40 * unit(random), 3 * unit(random),
                               3 * unit(random), 40 * unit(random));
        }
        for (int i = 0; i < kChunk; ++i) {
            src_.r[i] = unit(random);
            src_.g[i] = unit(random) * 1.5f;
            src_.b[i] = unit(random) + 0.5f;
            src_.a[i] = unit(random) + 0.5f;
            coverage_[i] = static_cast<std::uint8_t>(byte(random));
        }
    }

    ImageSampler Sampler(const Matrix& m, TileMode tx, TileMode ty) const {
        ImageSampler s;
        s.pixels = image_.data();
        s.width = kImageW;
        s.height = kImageH;
        s.stride = kImageW;
        s.deviceToImage = m;
        s.tileX = tx;
        s.tileY = ty;
        return s;
    }

    static bool SameSpans(const ColorSpan& a, const ColorSpan& b, int n) {
        // memcmp compares bit patterns, so no tolerance is allowed and signed zeros and NaNs must
        // match exactly. Only the first n lanes are compared.
        return std::memcmp(a.r, b.r, n * sizeof(float)) == 0 &&
               std::memcmp(a.g, b.g, n * sizeof(float)) == 0 &&
               std::memcmp(a.b, b.b, n * sizeof(float)) == 0 && std::memcmp(a.a, b.a, n * sizeof(float)) == 0;
    }

    static constexpr int kImageW = 7;
    static constexpr int kImageH = 5;
    std::vector<std::uint32_t> image_;
    std::vector<std::uint32_t> dst_;
    Matrix matrices_[6];
    ColorSpan src_{};
    std::uint8_t coverage_[kChunk] = {};
};

TEST_F(KernelStagesTest, EveryStageGivesTheSameResultsOnBothInstructionSets) {
    const KernelTable& a = Sse2Kernels();
    const KernelTable& b = *Avx2Kernels();
    const ColorPlanes planes{
        {0.01f, -0.02f, 0.5f}, {0.03f, 0.001f, 0.1f}, {-0.01f, 0.02f, 0.7f}, {0.002f, 0.003f, 0.6f}};
    const float matrix20[20] = {0.5f, 0.2f, 0.1f, 0, 0.1f, 0, 1, 0,    0,    0,
                                0.3f, 0.3f, 0.3f, 0, 0,    0, 0, 0.2f, 0.9f, 0};
    const std::uint8_t color[4] = {200, 120, 40, 230};
    // Each length from 1 to kChunk leaves a different tail after the full vector groups.
    for (int n = 1; n <= kChunk; ++n) {
        SCOPED_TRACE(n);
        for (const Matrix& m : matrices_) {
            for (TileMode tx : {TileMode::Clamp, TileMode::Repeat}) {
                for (TileMode ty : {TileMode::Clamp, TileMode::Repeat}) {
                    ColorSpan sa, sb;
                    // The origin (-9, 3) starts the run to the left of the image, so the edge
                    // handling of each tile mode is reached.
                    a.sampleImage(Sampler(m, tx, ty), -9, 3, n, &sa);
                    b.sampleImage(Sampler(m, tx, ty), -9, 3, n, &sb);
                    ASSERT_TRUE(SameSpans(sa, sb, n));
                }
            }
            for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus}) {
                std::vector<std::uint32_t> da = dst_, db = dst_;
                FusedImage fused;
                // The fused route needs MakeFusedImage to accept the sampler, here with Clamp on
                // both axes.
                ASSERT_TRUE(MakeFusedImage(Sampler(m, TileMode::Clamp, TileMode::Clamp), &fused));
                ASSERT_TRUE(a.imageModulateOnto(fused, color, mode, 5, -2, n, da.data()));
                ASSERT_TRUE(b.imageModulateOnto(fused, color, mode, 5, -2, n, db.data()));
                ASSERT_EQ(da, db);
                // Nothing beyond the run is touched.
                ASSERT_TRUE(std::equal(da.begin() + n, da.end(), dst_.begin() + n));
            }
            ColorSpan ga, gb;
            GradientSampler g{
                {m.sx * 0.1f, m.kx * 0.1f, m.tx * 0.01f}, {1, 0, 0, 1}, {0, 0.5f, 1, 0.2f}, TileMode::Repeat};
            a.linearGradient(g, 2, 7, n, &ga);
            b.linearGradient(g, 2, 7, n, &gb);
            ASSERT_TRUE(SameSpans(ga, gb, n));
            a.opacityRamp(m, 0.7f, 2, 7, n, &ga);
            b.opacityRamp(m, 0.7f, 2, 7, n, &gb);
            ASSERT_TRUE(SameSpans(ga, gb, n));
        }
        // sa and sb are carried through modulate, colour matrix and fill in turn. Each stage
        // therefore starts from identical input only if the stage before it matched.
        ColorSpan sa = src_, sb = src_;
        a.modulatePlanes(planes, 3, 4, n, &sa);
        b.modulatePlanes(planes, 3, 4, n, &sb);
        ASSERT_TRUE(SameSpans(sa, sb, n));
        a.colorMatrix(matrix20, n, &sa);
        b.colorMatrix(matrix20, n, &sb);
        ASSERT_TRUE(SameSpans(sa, sb, n));
        a.fillPlanes(planes, 3, 4, n, &sa);
        b.fillPlanes(planes, 3, 4, n, &sb);
        ASSERT_TRUE(SameSpans(sa, sb, n));
        for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus, BlendMode::DstIn, BlendMode::Modulate}) {
            ColorSpan ba = src_, bb = src_;
            // The blend sources are the spans just filled, and each destination span starts as a
            // copy of src_.
            a.blendSpans(mode, n, sa, &ba);
            b.blendSpans(mode, n, sb, &bb);
            ASSERT_TRUE(SameSpans(ba, bb, n));
            std::vector<std::uint32_t> da = dst_, db = dst_;
            a.blendOnto(mode, src_, da.data(), n);
            b.blendOnto(mode, src_, db.data(), n);
            ASSERT_EQ(da, db);
            ASSERT_TRUE(std::equal(da.begin() + n, da.end(), dst_.begin() + n));
            // Continues on da and db as left by blendOnto, now weighting each pixel by its
            // coverage byte.
            a.blendOntoCoverage(mode, src_, coverage_, da.data(), n);
            b.blendOntoCoverage(mode, src_, coverage_, db.data(), n);
            ASSERT_EQ(da, db);
        }
        ColorSpan la, lb;
        // Unpacks the packed destination pixels into float spans.
        a.loadPixels(dst_.data(), n, &la);
        b.loadPixels(dst_.data(), n, &lb);
        ASSERT_TRUE(SameSpans(la, lb, n));
    }
}

TEST_F(KernelStagesTest, TheRampRunDrawsWhatItsStagesDrawOneByOne) {
    // Runs shorter than a group, and longer than a chunk, with and without an alpha to scale by.
    const ColorPlanes planes{
        {0.01f, -0.02f, 0.5f}, {0.03f, 0.001f, 0.1f}, {-0.01f, 0.02f, 0.7f}, {0.002f, 0.003f, 0.6f}};
    // The destination is doubled to two chunks so that the kChunk + 21 run fits.
    std::vector<std::uint32_t> before = dst_;
    before.insert(before.end(), dst_.begin(), dst_.end());
    const int x0 = -3;
    const int y = 5;
    for (const KernelTable* k : {&Sse2Kernels(), Avx2Kernels()}) {
        for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus, BlendMode::DstIn, BlendMode::Modulate}) {
            for (float alpha : {1.0f, 0.6f}) {
                // Lengths shorter than a group, odd tails, exactly one chunk, and one chunk plus
                // 21.
                for (int n : {1, 2, 3, 5, 8, 13, kChunk, kChunk + 21}) {
                    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " alpha " << alpha
                                                      << " n " << n);
                    // The matrix is chosen by n, so different lengths use different mappings.
                    const Matrix& m = matrices_[n % 6];
                    std::vector<std::uint32_t> staged = before, fused = before;
                    // Reference path: the run is cut into pieces of at most kChunk, and each piece
                    // is built stage by stage (ramp, modulate, optional scale) and then blended.
                    // For kChunk + 21 that gives a piece of kChunk and then a piece of 21, offset
                    // by x in both position and destination.
                    for (int x = 0; x < n; x += kChunk) {
                        const int count = std::min(kChunk, n - x);
                        ColorSpan span;
                        k->opacityRamp(m, 0.7f, x0 + x, y, count, &span);
                        k->modulatePlanes(planes, x0 + x, y, count, &span);
                        // scale is skipped at alpha 1, matching the alpha of 1 that the fused run
                        // receives.
                        if (alpha != 1) {
                            k->scale(alpha, count, &span);
                        }
                        k->blendOnto(mode, span, staged.data() + x, count);
                    }
                    // The fused run over the whole length, made in one call, must equal the staged
                    // result exactly.
                    k->rampPlanesOnto(m, 0.7f, planes, alpha, mode, x0, y, n, fused.data());
                    ASSERT_EQ(fused, staged);
                }
            }
        }
    }
}

TEST_F(KernelStagesTest, SpansInTwoPartsGiveThePixelsOfTwoSeparateRuns) {
    // Every length and seam of a row, parts under two different mappings of the image (a 1:1 one
    // among them), on both instruction sets: one span must draw what its parts drawn as runs of
    // their own draw.
    const std::uint8_t color[4] = {230, 90, 170, 200};
    // The third mapping is a whole-pixel translate, the 1:1 case, so some pairs mix the straight
    // and sampled routes.
    const Matrix mappings[] = {matrices_[0], matrices_[1], Matrix::Translate(2, 1), matrices_[2]};
    for (const KernelTable* k : {&Sse2Kernels(), Avx2Kernels()}) {
        // Pairs each mapping with the next, so the left and right parts of a span always sample
        // under different mappings.
        for (int m = 0; m + 1 < 4; ++m) {
            FusedImage left, right;
            ASSERT_TRUE(MakeFusedImage(Sampler(mappings[m], TileMode::Clamp, TileMode::Clamp), &left));
            ASSERT_TRUE(MakeFusedImage(Sampler(mappings[m + 1], TileMode::Clamp, TileMode::Clamp), &right));
            for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus}) {
                for (int n = 1; n <= 20; ++n) {
                    // Seams of 0 and n put the whole row in one part, so the single-part spans are
                    // covered as well.
                    for (int seam = 0; seam <= n; ++seam) {
                        SCOPED_TRACE(::testing::Message()
                                     << "mapping " << m << " n " << n << " seam " << seam);
                        std::vector<std::uint32_t> runs = dst_, span = dst_;
                        if (seam > 0) {
                            // Reference: the left part covers pixels 0..seam starting at x = -3,
                            // and the right part covers the rest starting at x = seam - 3, each
                            // drawn as a run of its own.
                            ASSERT_TRUE(k->imageModulateOnto(left, color, mode, -3, 1, seam, runs.data()));
                        }
                        if (seam < n) {
                            ASSERT_TRUE(k->imageModulateOnto(right, color, mode, seam - 3, 1, n - seam,
                                                             runs.data() + seam));
                        }
                        // One span on row 1 from x = -3 to n - 3, which switches from the left
                        // image to the right at seam - 3. imageModulateSpans returns the number of
                        // spans drawn, here 1.
                        const FusedSpan row{1, -3, seam - 3, n - 3};
                        const FusedTarget target{reinterpret_cast<std::uint8_t*>(span.data()), 0, -3, 1};
                        ASSERT_EQ(k->imageModulateSpans(left, right, color, mode, &row, 1, target, nullptr),
                                  1);
                        ASSERT_EQ(span, runs);
                    }
                }
            }
        }
    }
}

TEST_F(KernelStagesTest, RunsNearTheFixedPointLimitFallBackAlikeOnBothInstructionSets) {
    // Pixel centres 0.5, 1.5, ... map to texel positions 100 apart, pixel 5 just inside the
    // fixed-point range and pixel 6 beyond it. Whether a run can be drawn depends on its pixels,
    // not on the lanes either table computes past its end.
    const std::uint8_t color[4] = {255, 255, 255, 255};
    FusedImage far;
    // x' = 100x + 64950, so pixel centres map to texels 65000, 65100 and so on. Pixel 5 lands at
    // 65500, inside the range, and pixel 6 at 65600, outside it.
    ASSERT_TRUE(MakeFusedImage(
        Sampler(Matrix::Affine(100, 0, 64950, 0, 1, 0), TileMode::Clamp, TileMode::Clamp), &far));
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::uint32_t> a = dst_, b = dst_;
        const bool drawnA =
            Sse2Kernels().imageModulateOnto(far, color, BlendMode::SrcOver, 0, 1, n, a.data());
        const bool drawnB =
            Avx2Kernels()->imageModulateOnto(far, color, BlendMode::SrcOver, 0, 1, n, b.data());
        // Runs of up to six pixels, ending at pixel 5, are drawn. A seventh pixel makes both
        // tables refuse the run, and either way the two destinations still match.
        EXPECT_EQ(drawnA, n <= 6);
        EXPECT_EQ(drawnB, n <= 6);
        EXPECT_EQ(a, b);
        // A span holding such a run is left undrawn for the caller.
        const FusedSpan rows[2] = {{1, 0, 0, 3}, {1, 0, 0, n}};
        const FusedTarget target{reinterpret_cast<std::uint8_t*>(a.data()), 0, 0, 1};
        EXPECT_EQ(
            Sse2Kernels().imageModulateSpans(far, far, color, BlendMode::SrcOver, rows, 2, target, nullptr),
            n <= 6 ? 2 : 1);
    }
    // Steps of 30000 texels: the third pixel is already out of range, and a span of nine such
    // pixels must be refused without its arithmetic overflowing on the way.
    FusedImage huge;
    // Pixel centres map to texels 15000, 45000, 75000 and so on, so the third pixel is already
    // past the range.
    ASSERT_TRUE(MakeFusedImage(
        Sampler(Matrix::Affine(30000, 0, 0, 0, 1, 0), TileMode::Clamp, TileMode::Clamp), &huge));
    std::vector<std::uint32_t> d = dst_;
    // Two nine-pixel spans on row 1: the first lies wholly in the left image, the second wholly in
    // the right. Both must be refused.
    const FusedSpan wide[2] = {{1, 0, 9, 9}, {1, 0, 0, 9}};
    const FusedTarget target{reinterpret_cast<std::uint8_t*>(d.data()), 0, 0, 1};
    for (const KernelTable* k : {&Sse2Kernels(), Avx2Kernels()}) {
        EXPECT_EQ(k->imageModulateSpans(huge, huge, color, BlendMode::SrcOver, &wide[0], 1, target, nullptr),
                  0);
        EXPECT_EQ(k->imageModulateSpans(huge, huge, color, BlendMode::SrcOver, &wide[1], 1, target, nullptr),
                  0);
    }
    // Refused spans leave the destination exactly as it was.
    EXPECT_EQ(d, dst_);
}

TEST_F(KernelStagesTest, TheFusedSpanAgreesWithTheFloatStages) {
    // Fixed point with 1/64 pixel positions against float sampling: a texel step of 255 moves by
    // at most 2 between them.
    const KernelTable& k = ActiveKernels();
    const std::uint8_t color[4] = {255, 200, 100, 220};
    const Color4f color4{1, 200.0f / 255, 100.0f / 255, 220.0f / 255};
    for (const Matrix& m : matrices_) {
        for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus}) {
            std::vector<std::uint32_t> fused = dst_, general = dst_;
            FusedImage image;
            ASSERT_TRUE(MakeFusedImage(Sampler(m, TileMode::Clamp, TileMode::Clamp), &image));
            // The fused route over a full chunk in one call.
            ASSERT_TRUE(k.imageModulateOnto(image, color, mode, 0, 1, kChunk, fused.data()));
            ColorSpan span, tint;
            // The general route: sample the image, modulate by the same colour as floats, then
            // blend. These are the float stages the fused call replaces.
            k.sampleImage(Sampler(m, TileMode::Clamp, TileMode::Clamp), 0, 1, kChunk, &span);
            k.fillConstant(color4, kChunk, &tint);
            k.blendSpans(BlendMode::Modulate, kChunk, tint, &span);
            k.blendOnto(mode, span, general.data(), kChunk);
            for (int i = 0; i < kChunk; ++i) {
                // Each of the four bytes of a pixel is compared separately, within the tolerance
                // of 2.
                for (int shift = 0; shift < 32; shift += 8) {
                    const int f = static_cast<int>((fused[i] >> shift) & 0xFF);
                    const int g = static_cast<int>((general[i] >> shift) & 0xFF);
                    ASSERT_LE(std::abs(f - g), 2) << i;
                }
            }
        }
    }
}

TEST_F(KernelStagesTest, OneToOneImagesReadTexelsStraightAndMatchTheSampledRoute) {
    // An image drawn 1:1 at a whole-pixel offset has every bilinear weight zero: the straight
    // route must give exactly what sampling gives.
    const std::uint8_t color[4] = {250, 128, 3, 240};
    for (const KernelTable* k : {&Sse2Kernels(), Avx2Kernels()}) {
        FusedImage unit;
        // A pure translate by (2, 1) must be recognised as 1:1, with a whole-pixel offset of 2 in
        // x.
        ASSERT_TRUE(
            MakeFusedImage(Sampler(Matrix::Translate(2, 1), TileMode::Clamp, TileMode::Clamp), &unit));
        ASSERT_TRUE(unit.unit);
        EXPECT_EQ(unit.offsetX, 2);
        // The same image with the 1:1 flag cleared forces the sampled route for comparison.
        FusedImage sampled = unit;
        sampled.unit = false;
        for (int n = 1; n <= 5; ++n) {
            for (BlendMode mode : {BlendMode::SrcOver, BlendMode::Plus}) {
                std::vector<std::uint32_t> a = dst_, b = dst_;
                // Row 2, with runs of 1 to 5 pixels from x = 0, drawn once by each route.
                ASSERT_TRUE(k->imageModulateOnto(unit, color, mode, 0, 2, n, a.data()));
                ASSERT_TRUE(k->imageModulateOnto(sampled, color, mode, 0, 2, n, b.data()));
                ASSERT_EQ(a, b) << n;
            }
        }
    }
    // A half-pixel translate is not 1:1, because sampling must weigh neighbouring texels.
    FusedImage shifted;
    ASSERT_TRUE(
        MakeFusedImage(Sampler(Matrix::Translate(0.5f, 0), TileMode::Clamp, TileMode::Clamp), &shifted));
    EXPECT_FALSE(shifted.unit);
}

}  // namespace
}  // namespace Velvane::Gfx::detail
