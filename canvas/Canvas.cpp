#include "canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "canvas/DrawThreads.h"
#include "canvas/FrameMemo.h"
#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Shader.h"
#include "canvas/Vertices.h"
#include "canvas/detail/CallRecords.h"
#include "canvas/detail/Scan.h"
#include "canvas/detail/ShadeContext.h"
#include "canvas/detail/VertexArrays.h"
#include "canvas/text/GlyphMasks.h"

namespace Velvane::Gfx {

struct Canvas::Scratch {
    detail::ShadeContext shade;
    std::vector<detail::RowRun> rows;  // one triangle's rows: the first rowCount
    int rowCount = 0;
    std::vector<detail::FusedSpan> spans;       // the fused path's rows of a shape
    std::vector<detail::FusedSpan> firstRows;   // a pair's first triangle's rows
    std::vector<detail::FusedSpan> secondRows;  // and its second's
    detail::ColorSpan span;
    std::vector<Point> devicePoints;
    std::vector<Color4f> vertexColors;
    std::vector<detail::ScanEdge> edges;
    std::vector<detail::Crossing> crossings;
    std::vector<int> contourStarts;
    detail::ClipRegion clipA;
    detail::ClipRegion clipB;
};

namespace {

bool Finite(Point p) noexcept {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Affine functions f(x, y) = a x + b y + c through three device points, solved in double
// precision; the triangle's edges and determinant are worked out once for all its functions.
class PlaneSolver {
public:
    explicit PlaneSolver(const Point d[3]) noexcept
        : x0_(d[0].x),
          y0_(d[0].y),
          e1x_(static_cast<double>(d[1].x) - d[0].x),
          e1y_(static_cast<double>(d[1].y) - d[0].y),
          e2x_(static_cast<double>(d[2].x) - d[0].x),
          e2y_(static_cast<double>(d[2].y) - d[0].y),
          det_(e1x_ * e2y_ - e2x_ * e1y_) {}

    // False for a degenerate triangle: no function is defined over it.
    bool HasArea() const noexcept { return det_ != 0 && std::isfinite(det_); }

    // The function with values f0..f2 at the three points; call only when HasArea(). A finite
    // value the three share is its own plane (zero slopes): the solution would give the same up
    // to the sign of zero slopes, which no pixel can show.
    void Solve(double f0, double f1, double f2, double out[3]) const noexcept {
        if (f0 == f1 && f0 == f2 && std::isfinite(f0)) {
            out[0] = 0;
            out[1] = 0;
            out[2] = f0;
            return;
        }
        const double a = ((f1 - f0) * e2y_ - (f2 - f0) * e1y_) / det_;
        const double b = ((f2 - f0) * e1x_ - (f1 - f0) * e2x_) / det_;
        out[0] = a;
        out[1] = b;
        out[2] = f0 - a * x0_ - b * y0_;
    }

private:
    double x0_, y0_;
    double e1x_, e1y_, e2x_, e2y_;
    double det_;
};

detail::Plane PlaneOf(const double v[3]) noexcept {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

}  // namespace

std::uint32_t PremultipliedPixel(Color c) noexcept {
    // Exact rounding of channel * alpha / 255.
    auto mul = [](unsigned v, unsigned a) {
        unsigned p = v * a + 128;
        return (p + (p >> 8)) >> 8;
    };
    const unsigned a = ColorGetA(c);
    return mul(ColorGetR(c), a) | (mul(ColorGetG(c), a) << 8) | (mul(ColorGetB(c), a) << 16) | (a << 24);
}

Canvas::Canvas(const PixmapView& target) : base_(target), scratch_(std::make_unique<Scratch>()) {
    states_.emplace_back();
    const bool valid = target.pixels != nullptr && target.width > 0 && target.height > 0 &&
                       target.rowBytes >= static_cast<std::size_t>(target.width) * 4;
    states_[0].clip.SetRect(valid ? IRect::MakeWH(target.width, target.height) : IRect{});
}

Canvas::~Canvas() {
    // The memo first: what it draws late may be held for the threads.
    if (memo_ != nullptr) {
        memo_->Detach(*this);
    }
    if (threads_ != nullptr) {
        threads_->Detach(*this);
    }
}

// ---- state ----

int Canvas::Save() {
    const int before = GetSaveCount();
    if (top_ + 1 == static_cast<int>(states_.size())) {
        states_.push_back(states_[top_]);
    } else {
        states_[top_ + 1] = states_[top_];
    }
    ++top_;
    states_[top_].opensLayer = false;
    return before;
}

int Canvas::SaveLayer(const Rect* bounds) {
    Interrupt();
    const int before = Save();
    State& state = states_[top_];
    IRect area = state.clip.Bounds();
    if (bounds != nullptr) {
        const Matrix& m = state.matrix;
        const Point corners[4] = {m.Map(bounds->left, bounds->top), m.Map(bounds->right, bounds->top),
                                  m.Map(bounds->right, bounds->bottom), m.Map(bounds->left, bounds->bottom)};
        float l = corners[0].x, t = corners[0].y, r = corners[0].x, b = corners[0].y;
        bool finite = !bounds->IsEmpty();
        for (const Point& p : corners) {
            finite = finite && Finite(p);
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
        if (!finite) {
            area = {};
        } else {
            // Rounded outwards; clamping first keeps the conversions in range.
            auto clampTo = [](float v, int lo, int hi) {
                return static_cast<int>(
                    std::clamp(static_cast<double>(v), static_cast<double>(lo), static_cast<double>(hi)));
            };
            const IRect clip = area;
            area = IRect::Intersect(
                clip,
                {clampTo(std::floor(l), clip.left, clip.right), clampTo(std::floor(t), clip.top, clip.bottom),
                 clampTo(std::ceil(r), clip.left, clip.right), clampTo(std::ceil(b), clip.top, clip.bottom)});
        }
    }
    if (layerCount_ == static_cast<int>(layers_.size())) {
        layers_.emplace_back();
    }
    Layer& layer = layers_[layerCount_];
    layer.bounds = area;
    layer.pixels.assign(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()), 0u);
    state.layer = layerCount_++;
    state.opensLayer = true;
    state.clip.IntersectRect(area);
    return before;
}

void Canvas::Restore() {
    if (top_ == 0) {
        return;
    }
    if (states_[top_].opensLayer) {
        if (CanDraw()) {
            // Finds nothing held: nothing drawn into a layer is held, and SaveLayer drew what was
            // held before it. Restore runs in destructors (the end of an alpha mask), where a
            // failure would end the program; a test keeps the layers' drawing off the threads.
            Interrupt();
            CompositeLayer(states_[top_], states_[top_ - 1]);
        }
        --layerCount_;
    }
    --top_;
}

void Canvas::RestoreToCount(int count) {
    while (GetSaveCount() > std::max(count, 1)) {
        Restore();
    }
}

void Canvas::Translate(float dx, float dy) {
    Concat(Matrix::Translate(dx, dy));
}

void Canvas::Scale(float sx, float sy) {
    Concat(Matrix::Scale(sx, sy));
}

void Canvas::Concat(const Matrix& matrix) {
    states_[top_].matrix = Matrix::Concat(states_[top_].matrix, matrix);
}

void Canvas::SetMatrix(const Matrix& matrix) {
    states_[top_].matrix = matrix;
}

void Canvas::ResetMatrix() {
    states_[top_].matrix = Matrix{};
}

void Canvas::ClipRect(const Rect& rect) {
    State& state = states_[top_];
    const Matrix& m = state.matrix;
    if (m.kx == 0 && m.ky == 0) {
        const IRect& b = state.clip.Bounds();
        const Point p0 = m.Map(rect.left, rect.top);
        const Point p1 = m.Map(rect.right, rect.bottom);
        if (rect.IsEmpty() || !Finite(p0) || !Finite(p1)) {
            state.clip.SetEmpty();
            return;
        }
        state.clip.IntersectRect({detail::FirstPixelAtOrAfter(std::min(p0.x, p1.x), b.left, b.right),
                                  detail::FirstPixelAtOrAfter(std::min(p0.y, p1.y), b.top, b.bottom),
                                  detail::FirstPixelAtOrAfter(std::max(p0.x, p1.x), b.left, b.right),
                                  detail::FirstPixelAtOrAfter(std::max(p0.y, p1.y), b.top, b.bottom)});
        return;
    }
    if (rect.IsEmpty()) {
        state.clip.SetEmpty();
        return;
    }
    const Point corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    const int start = 0;
    ClipToPolygon(corners, 4, &start, 1);
}

void Canvas::ClipPath(const Path& path) {
    const int contours = path.ContourCount();
    if (contours == 0) {
        states_[top_].clip.SetEmpty();
        return;
    }
    std::vector<int>& starts = scratch_->contourStarts;
    starts.resize(static_cast<std::size_t>(contours));
    for (int c = 0; c < contours; ++c) {
        starts[c] = path.ContourStart(c);
    }
    ClipToPolygon(path.Points().data(), static_cast<int>(path.Points().size()), starts.data(), contours);
}

void Canvas::ClipToPolygon(const Point* points, int pointCount, const int* contourStarts, int contourCount) {
    State& state = states_[top_];
    const Matrix& m = state.matrix;
    std::vector<detail::ScanEdge>& edges = scratch_->edges;
    edges.clear();
    for (int c = 0; c < contourCount; ++c) {
        const int begin = contourStarts[c];
        const int end = c + 1 < contourCount ? contourStarts[c + 1] : pointCount;
        if (end - begin < 2) {
            continue;
        }
        Point first = m.Map(points[begin].x, points[begin].y);
        Point prev = first;
        for (int i = begin + 1; i <= end; ++i) {
            const Point p = i < end ? m.Map(points[i].x, points[i].y) : first;
            if (!Finite(p) || !Finite(prev)) {
                // An outline through infinity encloses nothing that can be drawn safely.
                state.clip.SetEmpty();
                return;
            }
            if (p.y != prev.y) {
                edges.push_back(detail::MakeScanEdge(prev, p));
            }
            prev = p;
        }
    }
    detail::ClipRegion& shape = scratch_->clipA;
    const IRect& limit = state.clip.Bounds();
    shape.BeginRuns(limit.top, limit.bottom);
    detail::ScanPolygon(edges, limit, scratch_->crossings,
                        [&](int y, int x0, int x1) { shape.AddRun(y, x0, x1); });
    shape.EndRuns();
    state.clip.Intersect(shape, scratch_->clipB);
}

// ---- drawing ----

bool Canvas::CanDraw() const noexcept {
    return !(abandoned_ != nullptr && *abandoned_) && !states_[top_].clip.IsEmpty();
}

void Canvas::ReserveScratch(int rows, int vertices) {
    Scratch& s = *scratch_;
    const auto room = static_cast<std::size_t>(std::max(rows, 0)) + 1;
    if (s.rows.size() < room) {
        s.rows.resize(room);
    }
    // A pair of triangles gives at most two spans a row.
    s.spans.reserve(2 * room);
    s.firstRows.reserve(room);
    s.secondRows.reserve(room);
    s.devicePoints.reserve(static_cast<std::size_t>(vertices));
    s.vertexColors.reserve(static_cast<std::size_t>(vertices));
    // Shaders nest a few deep at most (a blend of a filtered image, under vertex colours).
    constexpr int kShadeDepth = 4;
    s.shade.Reserve(kShadeDepth);
}

void Canvas::BeginDraw() noexcept {
    scratch_->shade.SetKernels(kernelsOverride_ != nullptr ? *kernelsOverride_ : detail::ActiveKernels());
}

Canvas::Target Canvas::TargetOf(const State& state) const noexcept {
    if (state.layer < 0) {
        return {{base_.pixels, base_.rowBytes, 0, 0}};
    }
    const Layer& layer = layers_[state.layer];
    return {{reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(layer.pixels.data())),
             static_cast<std::size_t>(layer.bounds.Width()) * 4, layer.bounds.left, layer.bounds.top}};
}

Canvas::Source Canvas::SourceFor(const Paint& paint) const noexcept {
    Source s;
    s.shader = paint.GetShader().get();
    s.constant = PremultipliedColor4f(paint.GetColor());
    s.alpha = UnpremultipliedColor4f(paint.GetColor()).a;
    s.blend = paint.GetBlendMode();
    s.ramp = s.shader != nullptr && s.shader->GetOpacityRamp(&s.rampOpacity);
    return s;
}

void Canvas::PrepareFused(Source& source, const Color4f* color) noexcept {
    source.fused = false;
    detail::ImageSampler sampler;
    if (source.shader == nullptr || (source.blend != BlendMode::SrcOver && source.blend != BlendMode::Plus) ||
        (color != nullptr && source.colorMode != BlendMode::Modulate) ||
        !source.shader->GetImageSampler(source.deviceToLocal, &sampler) ||
        !detail::MakeFusedImage(sampler, &source.fusedImage)) {
        return;
    }
    const Color4f c = color != nullptr ? *color : Color4f{1, 1, 1, 1};
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        const float v = std::clamp(channels[i] * source.alpha, 0.0f, 1.0f) * 255.0f;
        source.fusedColor[i] = static_cast<std::uint8_t>(std::lrint(v));
    }
    source.fused = true;
}

bool Canvas::FusedTogether(const Source& a, const Source& b) noexcept {
    return a.fused && b.fused && a.shader == b.shader && a.blend == b.blend &&
           std::equal(a.fusedColor, a.fusedColor + 4, b.fusedColor) &&
           detail::SameFusedTexture(a.fusedImage, b.fusedImage);
}

void Canvas::FillRampRun(const Source& source, const Target& target, int y, int x0, int x1) {
    scratch_->shade.Kernels().rampPlanesOnto(source.deviceToLocal, source.rampOpacity, source.planes,
                                             source.alpha, source.blend, x0, y, x1 - x0, target.At(x0, y));
}

void Canvas::FillRun(const Source& source, const Target& target, int y, int x0, int x1,
                     const std::uint8_t* coverage) {
    detail::ShadeContext& context = scratch_->shade;
    const detail::KernelTable& k = context.Kernels();
    if (source.fused && coverage == nullptr &&
        k.imageModulateOnto(source.fusedImage, source.fusedColor, source.blend, x0, y, x1 - x0,
                            target.At(x0, y))) {
        return;
    }
    if (source.RampUnderPlanes() && coverage == nullptr) {
        FillRampRun(source, target, y, x0, x1);
        return;
    }
    for (int x = x0; x < x1; x += detail::kChunk) {
        const int n = std::min(detail::kChunk, x1 - x);
        detail::ColorSpan* out = &scratch_->span;
        // The vertex colours, when they meet the shader's otherwise than by Modulate.
        std::optional<detail::ShadeContext::Borrowed> colors;
        if (source.shader != nullptr) {
            source.shader->Shade(context, source.deviceToLocal, x, y, n, out);
            if (source.hasPlanes) {
                if (source.colorMode == BlendMode::Modulate) {
                    k.modulatePlanes(source.planes, x, y, n, out);
                } else {
                    colors.emplace(context);
                    k.fillPlanes(source.planes, x, y, n, colors->Span());
                    k.blendSpans(source.colorMode, n, *out, colors->Span());
                    out = colors->Span();
                }
            }
            if (source.alpha != 1) {
                k.scale(source.alpha, n, out);
            }
        } else if (source.hasPlanes) {
            k.fillPlanes(source.planes, x, y, n, out);
            if (source.alpha != 1) {
                k.scale(source.alpha, n, out);
            }
        } else {
            k.fillConstant(source.constant, n, out);
        }
        std::uint32_t* dst = target.At(x, y);
        if (coverage != nullptr) {
            k.blendOntoCoverage(source.blend, *out, coverage + (x - x0), dst, n);
        } else {
            k.blendOnto(source.blend, *out, dst, n);
        }
    }
}

namespace {

// The most points TexCoordsWithinRows gives for one triangle.
constexpr int kMostRowTexels = 9;

// The texture coordinates of the part of triangle d (device points, texture coordinates c) within
// rows top..bottom (device y), enough for their bounds: the corners there and where the edges
// cross the two lines. Into out; returns how many. A band of the target drawing a sprite that
// reaches beyond it asks only for the texels it will sample.
int TexCoordsWithinRows(const Point d[3], const Point c[3], float top, float bottom, Point* out) {
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        const Point a = d[j];
        const Point b = d[(j + 1) % 3];
        if (a.y >= top && a.y <= bottom) {
            out[n++] = c[j];
        }
        for (const float line : {top, bottom}) {
            if ((a.y < line && b.y > line) || (a.y > line && b.y < line)) {
                const float s = (line - a.y) / (b.y - a.y);
                const Point ca = c[j];
                const Point cb = c[(j + 1) % 3];
                out[n++] = {ca.x + (cb.x - ca.x) * s, ca.y + (cb.y - ca.y) * s};
            }
        }
    }
    return n;
}

// Plans the texels a later triangle will sample: the image rectangle around the image-space
// points (with a texel's margin). A sprite's texels are usually far from the previous sprite's,
// and asking for them all at once only queues the requests up: they are taken a few cache lines
// per drawn row.
void PlanPrefetch(const detail::ImageSampler& image, const Point* points, int count,
                  detail::TexelPrefetch* plan) {
    plan->row = plan->rowEnd = 0;
    float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    left -= 1;
    right += 1;
    top -= 1;
    bottom += 2;
    if (!(right - left < 4096 && bottom - top < 4096)) {
        return;  // also NaN: nothing planned
    }
    auto within = [](float v, int size) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
    };
    plan->base = reinterpret_cast<const char*>(image.pixels);
    plan->strideBytes = static_cast<std::size_t>(image.stride) * 4;
    plan->row = within(top, image.height);
    plan->rowEnd = within(bottom, image.height);
    plan->colBegin = within(left, image.width) * 4 / 64 * 64;
    plan->colEnd = within(right, image.width) * 4;
    plan->col = plan->colBegin;
}

