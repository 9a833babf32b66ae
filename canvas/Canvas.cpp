#include "canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Shader.h"
#include "canvas/Vertices.h"
#include "canvas/detail/Scan.h"
#include "canvas/detail/ShadeContext.h"

namespace Velvane::Gfx {

struct Canvas::Scratch {
    struct RowSpan {
        int y, x0, x1;
    };

    detail::ShadeContext shade;
    std::vector<RowSpan> rows;  // one triangle's rows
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

// The affine function f(x, y) = a x + b y + c through three device points with values f0..f2,
// solved in double precision. False for a degenerate triangle.
bool SolvePlane(const Point d[3], double f0, double f1, double f2, double out[3]) noexcept {
    const double e1x = static_cast<double>(d[1].x) - d[0].x;
    const double e1y = static_cast<double>(d[1].y) - d[0].y;
    const double e2x = static_cast<double>(d[2].x) - d[0].x;
    const double e2y = static_cast<double>(d[2].y) - d[0].y;
    const double det = e1x * e2y - e2x * e1y;
    if (det == 0 || !std::isfinite(det)) {
        return false;
    }
    const double a = ((f1 - f0) * e2y - (f2 - f0) * e1y) / det;
    const double b = ((f2 - f0) * e1x - (f1 - f0) * e2x) / det;
    out[0] = a;
    out[1] = b;
    out[2] = f0 - a * d[0].x - b * d[0].y;
    return true;
}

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

Canvas::~Canvas() = default;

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

void Canvas::BeginDraw() noexcept {
    scratch_->shade.SetKernels(detail::ActiveKernels());
}

Canvas::Target Canvas::TargetOf(const State& state) const noexcept {
    if (state.layer < 0) {
        return {base_.pixels, base_.rowBytes, 0, 0};
    }
    const Layer& layer = layers_[state.layer];
    return {reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(layer.pixels.data())),
            static_cast<std::size_t>(layer.bounds.Width()) * 4, layer.bounds.left, layer.bounds.top};
}

Canvas::Source Canvas::SourceFor(const Paint& paint) const noexcept {
    Source s;
    s.shader = paint.GetShader().get();
    s.constant = PremultipliedColor4f(paint.GetColor());
    s.alpha = UnpremultipliedColor4f(paint.GetColor()).a;
    s.blend = paint.GetBlendMode();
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

void Canvas::FillRun(const Source& source, const Target& target, int y, int x0, int x1,
                     const std::uint8_t* coverage) {
    detail::ShadeContext& context = scratch_->shade;
    const detail::KernelTable& k = context.Kernels();
    if (source.fused && coverage == nullptr &&
        k.imageModulateOnto(source.fusedImage, source.fusedColor, source.blend, x0, y, x1 - x0,
                            target.At(x0, y))) {
        return;
    }
    for (int x = x0; x < x1; x += detail::kChunk) {
        const int n = std::min(detail::kChunk, x1 - x);
        detail::ColorSpan* out = &scratch_->span;
        detail::ColorSpan* colors = nullptr;
        if (source.shader != nullptr) {
            source.shader->Shade(context, source.deviceToLocal, x, y, n, out);
            if (source.hasPlanes) {
                if (source.colorMode == BlendMode::Modulate) {
                    k.modulatePlanes(source.planes, x, y, n, out);
                } else {
                    colors = context.Borrow();
                    k.fillPlanes(source.planes, x, y, n, colors);
                    k.blendSpans(source.colorMode, n, *out, colors);
                    out = colors;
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
        if (colors != nullptr) {
            context.GiveBack();
        }
    }
}

// The texels a later triangle will sample, requested a few cache lines per drawn row: a
// sprite's texels are usually far from the previous sprite's, and asking for them all at once
// only queues the requests up.
struct Canvas::LookAhead {
    const char* base = nullptr;
    std::size_t strideBytes = 0;
    int row = 0;
    int rowEnd = 0;
    int colBegin = 0;  // bytes, cache-line aligned
    int colEnd = 0;
    int col = 0;

    // The image rectangle around image-space points a, b, c (with a texel's margin).
    void Plan(const detail::ImageSampler& image, Point a, Point b, Point c) {
        row = rowEnd = 0;
        const float left = std::min({a.x, b.x, c.x}) - 1;
        const float right = std::max({a.x, b.x, c.x}) + 1;
        const float top = std::min({a.y, b.y, c.y}) - 1;
        const float bottom = std::max({a.y, b.y, c.y}) + 2;
        if (!(right - left < 4096 && bottom - top < 4096)) {
            return;  // also NaN: nothing planned
        }
        auto within = [](float v, int size) {
            return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
        };
        base = reinterpret_cast<const char*>(image.pixels);
        strideBytes = static_cast<std::size_t>(image.stride) * 4;
        row = within(top, image.height);
        rowEnd = within(bottom, image.height);
        colBegin = within(left, image.width) * 4 / 64 * 64;
        colEnd = within(right, image.width) * 4;
        col = colBegin;
    }
    int Lines() const { return row < rowEnd ? (rowEnd - row) * ((colEnd - colBegin) / 64 + 1) : 0; }
    void Take(int count) {
        for (; count > 0 && row < rowEnd; --count) {
            __builtin_prefetch(base + static_cast<std::size_t>(row) * strideBytes + col, 0, 2);
            col += 64;
            if (col > colEnd) {
                col = colBegin;
                ++row;
            }
        }
    }
};

void Canvas::FillTriangle(const Source& source, const Target& target, Point p0, Point p1, Point p2,
                          LookAhead* lookAhead) {
    const detail::ClipRegion& clip = states_[top_].clip;
    // The rows' extents first, then their pixels: computed in one go, the extents' arithmetic
    // overlaps instead of stalling the start of every row.
    std::vector<Scratch::RowSpan>& rows = scratch_->rows;
    rows.clear();
    detail::ScanTriangle(p0, p1, p2, clip.Bounds(), [&](int y, int x0, int x1) {
        rows.push_back({y, x0, x1});
    });
    // The destination rows of a shape are far apart in memory; asking for the row a few below
    // early hides most of the wait for it.
    constexpr std::size_t kAhead = 2;
    const std::size_t count = rows.size();
    const int perRow = lookAhead != nullptr && count > 0
                           ? (lookAhead->Lines() + static_cast<int>(count) - 1) / static_cast<int>(count)
                           : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (perRow > 0) {
            lookAhead->Take(perRow);
        }
        if (i + kAhead < count) {
            const Scratch::RowSpan& next = rows[i + kAhead];
            const auto* from = reinterpret_cast<const char*>(target.At(next.x0, next.y));
            const auto* to = reinterpret_cast<const char*>(target.At(next.x1, next.y));
            for (const char* p = from; p < to + 64; p += 64) {
                __builtin_prefetch(p, 1);
            }
        }
        const Scratch::RowSpan& row = rows[i];
        clip.ForEachSpan(row.y, row.x0, row.x1,
                         [&](int l, int r) { FillRun(source, target, row.y, l, r, nullptr); });
    }
}

void Canvas::Clear(Color color) {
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
    FillTriangle(source, target, c[0], c[1], c[2]);
    FillTriangle(source, target, c[0], c[2], c[3]);
}

void Canvas::DrawVertices(const Vertices& vertices, BlendMode mode, const Paint& paint) {
    if (!CanDraw() || vertices.VertexCount() == 0) {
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

    const int count = vertices.VertexCount();
    const Point* positions = vertices.Positions();
    const Point* texCoords = source.shader != nullptr ? vertices.TexCoords() : nullptr;
    const Color* colors = vertices.Colors();
    std::vector<Point>& device = scratch_->devicePoints;
    device.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        device[i] = state.matrix.Map(positions[i].x, positions[i].y);
    }
    std::vector<Color4f>& premultiplied = scratch_->vertexColors;
    if (colors != nullptr) {
        premultiplied.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            premultiplied[i] = PremultipliedColor4f(colors[i]);
        }
    }
    source.hasPlanes = colors != nullptr;

    const Target target = TargetOf(state);
    const std::uint16_t* indices = vertices.Indices();
    const int triangles = (indices != nullptr ? vertices.IndexCount() : count) / 3;
    auto vertexOf = [&](int t, int j) { return indices != nullptr ? indices[3 * t + j] : 3 * t + j; };
    // Textured triangles ask for the texels of the triangle two ahead (the next quad's first).
    detail::ImageSampler image;
    const bool lookAhead = texCoords != nullptr && source.shader->GetImageSampler(Matrix{}, &image);
    LookAhead ahead;
    for (int t = 0; t < triangles; ++t) {
        int id[3];
        for (int j = 0; j < 3; ++j) {
            id[j] = vertexOf(t, j);
        }
        if (lookAhead && t + 2 < triangles) {
            const Matrix& m = image.deviceToImage;  // local (texture coordinates) to image here
            const Point a = texCoords[vertexOf(t + 2, 0)], b = texCoords[vertexOf(t + 2, 1)],
                        c = texCoords[vertexOf(t + 2, 2)];
            ahead.Plan(image, m.Map(a.x, a.y), m.Map(b.x, b.y), m.Map(c.x, c.y));
        }
        const Point d[3] = {device[id[0]], device[id[1]], device[id[2]]};
        if (!Finite(d[0]) || !Finite(d[1]) || !Finite(d[2])) {
            continue;
        }
        double plane[3];
        if (texCoords != nullptr) {
            double u[3];
            double v[3];
            if (!SolvePlane(d, texCoords[id[0]].x, texCoords[id[1]].x, texCoords[id[2]].x, u) ||
                !SolvePlane(d, texCoords[id[0]].y, texCoords[id[1]].y, texCoords[id[2]].y, v)) {
                continue;  // no area
            }
            source.deviceToLocal =
                Matrix::Affine(static_cast<float>(u[0]), static_cast<float>(u[1]), static_cast<float>(u[2]),
                               static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
        }
        if (colors != nullptr && colors[id[0]] == colors[id[1]] && colors[id[0]] == colors[id[2]]) {
            source.hasPlanes = true;
            const Color4f& c = premultiplied[id[0]];
            source.planes = {{0, 0, c.r}, {0, 0, c.g}, {0, 0, c.b}, {0, 0, c.a}};
            PrepareFused(source, &c);
        } else if (colors != nullptr) {
            source.fused = false;
            const Color4f& c0 = premultiplied[id[0]];
            const Color4f& c1 = premultiplied[id[1]];
            const Color4f& c2 = premultiplied[id[2]];
            if (!SolvePlane(d, c0.r, c1.r, c2.r, plane)) {
                continue;
            }
            source.planes.r = PlaneOf(plane);
            SolvePlane(d, c0.g, c1.g, c2.g, plane);
            source.planes.g = PlaneOf(plane);
            SolvePlane(d, c0.b, c1.b, c2.b, plane);
            source.planes.b = PlaneOf(plane);
            SolvePlane(d, c0.a, c1.a, c2.a, plane);
            source.planes.a = PlaneOf(plane);
        } else {
            PrepareFused(source, nullptr);
        }
        FillTriangle(source, target, d[0], d[1], d[2], lookAhead ? &ahead : nullptr);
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
