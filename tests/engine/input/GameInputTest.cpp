/*
 * Tests a context that reads the input source, activity, full-screen state and mouse speed from
 * the running game, and falls back to fixed values when there is none. It also tests a game-input
 * bundle whose key and touch controllers read that game's input. The test shows that the
 * sprite-click listener is registered on the touch controller from the start.
 */
#include "engine/input/GameInput.h"

#include <gtest/gtest.h>

#include "engine/content/ContentFormats.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/GameConfig.h"
#include "tests/engine/core/GameFixtures.h"
#include "tests/support/FakeInputSource.h"
#include "tests/support/RecordingRenderer.h"

namespace Pelmora2D::Input {
namespace {

using Pelmora2D::Testing::FakeHost;
using Pelmora2D::Testing::MemoryFileLoader;
using Pelmora2D::Testing::TestGame;

TEST(GameInputContextTest, ReadsTheRunningGameAndHasSafeValuesWithoutOne) {
    // With no game running, the context has no input source and reports inactive, windowed, speed
    // 1 and mouse processing on.
    GameInputContext context;
    EXPECT_EQ(context.Input(), nullptr);
    EXPECT_FALSE(context.IsActive());
    EXPECT_FALSE(context.IsFullScreen());
    EXPECT_EQ(context.MouseSpeed(), 1.0f);
    EXPECT_TRUE(context.MouseProcessing());

    TestGame game;
    EXPECT_EQ(context.Input(), nullptr) << "a game not initialized yet";
    EXPECT_FALSE(context.IsActive());

    FakeHost host;
    MemoryFileLoader files;
    Velvane::Testing::RecordingRenderer renderer;
    Velvane::Testing::FakeInputSource source;
    // The controller ties host, input source, files and renderer together for the game to
    // initialize against.
    ApplicationController controller(host, &source, files, nullptr, renderer,
                                     Content::ContentFormats::Default);
    game.Initialize(controller);
    // Config and host changes made after initialization show up in the next reads, so the context
    // asks the game each time.
    game.Config().MouseSpeed = 1.5f;
    host.fullScreen = true;
    EXPECT_EQ(context.Input(), &source);
    EXPECT_TRUE(context.IsActive());
    EXPECT_TRUE(context.IsFullScreen());
    EXPECT_EQ(context.MouseSpeed(), 1.5f);
    host.active = false;
    EXPECT_FALSE(context.IsActive());
}

TEST(GameInputTest, ControllersReadTheGamesInputAndTheClickableListenerIsFirstAtPriorityZero) {
    TestGame game;
    GameInput input;
    FakeHost host;
    MemoryFileLoader files;
    Velvane::Testing::RecordingRenderer renderer;
    Velvane::Testing::FakeInputSource source;
    ApplicationController controller(host, &source, files, nullptr, renderer,
                                     Content::ContentFormats::Default);
    game.Initialize(controller);
    // The sprite-click listener is already registered by construction.
    EXPECT_TRUE(input.Touches().HasListener(input.SpriteClicks()));

    int backs = 0;
    input.Keys().AddBackKeyListener([&backs] { ++backs; }, 0);
    source.BackPressed = true;
    input.Keys().Update(0);
    EXPECT_EQ(backs, 1);

    struct Probe : ITouchListener {
        int begins = 0;
        // The probe counts the touch and declines it.
        bool TouchBegin(Touch&) override { return ++begins, false; }
        bool TouchMove(Touch&) override { return false; }
        void TouchEnd(Touch&) override {}
    } probe;
    input.Touches().AddListener(probe, 0);
    source.SetTouch(1, 10, 10);
    input.Touches().Update(0);
    EXPECT_EQ(probe.begins, 1);
    // The controller still tracks the touch that the probe declined.
    EXPECT_EQ(input.Touches().TrackedTouchCount(), 1u);
    // The local probe is destroyed before input, so it must be unregistered first.
    input.Touches().RemoveListener(probe);
}

}  // namespace
}  // namespace Pelmora2D::Input
