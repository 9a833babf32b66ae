#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "canvas/Surface.h"
#include "content/effects/IPlayScreen.h"
#include "tests/content/effects/FakePlayScreen.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "tests/gameplay/objects/RopeTesting.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay::Testing {

// The look of a level as the bands see it.
using Look = Content::Effects::Testing::FakePlayScreen;

// A tentacle rope and its clip on the level harness, and a root of its own that draws through the
// real renderer into offscreen canvases, for the bands and tails.
class StripFixture : public RopeFixture {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // A rope of three parts from (3, 4.5) to (6, 4.5) left to swing down for 24 steps of physics.
    void MakeRope(const std::string& type = "snot") {
        snot = Build(type, {3, 4.5f}, {6, 4.5f});
        owner = BodyClip::Create<SnotBodyClipBase>(Builder(), snot, nullptr, nullptr);
        StepPhysics(24);
    }

    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) {
            Builder().World().Step(FrameTime);
        }
    }

    // A root of width x height design units (origin bottom-left, y up, as the game places it).
    std::shared_ptr<Pelmora2D::Visual::RootNode> MakeRoot(int width, int height) {
        selector.SetRenderer(&renderer);
        auto root = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::RootNode>(
            width, height, Pelmora2D::Vector2{1, -1}, selector);
        root->SetPosition({0, static_cast<float>(height)});
        root->SetScaleY(-1);
        return root;
    }

    // Draws the root at one pixel a unit over a dark colour into a new canvas.
    std::unique_ptr<Gfx::Surface> Draw(Pelmora2D::Visual::RootNode& root, int width, int height) {
        auto surface = Gfx::Surface::MakeRaster(width, height);
        surface->GetCanvas()->Clear(Gfx::ColorSetARGB(255, 40, 44, 60));
        renderer.SetTarget(surface->GetCanvas(), width, height);
        root.DrawAll();
        renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
        return surface;
    }

    ::testing::AssertionResult DrawsLike(Pelmora2D::Visual::RootNode& root, int width, int height,
                                         const char* golden) {
        auto surface = Draw(root, width, height);
        return Velvane::Testing::MatchesGoldenImage(
            surface->PeekPixels(),
            ::Velvane::Testing::SourcePath("tests/gameplay") / "objects" / "strips" / "golden" / golden);
    }

    std::shared_ptr<SnotData> snot;
    std::shared_ptr<SnotBodyClipBase> owner;
    Pelmora2D::Rendering::Skia::SkiaRenderer renderer;
    Pelmora2D::Visual::BatchSelector selector{Pelmora2D::Graphics::BlendMode::AlphaBlend,
                                              Pelmora2D::Graphics::SamplerMode::LinearClamp};
};

}  // namespace Velvane::Gameplay::Testing
