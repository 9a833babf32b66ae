/*
 * Checks that a clickable layer registers for touch input at its set priority once added under the
 * game root and unregisters when removed, with registries logging each change as touch plus
 * priority or touch minus.
 */
#include "engine/visual/ClickableLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/core/GameFixtures.h"

namespace Pelmora2D::Visual {
namespace {

TEST(ClickableLayerTest, ListensAtItsPriorityWhileOnStage) {
    Pelmora2D::Testing::TestGame game;
    Pelmora2D::Testing::RecordingRegistries registries;
    game.SetInputRegistries(registries.All());

    auto layer = Node::Create<ClickableLayer>();
    layer->SetPriority(5);
    game.Root().AddChild(layer);
    EXPECT_TRUE(layer->Registered());
    layer->RemoveFromParent();
    EXPECT_FALSE(layer->Registered());
    EXPECT_EQ(registries.log, (std::vector<std::string>{"touch+5", "touch-"}));
}

}  // namespace
}  // namespace Pelmora2D::Visual
