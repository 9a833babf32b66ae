#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Surface.h"
#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/content/OneFileResourcesLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/graphics/Vertex.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/AlphaMaskedNode.h"
#include "engine/visual/AnimationData.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/AnimationNode.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "engine/visual/primitives/PrimitivesNode.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// A whole scene loaded from a small atlas of our own (tests/engine/visual/fixtures: trimmed sprites
// and frames, a timeline file with a nested clip) and drawn by the real renderer into an offscreen
// canvas: sprites in every blend mode, frame clips at three frames, a timeline clip part-way
// through its frames, primitives (one textured), and an alpha-masked subtree. The root is placed as
// the game places it (origin bottom-left, y up) on a 160 x 120 design screen drawn at 320 x 240
// pixels. Compared with the stored image exactly: the canvas is deterministic. On a mismatch the
// actual and difference images go to "golden-failures" in the build folder; VELVANE_UPDATE_GOLDEN=1
// rewrites the stored image.
namespace Pelmora2D::Visual {
namespace {

namespace fs = std::filesystem;
namespace Gfx = Velvane::Gfx;
using Graphics::BlendMode;
using Graphics::Color;
using Graphics::Vertex;

constexpr int kDesignWidth = 160;
constexpr int kDesignHeight = 120;
constexpr int kPixelWidth = 320;
constexpr int kPixelHeight = 240;

fs::path Here() {
    return Velvane::Testing::SourcePath("tests/engine/visual");
}

// A disc with a soft rim: a fan from the centre with colours running round it, and a ring that
// fades out to its outer edge.
class Blob final : public PrimitivesNode {
protected:
    void DrawPrimitives(Graphics::ITexture* /*texture*/) override {
        std::array<Vector2, 20> points;
        GraphUtil::GetCircle({0, 0}, 14, points);
        std::vector<Vertex> fan(3 * (points.size() - 2));
        GraphUtil::CreateConvexTriangles(points, fan);
        for (std::size_t i = 0; i < fan.size(); ++i) {
            fan[i].Color = Graphics::Color::Lerp(Graphics::Color(255, 120, 40), Graphics::Color(60, 90, 255),
                                                 static_cast<float>(i) / static_cast<float>(fan.size()));
        }
        GraphUtil::DrawTriangleList(fan);

        std::vector<Vector2> outline(points.begin(), points.end());
        std::vector<Vertex> ring(6 * outline.size());
        GraphUtil::CreateGradientBorder(outline, 5, ring);
        GraphUtil::CreateGradientBorderColors(Graphics::Color(255, 255, 200), ring);
        GraphUtil::DrawTriangleList(ring);
    }
};

// A wavy band showing the atlas's bar picture along it (texels 34..50 across, 24..28 down of the
// 64 x 64 atlas), opaque at one edge and faded at the other, drawn as a strip.
class TexturedBand final : public PrimitivesNode {
protected:
    void DrawPrimitives(Graphics::ITexture* /*texture*/) override {
        std::vector<Vertex> strip;
        for (int i = 0; i <= 8; ++i) {
            const float x = static_cast<float>(i) * 6;
            const float wave = std::sin(static_cast<float>(i) * 0.8f) * 3;
            const float u = (34.5f + 15.0f * static_cast<float>(i) / 8) / 64;
            strip.push_back(Vertex({x, wave, 0}, Graphics::Color(255, 255, 255, 255), {u, 24.5f / 64}));
            strip.push_back(Vertex({x, wave + 8, 0}, Graphics::Color(255, 255, 255, 120), {u, 27.5f / 64}));
        }
        GraphUtil::DrawTriangleStrip(strip);
    }
};

class SceneGoldenTest : public ::testing::Test {
protected:
    SceneGoldenTest() {
        loader.SetServices({&files, &manager});
        loader.SetGraphicsRootDirectory("Graphics");
        selector.SetRenderer(&renderer);
        // As the game places its root: origin bottom-left, y up.
        root = Node::Create<RootNode>(kDesignWidth, kDesignHeight, Vector2{1, -1}, selector);
        root->SetPosition({0, static_cast<float>(kDesignHeight)});
        root->SetScaleY(-1);
    }

    std::shared_ptr<Sprite> MakeSprite(const std::string& item, Node& parent, Vector2 position,
                                       float scale = 1) {
        auto sprite = Node::Create<Sprite>(loader.Load<SpriteData>("scene/" + item));
        sprite->SetPosition(position);
        sprite->SetScale(scale);
        parent.AddChild(sprite);
        return sprite;
    }

    std::shared_ptr<MovieClip> MakeClip(Node& parent, Vector2 position, float frame, float scale) {
        auto clip = Node::Create<MovieClip>(loader.Load<MovieClipData>("scene/Orb"));
        clip->SetPosition(position);
        clip->SetScale(scale);
        clip->GotoAndStop(frame);
        parent.AddChild(clip);
        return clip;
    }

