// Draws a scene of sprites from a folder and reports, per drawing path, the median frame time and
// how close the frame comes to the folder's reference image.
//
//   sprite_scene [DIR] [OUT.png]
//
// DIR holds sprites.json ({"width", "height", "cell", "cellsPerRow", "sprites": [{"x", "y",
// "rotation", "scale", "alpha", "cell", "additive"}]}), background.png, atlas.png and optionally
// reference.png; by default the shared scene beside the source tree. Each path prints one JSON
// line {"path", "median_ms", "psnr_db"} (psnr_db only with a reference). OUT.png receives the
// canvas path's frame.
//
// The paths: "canvas" draws every frame in full on the calling thread (no frame memo, which
// would copy the repeated frame back instead of drawing it); "canvas-sse2" does the same on the
// SSE2 kernels where the processor has AVX2; "canvas-threads" draws in full over bands on a pool
// of draw threads ("threads": how many); "canvas-memo" is the frame memo's repeated frame on the
// calling thread; "renderer" draws in full through the engine's renderer. Lines of paths that
// must give the very pixels of "canvas" tell whether they do ("same_as_canvas").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/DrawThreads.h"
#include "canvas/Image.h"
#include "canvas/Paint.h"
#include "canvas/Shader.h"
#include "canvas/Surface.h"
#include "canvas/Vertices.h"
#include "canvas/codec/Png.h"
#include "canvas/detail/Kernels.h"
#include "engine/graphics/IRenderer.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/rendering/skia/SkiaTexture.h"
#include "engine/visual/MatrixCache.h"

namespace {

using namespace Velvane::Gfx;
namespace fs = std::filesystem;

constexpr int kFrames = 31;

struct Sprite {
    float x = 0;
    float y = 0;
    float rotation = 0;  // radians
    float scale = 1;
    float alpha = 1;
    int cell = 0;
    bool additive = false;
};

struct Scene {
    int width = 0;
    int height = 0;
    int cell = 0;
    int cellsPerRow = 0;
    std::vector<Sprite> sprites;
    std::shared_ptr<const Image> background;
    std::shared_ptr<const Image> atlas;
    std::optional<Bitmap> reference;
};

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Bitmap> DecodePng(const fs::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    auto codec = PngCodec::Open(*bytes);
    Bitmap bitmap;
    if (codec == nullptr || !codec->Decode(&bitmap)) {
        return std::nullopt;
    }
    return bitmap;
}

// Loads the folder; prints what is wrong and returns nothing on failure.
std::optional<Scene> LoadScene(const fs::path& dir) {
    auto json = ReadFile(dir / "sprites.json");
    if (!json) {
        std::fprintf(stderr, "sprite_scene: cannot read %s\n", (dir / "sprites.json").c_str());
        return std::nullopt;
    }
    Scene scene;
    try {
        const auto doc = nlohmann::json::parse(json->begin(), json->end());
        scene.width = doc.at("width").get<int>();
        scene.height = doc.at("height").get<int>();
        scene.cell = doc.at("cell").get<int>();
        scene.cellsPerRow = doc.at("cellsPerRow").get<int>();
        for (const auto& s : doc.at("sprites")) {
            scene.sprites.push_back({s.at("x").get<float>(), s.at("y").get<float>(),
                                     s.at("rotation").get<float>(), s.at("scale").get<float>(),
                                     s.at("alpha").get<float>(), s.at("cell").get<int>(),
                                     s.at("additive").get<bool>()});
        }
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "sprite_scene: sprites.json: %s\n", e.what());
        return std::nullopt;
    }
    if (scene.width <= 0 || scene.height <= 0 || scene.cell <= 0 || scene.cellsPerRow <= 0) {
        std::fprintf(stderr, "sprite_scene: sprites.json: sizes must be positive\n");
        return std::nullopt;
    }
    auto background = DecodePng(dir / "background.png");
    auto atlas = DecodePng(dir / "atlas.png");
    if (!background || !atlas) {
        std::fprintf(stderr, "sprite_scene: cannot decode %s\n",
                     !background ? "background.png" : "atlas.png");
        return std::nullopt;
    }
    scene.background = Image::MakeFromBitmap(std::move(*background));
    scene.atlas = Image::MakeFromBitmap(std::move(*atlas));
    if (scene.background == nullptr || scene.atlas == nullptr) {
        std::fprintf(stderr, "sprite_scene: images too large\n");
        return std::nullopt;
    }
    if (fs::exists(dir / "reference.png")) {
        scene.reference = DecodePng(dir / "reference.png");
        if (!scene.reference) {
            std::fprintf(stderr, "sprite_scene: cannot decode reference.png\n");
            return std::nullopt;
        }
    }
    return scene;
}

