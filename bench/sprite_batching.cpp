// The transform pass plus the draw pass of a scene of 2,000 sprites from two atlases, drawn through
// a renderer that only counts (no rasterising): time per frame, renderer calls, triangles and heap
// allocations per frame once the first frames have made the world states and grown the batch
// (goal: 0).
//
//   grouped      the sprites of each atlas under their own branch: 2 calls, the fewest the
//                batching rules allow
//   moving       the same with both branches turning every frame: every world matrix and quad is
//                recomputed
//   interleaved  the atlases alternate sprite by sprite: one call per sprite, the worst case
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>

#include "bench/support/AllocationCounter.h"
#include "engine/graphics/IRenderer.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/TextureNodeData.h"

namespace {

using namespace Pelmora2D;
using Visual::Node;
using Visual::NodePtr;

constexpr int SpriteCount = 2000;
constexpr int Width = 1280;
constexpr int Height = 720;

class AtlasTexture : public Graphics::ITexture {
public:
    int Width() const override { return 2048; }
    int Height() const override { return 2048; }
    void Dispose() override {}
    bool IsDisposed() const override { return false; }
};

// Counts calls and triangles and reads every vertex once, as a real renderer would, without
// keeping or drawing anything.
class CountingRenderer : public Graphics::IRenderer {
public:
    std::shared_ptr<Graphics::ITexture> CreateTexture(std::istream*) override { return nullptr; }
    std::shared_ptr<Graphics::IFontFace> CreateFontFace(std::istream*) override { return nullptr; }
    void DrawTriangles(const Graphics::Vertex* vertices, int vertexCount, const std::uint16_t* /*indices*/,
                       int indexCount, const Matrix4x4& /*transform*/, const Graphics::DrawState& /*state*/) override {
        ++calls;
        triangles += indexCount / 3;
        for (int i = 0; i < vertexCount; ++i) {
            checksum += vertices[i].Position.X + vertices[i].Position.Y;
        }
    }
    void BeginAlphaMask(std::span<const Graphics::Vertex>, Graphics::ITexture*, const Matrix4x4&) override {}
    void EndAlphaMask() override {}
    void DrawText(Graphics::IFontFace*, std::string_view, float, const Matrix4x4&, Graphics::Color) override {}
    void Dispose() override {}

    int calls = 0;
    int triangles = 0;
    float checksum = 0;
};

struct Scene {
    CountingRenderer renderer;
    Visual::BatchSelector selector{Graphics::BlendMode::AlphaBlend, Graphics::SamplerMode::LinearClamp};
    std::shared_ptr<Visual::RootNode> root;
    NodePtr branches[2];
    std::shared_ptr<AtlasTexture> atlases[2] = {std::make_shared<AtlasTexture>(), std::make_shared<AtlasTexture>()};

    explicit Scene(bool interleaved) {
        selector.SetRenderer(&renderer);
        // Placed as the game places its root: origin bottom-left, y up.
        root = Node::Create<Visual::RootNode>(Width, Height, Vector2{1, -1}, selector);
        root->SetPosition({0, static_cast<float>(Height)});
        root->SetScaleY(-1);
        for (NodePtr& branch : branches) {
            branch = Node::Create<Node>();
            branch->SetPosition({Width / 2.0f, Height / 2.0f});
            root->AddChild(branch);
        }
        // Ten groups of 100 sprites per atlas (grouped), or one run of alternating sprites.
        NodePtr groups[2][10];
        for (int a = 0; a < 2; ++a) {
            for (NodePtr& group : groups[a]) {
                group = Node::Create<Node>();
                (interleaved ? branches[0] : branches[a])->AddChild(group);
            }
        }
        for (int i = 0; i < SpriteCount; ++i) {
            const int atlas = i % 2;
            auto data = std::make_shared<Visual::SpriteData>();
            data->Name = "bench/sprite";
            data->Texture = atlases[atlas];
            data->Rect = {i % 32 * 64, i / 32 % 32 * 64, 48 + i % 16, 48 + i % 8};
            auto sprite = Node::Create<Visual::Sprite>(data);
            sprite->SetPosition({static_cast<float>(i % 50 * 24 - 600), static_cast<float>(i / 50 * 16 - 320)});
            sprite->SetRotation(static_cast<float>(i % 7) * 0.1f);
            sprite->SetOpacityFloat(0.5f + static_cast<float>(i % 5) * 0.1f);
            // Interleaved: every sprite in the same group, alternating atlases.
            Node& parent = interleaved ? *groups[0][0] : *groups[atlas][i / 2 % 10];
            parent.AddChild(sprite);
        }
    }
};

void Report(benchmark::State& state, const Scene& scene, int framesMeasured, std::uint64_t allocations,
            int callsPerFrame, int trianglesPerFrame) {
    state.counters["sprites"] = SpriteCount;
    state.counters["draw_calls"] = callsPerFrame;
    state.counters["triangles"] = trianglesPerFrame;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(framesMeasured));
    benchmark::DoNotOptimize(scene.renderer.checksum);
}

void RunScene(benchmark::State& state, bool interleaved, bool moving) {
    Scene scene(interleaved);
    for (int i = 0; i < 5; ++i) {
        scene.root->DrawAll();  // world states made, batch arrays grown, screen matrix cached
    }
    float angle = 0;
    int frames = 0;
    const std::uint64_t before = Velvane::Bench::AllocationCount();
    for (auto _ : state) {
        if (moving) {
            angle += 0.01f;
            scene.branches[0]->SetRotation(angle);
            scene.branches[1]->SetRotation(-angle);
        }
        scene.renderer.calls = 0;
        scene.renderer.triangles = 0;
        scene.root->DrawAll();
        ++frames;
    }
    const std::uint64_t allocations = Velvane::Bench::AllocationCount() - before;
    Report(state, scene, frames, allocations, scene.renderer.calls, scene.renderer.triangles);
}

void BM_SpriteScene_Grouped(benchmark::State& state) { RunScene(state, false, false); }
void BM_SpriteScene_Moving(benchmark::State& state) { RunScene(state, false, true); }
void BM_SpriteScene_Interleaved(benchmark::State& state) { RunScene(state, true, false); }

BENCHMARK(BM_SpriteScene_Grouped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteScene_Moving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteScene_Interleaved)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
