/*
 * Gives each test its own RootNode and BatchSelector drawing into a RecordingRenderer, so a draw
 * pass can be checked through the triangles the renderer records. Helpers build SpriteData on fake
 * textures and attach sprites to the tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/TextureNodeData.h"
#include "tests/support/RecordingRenderer.h"

namespace Pelmora2D::Visual::Testing {

// A root of its own with its own batch selector drawing into a recording renderer: no game object.
class SceneFixture : public ::testing::Test {
protected:
    // Subclasses pass axisSigns (1, -1) for a y-flipped root. The members are declared as
    // renderer, selector, root, so the renderer and the selector exist before the body links them
    // and builds the root around the selector.
    explicit SceneFixture(Vector2 axisSigns = {1, 1}, int width = 800, int height = 600)
        : selector(Graphics::BlendMode::AlphaBlend, Graphics::SamplerMode::LinearClamp) {
        selector.SetRenderer(&renderer);
        root = Node::Create<RootNode>(width, height, axisSigns, selector);
    }

    static std::shared_ptr<Velvane::Testing::FakeTexture> MakeTexture(int width = 256, int height = 256) {
        return std::make_shared<Velvane::Testing::FakeTexture>(width, height);
    }

    // Every sprite made here has the same data name, so tests that need a distinct name set it
    // themselves.
    static std::shared_ptr<SpriteData> MakeData(std::shared_ptr<Graphics::ITexture> texture, Rectangle rect,
                                                Vector2 anchor = {0.5f, 0.5f}, float scale = 1) {
        auto data = std::make_shared<SpriteData>();
        data->Name = "test/sprite";
        data->Texture = std::move(texture);
        data->Rect = rect;
        data->Anchor = anchor;
        data->Scale = scale;
        return data;
    }

    std::shared_ptr<Sprite> AddSprite(const std::shared_ptr<Graphics::ITexture>& texture, Node* parent = nullptr,
                                      Rectangle rect = {0, 0, 10, 10}) {
        auto sprite = Node::Create<Sprite>(MakeData(texture, rect));
        (parent != nullptr ? parent : root.get())->AddChild(sprite);
        return sprite;
    }

    Velvane::Testing::RecordingRenderer renderer;
    BatchSelector selector;
    std::shared_ptr<RootNode> root;
};

}  // namespace Pelmora2D::Visual::Testing