    // The nested timeline: the "Show" clip holding the "Wheel" clip (a star and a bar) and a frame
    // clip.
    std::shared_ptr<AnimationNode> MakeTimeline() {
        auto wheel = Node::Create<AnimationNode>(loader.Load<AnimationData>("scene/Wheel"));
        wheel->AddChild("Star", Node::Create<Sprite>(loader.Load<SpriteData>("scene/Star")));
        wheel->AddChild("Bar", Node::Create<Sprite>(loader.Load<SpriteData>("scene/Bar")));
        auto show = Node::Create<AnimationNode>(loader.Load<AnimationData>("scene/Show"));
        show->AddChild("Wheel", wheel);
        show->AddChild("Orb", Node::Create<MovieClip>(loader.Load<MovieClipData>("scene/Orb")));
        return show;
    }

    Rendering::Skia::SkiaRenderer renderer;
    Content::FileLoader files{(Here() / "fixtures").string()};
    Content::PelmoraContentManager manager{files, renderer, Content::ContentFormats::Default};
    Content::OneFileResourcesLoader loader;
    BatchSelector selector{BlendMode::AlphaBlend, Graphics::SamplerMode::LinearClamp};
    std::shared_ptr<RootNode> root;
};

TEST_F(SceneGoldenTest, SpritesClipsATimelinePrimitivesAndAMaskedSubtreeMatchTheStoredImage) {
    // The sky fills the screen.
    MakeSprite("Sky", *root, {80, 60}, 10);

    // Sprites: plain, tinted and faded, additive, turned about an off-centre anchor.
    auto badge = MakeSprite("Badge", *root, {16, 100}, 2);
    auto tinted = MakeSprite("Badge", *root, {40, 100}, 2);
    tinted->SetColor(Color(255, 160, 120));
    tinted->SetOpacityFloat(0.6f);
    auto glow = MakeSprite("Star", *root, {64, 100}, 1.5f);
    glow->SetBlendMode(BlendMode::Additive);
    auto turned = MakeSprite("Badge", *root, {88, 100}, 2);
    turned->SetRotation(0.6f);
    auto soft = MakeSprite("Star", *root, {112, 100}, 1.5f);
    soft->SetBlendMode(BlendMode::NonPremultiplied);
    soft->SetOpacityFloat(0.7f);

    // Frame clips stopped at each frame: the trimmed frames keep their place in the source size.
    for (int frame = 0; frame < 3; ++frame) {
        MakeClip(*root, {16.0f + 20.0f * static_cast<float>(frame), 70}, static_cast<float>(frame), 1.5f);
    }

    // The timeline, advanced part-way: the outer clip plays whole frames, the wheel smoothly.
    auto timeline = MakeTimeline();
    timeline->SetPosition({30, 30});
    root->AddChild(timeline);

    // Primitives: a disc with a soft rim, faded by its node; a textured band showing the bar.
    auto blob = Node::Create<Blob>();
    blob->SetPosition({100, 60});
    blob->SetOpacityFloat(0.8f);
    root->AddChild(blob);
    auto band = Node::Create<TexturedBand>();
    band->SetTexture(loader.Load<SpriteData>("scene/Bar")->Texture);
    band->SetPosition({84, 8});
    root->AddChild(band);

    // A masked subtree: a turned sky, a star and a clip seen through the soft mask disc.
    auto maskSprite = MakeSprite("Mask", *root, {136, 40}, 2.5f);
    auto masked = Node::Create<AlphaMaskedNode>();
    masked->SetMask(maskSprite);
    root->AddChild(masked);
    auto inside = MakeSprite("Sky", *masked, {136, 40}, 3);
    inside->SetRotation(0.8f);
    MakeSprite("Star", *masked, {128, 48}, 1.5f);
    MakeClip(*masked, {142, 32}, 2, 2);

    root->UpdateNode(0.05f);
    auto surface = Gfx::Surface::MakeRaster(kPixelWidth, kPixelHeight);
    ASSERT_NE(surface, nullptr);
    renderer.SetTarget(surface->GetCanvas(), kPixelWidth, kPixelHeight);
    // The mask sprite shapes the mask only. A sprite's texture coordinates are set when it is
    // drawn, so it is drawn in one frame first (as it would have been in earlier frames of a game),
    // then hidden; its quad stays as that frame left it.
    root->DrawAll();
    maskSprite->SetVisible(false);
    surface->GetCanvas()->Clear(Gfx::kColorTransparent);
    root->DrawAll();
    EXPECT_EQ(renderer.OpenAlphaMasks(), 0);
    EXPECT_EQ(surface->GetCanvas()->GetSaveCount(), 1);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(surface->PeekPixels(), Here() / "golden" / "scene.png"));
}

}  // namespace
}  // namespace Pelmora2D::Visual
