#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentFormats.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "engine/visual/Quad.h"
#include "engine/visual/TextureNodeData.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/RecordingRenderer.h"

// Frame-clip records built in code, a quad that counts its refreshes, and a configured game whose
// graphics loader makes fresh records by name.
namespace Pelmora2D::Visual::Testing {

// count frames of 10 x 10 pixels side by side in a 256 x 256 texture, untrimmed, centred anchor.
inline std::shared_ptr<MovieClipData> MakeClipData(int count, std::shared_ptr<Graphics::ITexture> texture = nullptr) {
    auto data = std::make_shared<MovieClipData>();
    data->Name = "test/clip";
    data->Texture = texture ? std::move(texture) : std::make_shared<Velvane::Testing::FakeTexture>(256, 256);
    data->Anchor = {0.5f, 0.5f};
    data->SourceSize = {10, 10};
    for (int i = 0; i < count; ++i) {
        data->Frames.push_back({{0, 0}, {10 * i, 0, 10, 10}});
    }
    return data;
}

class CountingQuad : public Quad {
public:
    void RefreshTransformation(const Matrix4x4& world, Vector2 anchorOffset, Vector2 size) override {
        ++transforms;
        Quad::RefreshTransformation(world, anchorOffset, size);
    }
    void RefreshTextureRect(const Rectangle& pixels, Vector2 textureSize) override {
        ++textureRects;
        Quad::RefreshTextureRect(pixels, textureSize);
    }
    int transforms = 0;
    int textureRects = 0;
};

// Serves sprite and clip records by name, each with a fresh texture, and counts the requests.
class RecordMaker : public Content::IGraphicsLoader {
public:
    Content::Resource Load(Content::ResourceKind kind, const std::string& name) override {
        ++loads;
        auto texture = std::make_shared<Velvane::Testing::FakeTexture>(256, 256);
        if (kind == Content::ResourceKind::MovieClipData) {
            auto clip = MakeClipData(clipFrames, texture);
            clip->Name = name;
            return clip;
        }
        if (kind != Content::ResourceKind::SpriteData) {
            throw InvalidCastException("not an atlas record");
        }
        auto sprite = std::make_shared<SpriteData>();
        sprite->Name = name;
        sprite->Texture = texture;
        sprite->Rect = {0, 0, 4, 4};
        return sprite;
    }
    const std::string& GraphicsRootDirectory() const override { return root; }
    void SetGraphicsRootDirectory(std::string value) override { root = std::move(value); }
    float PrefferedScaleFactor() const override { return 1; }
    void SetPrefferedScaleFactor(float) override {}
    bool FallbackToDefaultScaleFactor() const override { return false; }
    void SetFallbackToDefaultScaleFactor(bool) override {}
    Events::EventSender<Content::ResourceLoadedEventArgs>& ResourceLoaded() override { return loaded; }

    int clipFrames = 4;
    int loads = 0;
    std::string root;
    Events::EventSender<Content::ResourceLoadedEventArgs> loaded;
};

// An initialized game (no window, no input) whose graphics loader is a RecordMaker.
struct ConfiguredGame {
    ConfiguredGame() : controller(host, nullptr, files, nullptr, renderer, Content::ContentFormats::Default) {
        game.Initialize(controller);
        game.Config().GraphicsLoader = loader;
    }

    Pelmora2D::Testing::FakeHost host;
    Pelmora2D::Testing::MemoryFileLoader files;
    Velvane::Testing::RecordingRenderer renderer;
    ApplicationController controller;
    Pelmora2D::Testing::TestGame game;
    std::shared_ptr<RecordMaker> loader = std::make_shared<RecordMaker>();
};

}  // namespace Pelmora2D::Visual::Testing
