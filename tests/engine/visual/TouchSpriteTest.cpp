/*
 * Checks that a TouchSprite is clickable from the moment it is created but touches the game's
 * input registries only while on stage. Adding it under the root logs one registration at its
 * priority, and removing it logs the matching removal.
 */
#include "engine/visual/TouchSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/visual/TextureNodeData.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/FakeTexture.h"

namespace Pelmora2D::Visual {
namespace {

TEST(TouchSpriteTest, IsClickableFromItsMakingAndRegistersWhileOnStage) {
    Pelmora2D::Testing::TestGame game;
    Pelmora2D::Testing::RecordingRegistries registries;
    game.SetInputRegistries(registries.All());

    auto data = std::make_shared<SpriteData>();
    data->Name = "test/button";
    data->Texture = std::make_shared<Velvane::Testing::FakeTexture>(16, 16);
    data->Rect = {0, 0, 16, 16};
    auto sprite = Node::Create<TouchSprite>(data);
    sprite->SetClickablePriority(3);
    EXPECT_TRUE(sprite->Clickable());
    // Off stage, being clickable has registered nothing yet.
    EXPECT_TRUE(registries.log.empty());

    game.Root().AddChild(sprite);
    sprite->RemoveFromParent();
    // One entry is logged on entering the stage and one on leaving it, both carrying the priority
    // 3 set above.
    EXPECT_EQ(registries.log, (std::vector<std::string>{"click+3", "click-3"}));
}

}  // namespace
}  // namespace Pelmora2D::Visual