// The texel areas planned last. Sprite batches (a ground's parts, grass, particles) repeat a few
// frames of their image many times over: an area planned a moment ago was read since, and its
// lines are still cached, so asking for them again only holds up the drawing.
class RecentPlans {
public:
    // True when the plan asks for an area planned among the last few; it is recorded otherwise.
    bool Repeats(const detail::TexelPrefetch& plan) noexcept {
        for (const Area& a : areas_) {
            if (a.base == plan.base && a.row == plan.row && a.rowEnd == plan.rowEnd &&
                a.colBegin == plan.colBegin && a.colEnd == plan.colEnd) {
                return true;
            }
        }
        areas_[next_] = {plan.base, plan.row, plan.rowEnd, plan.colBegin, plan.colEnd};
        next_ = (next_ + 1) % kCount;
        return false;
    }

private:
    static constexpr int kCount = 4;
    struct Area {
        const char* base = nullptr;
        int row = 0, rowEnd = 0, colBegin = 0, colEnd = 0;
    };
    Area areas_[kCount];
    int next_ = 0;
};

// Spreads what is left of the plan over a shape's rows.
void SpreadPrefetch(detail::TexelPrefetch* plan, std::size_t rows) {
    if (plan != nullptr) {
        const int count = static_cast<int>(rows);
        plan->linesPerSpan = count > 0 ? (plan->Lines() + count - 1) / count : 0;
    }
}

}  // namespace