// The quads of the sprites, in scene order, split into runs of one blend mode so each run is one
// vertex set.
struct QuadBatch {
    BlendMode mode = BlendMode::SrcOver;
    Vertices::Ptr vertices;
};

std::vector<QuadBatch> BuildBatches(const Scene& scene) {
    std::vector<QuadBatch> batches;
    std::vector<Point> positions;
    std::vector<Point> texCoords;
    std::vector<Color> colors;
    std::vector<std::uint16_t> indices;
    // 16-bit indices: at most 16384 quads per set.
    constexpr std::size_t kMaxQuads = 16384;
    auto flush = [&](BlendMode mode) {
        if (positions.empty()) {
            return;
        }
        batches.push_back({mode, Vertices::MakeCopy(VertexMode::Triangles, static_cast<int>(positions.size()),
                                                    positions.data(), texCoords.data(), colors.data(),
                                                    static_cast<int>(indices.size()), indices.data())});
        positions.clear();
        texCoords.clear();
        colors.clear();
        indices.clear();
    };
    const float cell = static_cast<float>(scene.cell);
    BlendMode current = BlendMode::SrcOver;
    for (const Sprite& s : scene.sprites) {
        const BlendMode mode = s.additive ? BlendMode::Plus : BlendMode::SrcOver;
        if (mode != current || positions.size() / 4 == kMaxQuads) {
            flush(current);
            current = mode;
        }
        const float half = cell * s.scale * 0.5f;
        const float c = std::cos(s.rotation);
        const float sn = std::sin(s.rotation);
        const float u0 = static_cast<float>(s.cell % scene.cellsPerRow) * cell;
        const float v0 = static_cast<float>(s.cell / scene.cellsPerRow) * cell;
        const auto base = static_cast<std::uint16_t>(positions.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        const unsigned alpha = static_cast<unsigned>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
        for (const auto& k : corners) {
            const float dx = k[0] * half;
            const float dy = k[1] * half;
            positions.push_back({s.x + dx * c - dy * sn, s.y + dx * sn + dy * c});
            texCoords.push_back({u0 + (k[0] + 1) * 0.5f * cell, v0 + (k[1] + 1) * 0.5f * cell});
            colors.push_back(ColorSetARGB(alpha, 255, 255, 255));
        }
        for (int i : {0, 1, 2, 1, 3, 2}) {
            indices.push_back(static_cast<std::uint16_t>(base + i));
        }
    }
    flush(current);
    return batches;
}

// One way of drawing the scene: sets up once, then draws whole frames into its surface.
struct DrawingPath {
    std::string name;
    std::unique_ptr<Surface> surface;
    std::function<void(Canvas&)> drawFrame;
    bool sse2 = false;          // drawn with the SSE2 kernels instead of the processor's best
    bool memo = false;          // the surface keeps its frame memo
    DrawThreads* threads = nullptr;
    bool sameAsCanvas = false;  // its frame must equal the canvas path's
};

DrawingPath CanvasPath(const Scene& scene) {
    auto background = scene.background->MakeShader(TileMode::Clamp, TileMode::Clamp);
    auto atlas = scene.atlas->MakeShader(TileMode::Clamp, TileMode::Clamp);
    auto batches = std::make_shared<std::vector<QuadBatch>>(BuildBatches(scene));
    const Rect frame = Rect::MakeWH(static_cast<float>(scene.width), static_cast<float>(scene.height));
    return {"canvas", Surface::MakeRaster(scene.width, scene.height),
            [background, atlas, batches, frame](Canvas& canvas) {
                canvas.Clear(kColorTransparent);
                Paint paint(kColorWhite);
                paint.SetShader(background);
                canvas.DrawRect(frame, paint);
                paint.SetShader(atlas);
                for (const QuadBatch& batch : *batches) {
                    paint.SetBlendMode(batch.mode);
                    canvas.DrawVertices(*batch.vertices, BlendMode::Modulate, paint);
                }
            }};
}

// The same scene through the engine's renderer, as the sprite batcher sends it: engine vertices in
// design units (one design unit per pixel) under the screen matrix, normalised texture coordinates,
// straight white vertex colours carrying the sprite's alpha, AlphaBlend for plain sprites and
// Additive for additive ones, one DrawTriangles per run of one blend mode. The renderer's colour
// conventions differ from the canvas path's for additive sprites (their colour is premultiplied
// once more and the texture goes through the premultiplying shader), so this path's frame is not
// expected to match the reference as closely.
struct RendererBatch {
    Pelmora2D::Graphics::BlendMode mode = Pelmora2D::Graphics::BlendMode::AlphaBlend;
    std::vector<Pelmora2D::Graphics::Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

std::vector<RendererBatch> BuildRendererBatches(const Scene& scene) {
    using Pelmora2D::Graphics::BlendMode;
    using Pelmora2D::Graphics::Vertex;
    std::vector<RendererBatch> batches;
    constexpr std::size_t kMaxQuads = 16384;  // 16-bit indices
    const float cell = static_cast<float>(scene.cell);
    const float atlasWidth = static_cast<float>(scene.atlas->Width());
    const float atlasHeight = static_cast<float>(scene.atlas->Height());
    for (const Sprite& s : scene.sprites) {
        const BlendMode mode = s.additive ? BlendMode::Additive : BlendMode::AlphaBlend;
        if (batches.empty() || batches.back().mode != mode ||
            batches.back().vertices.size() / 4 == kMaxQuads) {
            batches.push_back({mode, {}, {}});
        }
        RendererBatch& batch = batches.back();
        const float half = cell * s.scale * 0.5f;
        const float c = std::cos(s.rotation);
        const float sn = std::sin(s.rotation);
        const float u0 = static_cast<float>(s.cell % scene.cellsPerRow) * cell;
        const float v0 = static_cast<float>(s.cell / scene.cellsPerRow) * cell;
        const auto base = static_cast<std::uint16_t>(batch.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        const int alpha = static_cast<int>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
        for (const auto& k : corners) {
            const float dx = k[0] * half;
            const float dy = k[1] * half;
            batch.vertices.push_back(Vertex({s.x + dx * c - dy * sn, s.y + dx * sn + dy * c, 0},
                                            Pelmora2D::Graphics::Color(255, 255, 255, alpha),
                                            {(u0 + (k[0] + 1) * 0.5f * cell) / atlasWidth,
                                             (v0 + (k[1] + 1) * 0.5f * cell) / atlasHeight}));
        }
        for (int i : {0, 1, 2, 1, 3, 2}) {
            batch.indices.push_back(static_cast<std::uint16_t>(base + i));
        }
    }
    return batches;
}

DrawingPath RendererPath(const Scene& scene) {
    using namespace Pelmora2D;
    using Rendering::Skia::SkiaRenderer;
    using Rendering::Skia::SkiaTexture;
    struct State {
        SkiaRenderer renderer;
        std::shared_ptr<SkiaTexture> background;
        std::shared_ptr<SkiaTexture> atlas;
        std::vector<RendererBatch> batches;
        std::vector<Graphics::Vertex> frame;
        Matrix4x4 screen;
        int width = 0;
        int height = 0;
    };
    auto state = std::make_shared<State>();
    state->background = std::make_shared<SkiaTexture>(scene.background);
    state->atlas = std::make_shared<SkiaTexture>(scene.atlas);
    state->batches = BuildRendererBatches(scene);
    state->width = scene.width;
    state->height = scene.height;
    const auto w = static_cast<float>(scene.width);
    const auto h = static_cast<float>(scene.height);
    const Graphics::Color white = Graphics::Color::White();
    state->frame = {Graphics::Vertex({0, 0, 0}, white, {0, 0}), Graphics::Vertex({w, 0, 0}, white, {1, 0}),
                    Graphics::Vertex({0, h, 0}, white, {0, 1}), Graphics::Vertex({w, h, 0}, white, {1, 1})};
    state->screen = Visual::MatrixCache::CreateScreenMatrix(w, h);
    return {"renderer", Surface::MakeRaster(scene.width, scene.height), [state](Canvas& canvas) {
                static constexpr std::uint16_t kQuad[6] = {0, 1, 2, 1, 3, 2};
                canvas.Clear(kColorTransparent);
                SkiaRenderer& renderer = state->renderer;
                renderer.SetTarget(&canvas, state->width, state->height);
                const Graphics::DrawState background{state->background.get(), Graphics::BlendMode::AlphaBlend,
                                                     Graphics::SamplerMode::LinearClamp,
                                                     Graphics::ColorMode::Sprite, 1};
                renderer.DrawTriangles(state->frame.data(), 4, kQuad, 6, state->screen, background);
                for (const RendererBatch& batch : state->batches) {
                    const Graphics::DrawState sprites{state->atlas.get(), batch.mode,
                                                      Graphics::SamplerMode::LinearClamp,
                                                      Graphics::ColorMode::Sprite, 1};
                    renderer.DrawTriangles(batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                                           batch.indices.data(), static_cast<int>(batch.indices.size()),
                                           state->screen, sprites);
                }
            }};
}

// Peak signal-to-noise ratio over the four channels of the premultiplied pixels; 99 when equal.
double Psnr(const PixmapView& a, const Bitmap& b) {
    if (a.width != b.Width() || a.height != b.Height()) {
        return 0;
    }
    double sum = 0;
    for (int y = 0; y < a.height; ++y) {
        const std::uint32_t* row = a.Row(y);
        for (int x = 0; x < a.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t q = b.PixelAt(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const double d =
                    static_cast<double>((p >> shift) & 0xFF) - static_cast<double>((q >> shift) & 0xFF);
                sum += d * d;
            }
        }
    }
    const double mse = sum / (static_cast<double>(a.width) * a.height * 4);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

bool SamePixels(const PixmapView& a, const PixmapView& b) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        if (!std::equal(a.Row(y), a.Row(y) + a.width, b.Row(y))) {
            return false;
        }
    }
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

fs::path DefaultSceneDir() {
    return fs::path(VELVANE_SOURCE_DIR) / ".." / "shared" / "bench" / "sprite-scene";
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = argc > 1 ? fs::path(argv[1]) : DefaultSceneDir();
    const char* outPath = argc > 2 ? argv[2] : nullptr;
    auto scene = LoadScene(dir);
    if (!scene) {
        return 1;
    }

    DrawThreads threads;
    std::vector<DrawingPath> paths;
    paths.push_back(CanvasPath(*scene));
    if (detail::Avx2Kernels() != nullptr) {
        paths.push_back(CanvasPath(*scene));
        paths.back().name = "canvas-sse2";
        paths.back().sse2 = true;
        paths.back().sameAsCanvas = true;
    }
    paths.push_back(CanvasPath(*scene));
    paths.back().name = "canvas-threads";
    paths.back().threads = &threads;
    paths.back().sameAsCanvas = true;
    paths.push_back(CanvasPath(*scene));
    paths.back().name = "canvas-memo";
    paths.back().memo = true;
    paths.back().sameAsCanvas = true;
    paths.push_back(RendererPath(*scene));

    for (DrawingPath& path : paths) {
        if (path.surface == nullptr) {
            std::fprintf(stderr, "sprite_scene: cannot make a %dx%d surface\n", scene->width, scene->height);
            return 1;
        }
        Canvas& canvas = *path.surface->GetCanvas();
        if (!path.memo) {
            canvas.SetFrameMemo(nullptr);
        }
        canvas.SetDrawThreads(path.threads);
        const detail::Isa best = detail::ActiveKernels().isa;
        if (path.sse2) {
            detail::SelectKernels(detail::Isa::Sse2);
        }
        std::vector<double> times;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            path.drawFrame(canvas);
            path.surface->Flush();
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        detail::SelectKernels(best);
        nlohmann::ordered_json line;
        line["path"] = path.name;
        line["median_ms"] = std::round(Median(times) * 1000) / 1000;
        if (path.threads != nullptr) {
            line["threads"] = path.threads->Count();
        }
        if (scene->reference) {
            line["psnr_db"] = std::round(Psnr(path.surface->PeekPixels(), *scene->reference) * 100) / 100;
        }
        if (path.sameAsCanvas) {
            line["same_as_canvas"] =
                SamePixels(path.surface->PeekPixels(), paths.front().surface->PeekPixels());
        }
        std::printf("%s\n", line.dump().c_str());
        std::fflush(stdout);

        if (outPath != nullptr && path.name == "canvas") {
            std::vector<std::uint8_t> png;
            if (!EncodePng(path.surface->PeekPixels(), &png)) {
                std::fprintf(stderr, "sprite_scene: cannot encode the frame\n");
                return 1;
            }
            std::ofstream out(outPath, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!out) {
                std::fprintf(stderr, "sprite_scene: cannot write %s\n", outPath);
                return 1;
            }
        }
    }
    return 0;
}
