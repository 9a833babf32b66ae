/*
 * Checks SdlGamepads, which opens and closes pads through three injected callbacks (enumerate,
 * open and close) and tracks which ids are open. OpenConnected opens each enumerated id not
 * already open, GamepadAdded and GamepadRemoved events open or close single ids, and Dispose
 * closes what remains, after which these calls throw. The fixture's callbacks record opens and
 * closes by id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "desktop/platform/input/SdlGamepads.h"
#include "desktop/platform/sdl/SdlEvents.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Input {
namespace {

// Pads are fake handles: the address of an int per id, which the test keeps.
class SdlGamepadsTest : public ::testing::Test {
protected:
    static Sdl::Event Device(Sdl::EventType type, std::uint32_t id) {
        Sdl::Event e;
        e.type = type;
        e.gdevice.which = id;
        return e;
    }

    std::vector<std::uint32_t> connected{1, 2, 3};
    std::set<std::uint32_t> refused{2};
    // The close callback turns a handle back into its index by pointer difference: pad 5 is
    // &handles[5], which records 5.
    int handles[8] = {};
    int opens = 0;
    std::vector<int> closed;
    // Last, so that it closes its pads while the record above still exists.
    SdlGamepads pads{[this] { return connected; },
                     [this](std::uint32_t id) -> Sdl::Gamepad* {
                         // A refusal returns before counting, so opens counts only successful
                         // opens.
                         if (refused.contains(id)) {
                             return nullptr;
                         }
                         ++opens;
                         return reinterpret_cast<Sdl::Gamepad*>(&handles[id % 8]);
                     },
                     [this](Sdl::Gamepad* pad) {
                         closed.push_back(static_cast<int>(reinterpret_cast<int*>(pad) - handles));
                     }};
};

TEST_F(SdlGamepadsTest, OpensEveryConnectedPadOnceAndSkipsThoseThatFail) {
    pads.OpenConnected();
    pads.OpenConnected();
    EXPECT_EQ(pads.OpenCount(), 2u);
    // Pads 1 and 3 open once each across both calls; refused pad 2 is never counted.
    EXPECT_EQ(opens, 2);
}

TEST_F(SdlGamepadsTest, FollowsPadsThatComeAndGo) {
    pads.OpenConnected();
    pads.HandleEvent(Device(Sdl::EventType::GamepadAdded, 5));
    pads.HandleEvent(Device(Sdl::EventType::GamepadAdded, 5));
    EXPECT_EQ(pads.OpenCount(), 3u);
    pads.HandleEvent(Device(Sdl::EventType::GamepadRemoved, 1));
    // Removing id 9, which was never opened, closes nothing.
    pads.HandleEvent(Device(Sdl::EventType::GamepadRemoved, 9));
    EXPECT_EQ(closed, (std::vector<int>{1}));
    EXPECT_EQ(pads.OpenCount(), 2u);

    pads.Dispose();
    // A second Dispose closes nothing more.
    pads.Dispose();
    EXPECT_EQ(closed, (std::vector<int>{1, 3, 5}));
    EXPECT_THROW(pads.OpenConnected(), Pelmora2D::ObjectDisposedException);
    EXPECT_THROW(pads.HandleEvent(Device(Sdl::EventType::GamepadAdded, 6)),
                 Pelmora2D::ObjectDisposedException);
}

TEST(SdlGamepadsConstructionTest, EveryCallbackIsRequired) {
    auto enumerate = [] { return std::vector<std::uint32_t>{}; };
    auto open = [](std::uint32_t) -> Sdl::Gamepad* { return nullptr; };
    auto close = [](Sdl::Gamepad*) {};
    // An empty std::function for any one callback throws.
    EXPECT_THROW(SdlGamepads({}, open, close), Pelmora2D::ArgumentNullException);
    EXPECT_THROW(SdlGamepads(enumerate, {}, close), Pelmora2D::ArgumentNullException);
    EXPECT_THROW(SdlGamepads(enumerate, open, {}), Pelmora2D::ArgumentNullException);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Input