void Canvas::FillTriangle(const Source& source, const Target& target, Point p0, Point p1, Point p2,
                          detail::TexelPrefetch* prefetch) {
    if (ScanRows(p0, p1, p2)) {
        FillScannedRows(source, target, prefetch);
    }
}

bool Canvas::ScanRows(Point p0, Point p1, Point p2) {
    // The rows' extents first, then their pixels: computed in one go, the extents' arithmetic
    // overlaps instead of stalling the start of every row.
    const IRect& limit = states_[top_].clip.Bounds();
    std::vector<detail::RowRun>& rows = scratch_->rows;
    const auto room = static_cast<std::size_t>(std::max(limit.Height(), 0)) + 1;
    if (rows.size() < room) {
        rows.resize(room);
    }
    // Triangles the short scan leaves, when out of the limit, cost no edge set-up either.
    int count = detail::ScanSmallTriangleInto(p0, p1, p2, limit, rows.data());
    if (count < 0) {
        count = detail::TriangleMissesLimit(p0, p1, p2, limit)
                    ? 0
                    : detail::ScanTriangleInto(p0, p1, p2, limit, rows.data());
    }
    scratch_->rowCount = count;
    return scratch_->rowCount > 0;
}

void Canvas::FillScannedRows(const Source& source, const Target& target, detail::TexelPrefetch* prefetch) {
    const detail::ClipRegion& clip = states_[top_].clip;
    const std::span<const detail::RowRun> rows(scratch_->rows.data(),
                                               static_cast<std::size_t>(scratch_->rowCount));
    if (source.fused && clip.IsRect()) {
        std::vector<detail::FusedSpan>& spans = scratch_->spans;
        spans.clear();
        for (const detail::RowRun& row : rows) {
            spans.push_back({row.y, row.x0, row.x0, row.x1});
        }
        FillSpans(source, source, target, prefetch);
        return;
    }
    if (source.RampUnderPlanes() && !source.fused && clip.IsRect()) {
        // The opacity ramp under colour planes (ground borders): thousands of slivers a frame,
        // each a few runs of a pixel or two, which lie in the clip's bounds already and go
        // straight to the ramp's kernel, as FillRun would send them.
        for (const detail::RowRun& row : rows) {
            FillRampRun(source, target, row.y, row.x0, row.x1);
        }
        return;
    }
    // The destination rows of a shape are far apart in memory; asking for the row a few below
    // early hides most of the wait for it.
    constexpr std::size_t kAhead = 2;
    const std::size_t count = rows.size();
    SpreadPrefetch(prefetch, count);
    for (std::size_t i = 0; i < count; ++i) {
        if (prefetch != nullptr) {
            prefetch->Take(prefetch->linesPerSpan);
        }
        if (i + kAhead < count) {
            const detail::RowRun& next = rows[i + kAhead];
            const auto* from = reinterpret_cast<const char*>(target.At(next.x0, next.y));
            const auto* to = reinterpret_cast<const char*>(target.At(next.x1, next.y));
            for (const char* p = from; p < to + 64; p += 64) {
                __builtin_prefetch(p, 1);
            }
        }
        const detail::RowRun& row = rows[i];
        clip.ForEachSpan(row.y, row.x0, row.x1,
                         [&](int l, int r) { FillRun(source, target, row.y, l, r, nullptr); });
    }
}

