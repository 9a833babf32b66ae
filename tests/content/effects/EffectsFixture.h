#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/ContentFormats.h"
#include "engine/content/FileLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/ApplicationController.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "tests/content/effects/FakePlayScreen.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content::Effects::Testing {

// An engine game over the effects' own small content folder (fixtures/Content: one atlas per art
// folder the effects load, drawn for these tests), so that effects load their art by name through
// the game as in the program. The shared random generator starts from seed 0 in every test; the
// root stands as the game places it (origin bottom-left, y up) and draws through the real renderer.
class EffectsFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    EffectsFixture() : EffectsFixture((Here() / "fixtures").string(), "Content") {}
    // A program folder and the content root under it.
    EffectsFixture(const std::string& programFolder, const std::string& contentRoot) : files(programFolder) {
        engineGame.Initialize(controller);
        controller.ContentManager().SetRootDirectory(contentRoot);
        Seed(0);
    }

    // This folder (fixtures/, golden/).
    static std::filesystem::path Here() { return ::Velvane::Testing::SourcePath("tests/content/effects"); }

    static void Seed(std::int32_t seed) { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed)); }

    // A root of width x height design units drawn through renderer (the content's own by default).
    std::shared_ptr<Pelmora2D::Visual::RootNode> MakeRoot(int width, int height,
                                                          Pelmora2D::Graphics::IRenderer* target = nullptr) {
        selector.SetRenderer(target != nullptr ? target : &renderer);
        auto root = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::RootNode>(
            width, height, Pelmora2D::Vector2{1, -1}, selector);
        root->SetPosition({0, static_cast<float>(height)});
        root->SetScaleY(-1);
        return root;
    }

    Pelmora2D::Testing::FakeHost host;
    Pelmora2D::Content::FileLoader files;
    Pelmora2D::Rendering::Skia::SkiaRenderer renderer;
    Pelmora2D::ApplicationController controller{
        host, nullptr, files, nullptr, renderer, Pelmora2D::Content::ContentFormats::Default};
    Pelmora2D::Testing::TestGame engineGame;
    Pelmora2D::Visual::BatchSelector selector{Pelmora2D::Graphics::BlendMode::AlphaBlend,
                                              Pelmora2D::Graphics::SamplerMode::LinearClamp};
};

// The same over the game content the sample content generator writes for these tests, where the
// effects load the art names of the clip catalog.
class GameContentEffectsFixture : public EffectsFixture {
protected:
    GameContentEffectsFixture() : EffectsFixture(::Velvane::Testing::BuiltContentFolder(), "Assets/Content") {}
};

}  // namespace Velvane::Content::Effects::Testing