void Canvas::FillTrianglePair(const Source& sa, const Source& sb, const Target& target, const Point a[3],
                              const Point b[3], detail::TexelPrefetch* prefetch) {
    const detail::ClipRegion& clip = states_[top_].clip;
    if (!clip.IsRect()) {
        FillTriangle(sa, target, a[0], a[1], a[2], prefetch);
        FillTriangle(sb, target, b[0], b[1], b[2], prefetch);
        return;
    }
    std::vector<detail::FusedSpan>& first = scratch_->firstRows;
    std::vector<detail::FusedSpan>& second = scratch_->secondRows;
    first.clear();
    second.clear();
    detail::ScanTriangle(a[0], a[1], a[2], clip.Bounds(), [&](int y, int x0, int x1) {
        first.push_back({y, x0, x0, x1});
    });
    detail::ScanTriangle(b[0], b[1], b[2], clip.Bounds(), [&](int y, int x0, int x1) {
        second.push_back({y, x0, x0, x1});
    });
    // A quad's triangles lie on either side of their shared edge, so on every row they share the
    // one on the left is the same: the first row where they meet tells which. Rows arranged
    // otherwise (triangles that are no such pair) simply keep their runs apart.
    bool firstOnLeft = true;
    for (std::size_t i = 0, j = 0; i < first.size() && j < second.size();) {
        if (first[i].y != second[j].y) {
            (first[i].y < second[j].y ? i : j)++;
            continue;
        }
        if (first[i].x1 == second[j].x0 || second[j].x1 == first[i].x0) {
            firstOnLeft = first[i].x1 == second[j].x0;
            break;
        }
        ++i;
        ++j;
    }
    // Rows in increasing order, the first triangle's pixels before the second's on each; a row's
    // two runs become one span where they meet in that order, else each is a span of its own
    // (first part through the left source, second through the right).
    std::vector<detail::FusedSpan>& spans = scratch_->spans;
    spans.clear();
    auto alone = [&](const detail::FusedSpan& r, bool onLeft) {
        spans.push_back({r.y, r.x0, onLeft ? r.x1 : r.x0, r.x1});
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < first.size() || j < second.size()) {
        if (j == second.size() || (i < first.size() && first[i].y < second[j].y)) {
            alone(first[i++], firstOnLeft);
        } else if (i == first.size() || second[j].y < first[i].y) {
            alone(second[j++], !firstOnLeft);
        } else {
            const detail::FusedSpan& f = first[i++];
            const detail::FusedSpan& g = second[j++];
            if (firstOnLeft && f.x1 == g.x0) {
                spans.push_back({f.y, f.x0, f.x1, g.x1});
            } else if (!firstOnLeft && g.x1 == f.x0) {
                spans.push_back({f.y, g.x0, g.x1, f.x1});
            } else {
                alone(f, firstOnLeft);
                alone(g, !firstOnLeft);
            }
        }
    }
    if (firstOnLeft) {
        FillSpans(sa, sb, target, prefetch);
    } else {
        FillSpans(sb, sa, target, prefetch);
    }
}

void Canvas::FillSpans(const Source& left, const Source& right, const Target& target,
                       detail::TexelPrefetch* prefetch) {
    const std::vector<detail::FusedSpan>& spans = scratch_->spans;
    const int count = static_cast<int>(spans.size());
    SpreadPrefetch(prefetch, spans.size());
    const detail::KernelTable& k = scratch_->shade.Kernels();
    int i = 0;
    while (i < count) {
        i += k.imageModulateSpans(left.fusedImage, right.fusedImage, left.fusedColor, left.blend,
                                  spans.data() + i, count - i, target, prefetch);
        if (i < count) {
            // A part too far out for fixed point: the span's parts go their own ways, as runs.
            const detail::FusedSpan& span = spans[i++];
            if (span.x0 < span.seam) {
                FillRun(left, target, span.y, span.x0, span.seam, nullptr);
            }
            if (span.seam < span.x1) {
                FillRun(right, target, span.y, span.seam, span.x1, nullptr);
            }
        }
    }
}

void Canvas::Clear(Color color) {
    if (!CanDraw()) {
        return;
    }
    detail::CallRequest request;
    request.kind = detail::CallKind::Clear;
    request.clearColor = color;
    Submit(request);
}

void Canvas::DrawNow(const detail::CallRequest& request) {
    switch (request.kind) {
        case detail::CallKind::Clear:
            ClearNow(request.clearColor);
            break;
        case detail::CallKind::Paint:
            DrawPaintNow(*request.paint);
            break;
        case detail::CallKind::Rect:
            DrawRectNow(*request.rect, *request.paint);
            break;
        case detail::CallKind::Vertices:
            DrawVerticesNow(*request.vertices, request.mode, *request.paint);
            break;
        case detail::CallKind::Text:
            break;  // only ever kept: DrawKeptNow draws it
    }
}

void Canvas::BlendGlyph(const Source& source, const Target& target, const GlyphMask& mask) {
    const detail::ClipRegion& clip = states_[top_].clip;
    const IRect& b = clip.Bounds();
    // In 64 bits: a glyph placed absurdly far away must not overflow.
    const long long top = std::max<long long>(mask.top, b.top);
    const long long bottom = std::min<long long>(static_cast<long long>(mask.top) + mask.height, b.bottom);
    const long long left = std::max<long long>(mask.left, b.left);
    const long long right = std::min<long long>(static_cast<long long>(mask.left) + mask.width, b.right);
    if (left >= right || top >= bottom || mask.coverage == nullptr) {
        return;
    }
    for (int y = static_cast<int>(top); y < bottom; ++y) {
        const std::uint8_t* row = mask.coverage + static_cast<std::size_t>(y - mask.top) * mask.rowBytes;
        clip.ForEachSpan(y, static_cast<int>(left), static_cast<int>(right),
                         [&](int l, int r) { FillRun(source, target, y, l, r, row + (l - mask.left)); });
    }
}

void Canvas::ClearNow(Color color) {
    if (!CanDraw()) {
        return;
    }
    const State& state = states_[top_];
    const Target target = TargetOf(state);
    const std::uint32_t pixel = PremultipliedPixel(color);
    const IRect& b = state.clip.Bounds();
    for (int y = b.top; y < b.bottom; ++y) {
        state.clip.ForEachSpan(y, b.left, b.right,
                               [&](int l, int r) { std::fill_n(target.At(l, y), r - l, pixel); });
    }
}

void Canvas::DrawPaint(const Paint& paint) {
    if (!CanDraw()) {
        return;
    }
    detail::CallRequest request;
    request.kind = detail::CallKind::Paint;
    request.paint = &paint;
    Submit(request);
}

void Canvas::DrawPaintNow(const Paint& paint) {
    if (!CanDraw()) {
        return;
    }
    const State& state = states_[top_];
    Source source = SourceFor(paint);
    if (source.shader != nullptr && !state.matrix.Invert(&source.deviceToLocal)) {
        return;
    }
    BeginDraw();
    const Target target = TargetOf(state);
    const IRect& b = state.clip.Bounds();
    for (int y = b.top; y < b.bottom; ++y) {
        state.clip.ForEachSpan(y, b.left, b.right,
                               [&](int l, int r) { FillRun(source, target, y, l, r, nullptr); });
    }
}

void Canvas::DrawRect(const Rect& rect, const Paint& paint) {
    if (!CanDraw() || rect.IsEmpty()) {
        return;
    }
    detail::CallRequest request;
    request.kind = detail::CallKind::Rect;
    request.rect = &rect;
    request.paint = &paint;
    Submit(request);
}

void Canvas::DrawRectNow(const Rect& rect, const Paint& paint) {
    if (!CanDraw() || rect.IsEmpty()) {
        return;
    }
    const State& state = states_[top_];
    Source source = SourceFor(paint);
    if (source.shader != nullptr && !state.matrix.Invert(&source.deviceToLocal)) {
        return;
    }
    BeginDraw();
    const Matrix& m = state.matrix;
    const Point c[4] = {m.Map(rect.left, rect.top), m.Map(rect.right, rect.top),
                        m.Map(rect.right, rect.bottom), m.Map(rect.left, rect.bottom)};
    PrepareFused(source, nullptr);
    const Target target = TargetOf(state);
    // Two triangles sharing the diagonal: the fill rule gives its pixels to exactly one of them.
    const Point first[3] = {c[0], c[1], c[2]};
    const Point second[3] = {c[0], c[2], c[3]};
    if (source.fused) {
        FillTrianglePair(source, source, target, first, second, nullptr);
    } else {
        FillTriangle(source, target, first[0], first[1], first[2]);
        FillTriangle(source, target, second[0], second[1], second[2]);
    }
}

void Canvas::DrawVertices(const Vertices& vertices, BlendMode mode, const Paint& paint) {
    if (!CanDraw() || vertices.VertexCount() == 0) {
        return;
    }
    const detail::VertexArrays arrays{vertices.VertexCount(), vertices.Positions(),  vertices.TexCoords(),
                                      vertices.Colors(),      vertices.IndexCount(), vertices.Indices()};
    detail::CallRequest request;
    request.kind = detail::CallKind::Vertices;
    request.vertices = &arrays;
    request.mode = mode;
    request.paint = &paint;
    Submit(request);
}

void Canvas::DrawVerticesNow(const detail::VertexArrays& vertices, BlendMode mode, const Paint& paint,
                             const detail::PreparedVertices* prepared) {
    if (!CanDraw() || vertices.vertexCount == 0) {
        return;
    }
    const State& state = states_[top_];
    Matrix deviceToDrawing;
    if (!state.matrix.Invert(&deviceToDrawing)) {
        return;  // everything collapses onto a line: no pixel centre is inside
    }
    BeginDraw();
    Source source = SourceFor(paint);
    source.colorMode = mode;
    source.deviceToLocal = deviceToDrawing;

    const int count = vertices.vertexCount;
    const Point* positions = vertices.positions;
    const Point* texCoords = source.shader != nullptr ? vertices.texCoords : nullptr;
    const Color* colors = vertices.colors;
    const Point* device = nullptr;
    const Color4f* premultiplied = nullptr;
    const float* triangleRows = nullptr;
    if (prepared != nullptr) {
        device = prepared->device;
        premultiplied = prepared->premultiplied;
        triangleRows = prepared->triangleRows;
    } else {
        std::vector<Point>& mapped = scratch_->devicePoints;
        mapped.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            mapped[i] = state.matrix.Map(positions[i].x, positions[i].y);
        }
        device = mapped.data();
        if (colors != nullptr) {
            std::vector<Color4f>& colors4f = scratch_->vertexColors;
            colors4f.resize(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                colors4f[i] = PremultipliedColor4f(colors[i]);
            }
            premultiplied = colors4f.data();
        }
    }
    source.hasPlanes = colors != nullptr;

    const Target target = TargetOf(state);
    const std::uint16_t* indices = vertices.indices;
    const int triangles = (indices != nullptr ? vertices.indexCount : count) / 3;
    auto vertexOf = [&](int t, int j) { return indices != nullptr ? indices[3 * t + j] : 3 * t + j; };
    // The clip's rows, to compare device points with.
    const IRect& limit = state.clip.Bounds();
    const auto top = static_cast<float>(limit.top);
    const auto bottom = static_cast<float>(limit.bottom);
    // Textured triangles ask for the texels of the triangles two ahead (the next quad's), except
    // in a band of the draw threads (drawn prepared): with every core drawing, asking ahead was
    // measured to cost more than it saved.
    detail::ImageSampler image;
    const bool imageShader = source.shader != nullptr && source.shader->GetImageSampler(Matrix{}, &image);
    const bool lookAhead = texCoords != nullptr && imageShader && prepared == nullptr;
    detail::TexelPrefetch ahead;
    detail::TexelPrefetch* const prefetch = lookAhead ? &ahead : nullptr;
    RecentPlans recent;
    auto plan = [&](int from, int to) {
        if (!lookAhead || from >= triangles) {
            return;
        }
        const Matrix& m = image.deviceToImage;  // local (texture coordinates) to image here
        Point p[2 * kMostRowTexels];
        int n = 0;
        for (int t = from; t <= to && t < triangles; ++t) {
            Point d[3];
            Point c[3];
            for (int j = 0; j < 3; ++j) {
                d[j] = device[vertexOf(t, j)];
                c[j] = texCoords[vertexOf(t, j)];
            }
            const int within = TexCoordsWithinRows(d, c, top, bottom, p + n);
            for (int k = n; k < n + within; ++k) {
                p[k] = m.Map(p[k].x, p[k].y);
            }
            n += within;
        }
        if (n == 0) {
            ahead.row = ahead.rowEnd;  // nothing of them within the clip's rows
            return;
        }
        PlanPrefetch(image, p, n, &ahead);
        if (ahead.Lines() > 0 && recent.Repeats(ahead)) {
            ahead.row = ahead.rowEnd;
        }
    };
    // Only an image shader can take the fused path: the others are spared the question per
    // triangle.
    auto prepareFused = [&](Source& s, const Color4f* color) {
        if (imageShader) {
            PrepareFused(s, color);
        } else {
            s.fused = false;
        }
    };
    // Sets s up for triangle t and its device points d; false when it covers nothing. Every
    // field a triangle's drawing reads is set from that triangle alone.
    auto prepare = [&](int t, Source& s, Point d[3]) {
        int id[3];
        for (int j = 0; j < 3; ++j) {
            id[j] = vertexOf(t, j);
            d[j] = device[id[j]];
        }
        if (!Finite(d[0]) || !Finite(d[1]) || !Finite(d[2])) {
            return false;
        }
        const PlaneSolver solver(d);
        double plane[3];
        if (texCoords != nullptr) {
            if (!solver.HasArea()) {
                return false;
            }
            double u[3];
            double v[3];
            solver.Solve(texCoords[id[0]].x, texCoords[id[1]].x, texCoords[id[2]].x, u);
            solver.Solve(texCoords[id[0]].y, texCoords[id[1]].y, texCoords[id[2]].y, v);
            s.deviceToLocal =
                Matrix::Affine(static_cast<float>(u[0]), static_cast<float>(u[1]), static_cast<float>(u[2]),
                               static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
        }
        if (colors != nullptr && colors[id[0]] == colors[id[1]] && colors[id[0]] == colors[id[2]]) {
            s.hasPlanes = true;
            const Color4f& c = premultiplied[id[0]];
            s.planes = {{0, 0, c.r}, {0, 0, c.g}, {0, 0, c.b}, {0, 0, c.a}};
            prepareFused(s, &c);
        } else if (colors != nullptr) {
            s.fused = false;
            const Color4f& c0 = premultiplied[id[0]];
            const Color4f& c1 = premultiplied[id[1]];
            const Color4f& c2 = premultiplied[id[2]];
            if (!solver.HasArea()) {
                return false;
            }
            solver.Solve(c0.r, c1.r, c2.r, plane);
            s.planes.r = PlaneOf(plane);
            solver.Solve(c0.g, c1.g, c2.g, plane);
            s.planes.g = PlaneOf(plane);
            solver.Solve(c0.b, c1.b, c2.b, plane);
            s.planes.b = PlaneOf(plane);
            solver.Solve(c0.a, c1.a, c2.a, plane);
            s.planes.a = PlaneOf(plane);
        } else {
            prepareFused(s, nullptr);
        }
        return true;
    };
    // Whether triangle t lies above the first row's centre or below the last's: it draws
    // nothing, and a band of the target (DrawThreads.h) passes over most of a sprite batch so.
    auto outsideRows = [&](int t) {
        if (triangleRows != nullptr) {
            return triangleRows[2 * t + 1] < top || triangleRows[2 * t] > bottom;
        }
        const float y0 = device[vertexOf(t, 0)].y;
        const float y1 = device[vertexOf(t, 1)].y;
        const float y2 = device[vertexOf(t, 2)].y;
        return (y0 < top && y1 < top && y2 < top) || (y0 > bottom && y1 > bottom && y2 > bottom);
    };
    // Asks for the texels of the next howMany triangles from 'from' on (two ahead: the next
    // quad's), passing over those outside the rows. 'from' never decreases, so each triangle is
    // looked at once.
    int nextAhead = 0;
    auto planAhead = [&](int from, int howMany) {
        if (!lookAhead) {
            return;
        }
        nextAhead = std::max(nextAhead, from);
        while (nextAhead < triangles && outsideRows(nextAhead)) {
            ++nextAhead;
        }
        plan(nextAhead, nextAhead + howMany - 1);
    };
    Source second = source;
    for (int t = 0; t < triangles; ++t) {
        // Strips (ground borders) reach off screen and are cut in slivers thinner than a pixel:
        // their triangles outside, and those whose rows hold no pixel centre, cost no colour
        // set-up. Sprites' quads are rarely such, and keep their single scan: those of an image
        // with one colour may be drawn as a pair, which scans on its own.
        if (outsideRows(t)) {
            continue;
        }
        const int i0 = vertexOf(t, 0);
        const int i1 = vertexOf(t, 1);
        const int i2 = vertexOf(t, 2);
        const bool shaded = colors != nullptr && !(colors[i0] == colors[i1] && colors[i0] == colors[i2]);
        const bool scanFirst = shaded || !imageShader;
        if (scanFirst && !ScanRows(device[i0], device[i1], device[i2])) {
            planAhead(t + 2, 1);
            continue;
        }
        Point d[3];
        if (!prepare(t, source, d)) {
            planAhead(t + 2, 1);
            continue;
        }
        // A quad's two triangles usually share image, colour and blend: their rows are then
        // taken together, pixel for pixel as one after the other would draw them.
        Point e[3];
        if (source.fused && t + 1 < triangles && prepare(t + 1, second, e) && FusedTogether(source, second)) {
            planAhead(t + 2, 2);
            FillTrianglePair(source, second, target, d, e, prefetch);
            ++t;
            continue;
        }
        planAhead(t + 2, 1);
        if (scanFirst) {
            FillScannedRows(source, target, prefetch);
        } else {
            FillTriangle(source, target, d[0], d[1], d[2], prefetch);
        }
    }
}

void Canvas::CompositeLayer(const State& layerState, const State& below) {
    const Layer& layer = layers_[layerState.layer];
    if (layer.bounds.IsEmpty()) {
        return;
    }
    const Target from = TargetOf(layerState);
    const Target to = TargetOf(below);
    const detail::KernelTable& k = detail::ActiveKernels();
    detail::ColorSpan& span = scratch_->span;
    for (int y = layer.bounds.top; y < layer.bounds.bottom; ++y) {
        below.clip.ForEachSpan(y, layer.bounds.left, layer.bounds.right, [&](int l, int r) {
            for (int x = l; x < r; x += detail::kChunk) {
                const int n = std::min(detail::kChunk, r - x);
                k.loadPixels(from.At(x, y), n, &span);
                k.blendOnto(BlendMode::SrcOver, span, to.At(x, y), n);
            }
        });
    }
}

}  // namespace Velvane::Gfx
