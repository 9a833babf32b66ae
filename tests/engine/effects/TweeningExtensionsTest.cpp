/*
 * Checks the node tweening shortcuts, each of which starts one tween on the node's own tweener
 * that advances when the node is updated. A table pairs every shortcut with a reader for the
 * property it drives and the values expected after half and all of one second. Further tests check
 * that an easing function reshapes the progress, that a tag lets one tween be stopped alone, and
 * that Schedule passes the node to its callback once the delay has passed on a positive update.
 */
#include "engine/effects/TweeningExtensions.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/effects/easing/Curves.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Effects {
namespace {

using namespace TweeningExtensions;
using Visual::Node;

// Each shortcut over 1 s, checked halfway and at the end.
TEST(TweeningExtensionsTest, ShortcutsTweenTheirPropertyOnTheNodesTweener) {
    // Every property is read as a Vector2 so one comparison serves scalar and vector properties
    // alike; scalar ones put 0 in y.
    struct Case {
        const char* name;
        std::function<Tweening::TweenObject&(Node&)> start;
        std::function<Vector2(const Node&)> read;
        Vector2 halfway;
        Vector2 end;
    };
    const Case cases[] = {
        {"RotateTo", [](Node& n) -> auto& { return RotateTo(n, 1, 2); },
         [](const Node& n) { return Vector2(n.Rotation(), 0); }, {1, 0}, {2, 0}},
        {"ScaleTo", [](Node& n) -> auto& { return ScaleTo(n, 1, 3); }, [](const Node& n) { return n.ScaleVec(); },
         {2, 2}, {3, 3}},
        {"FadeTo", [](Node& n) -> auto& { return FadeTo(n, 1, 0); },
         [](const Node& n) { return Vector2(n.OpacityFloat(), 0); }, {0.5f, 0}, {0, 0}},
        {"MoveTo", [](Node& n) -> auto& { return MoveTo(n, 1, {20, -10}); }, [](const Node& n) { return n.Position(); },
         {15, -5}, {20, -10}},
        {"MoveBy", [](Node& n) -> auto& { return MoveBy(n, 1, {20, -10}); }, [](const Node& n) { return n.Position(); },
         {20, -5}, {30, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::Create<Node>();
        // Every case starts at (10, 0): MoveTo is at (15, -5) halfway, while MoveBy adds (20, -10)
        // and so is at (20, -5) halfway and (30, -10) at the end.
        node->SetPosition({10, 0});
        int done = 0;
        c.start(*node).OnComplete([&] { ++done; });
        EXPECT_EQ(node->Tweener().Count(), 1u);
        node->UpdateNode(0.5f);
        EXPECT_EQ(c.read(*node), c.halfway);
        EXPECT_EQ(done, 0);
        node->UpdateNode(0.5f);
        EXPECT_EQ(c.read(*node), c.end);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(node->Tweener().Count(), 0u);
    }
}

TEST(TweeningExtensionsTest, EasingsShapeTheTween) {
    auto node = Node::Create<Node>();
    RotateTo(*node, 1, 8, Easing::Cubic::EaseInFunction);
    ScaleTo(*node, 1, 9, Easing::Cubic::EaseInFunction);
    FadeTo(*node, 1, 0, Easing::Cubic::EaseInFunction);
    MoveBy(*node, 1, {8, 0}, Easing::Cubic::EaseInFunction);
    node->UpdateNode(0.5f);  // eased ratio 0.125
    // Each value has moved 0.125 of its change: rotation 0 to 8 gives 1, scale 1 to 9 gives 2,
    // opacity 1 to 0 gives 0.875, and a move by 8 gives 1.
    EXPECT_EQ(node->Rotation(), 1);
    EXPECT_EQ(node->ScaleVec(), Vector2(2, 2));
    EXPECT_EQ(node->OpacityFloat(), 0.875f);
    EXPECT_EQ(node->Position(), Vector2(1, 0));
}

TEST(TweeningExtensionsTest, ATaggedFadeStopsWithItsTag) {
    auto node = Node::Create<Node>();
    // The fourth argument is the tag that Stop(7) below relies on.
    FadeTo(*node, 1, 0, 7);
    RotateTo(*node, 1, 1);
    node->UpdateNode(0.5f);
    node->Tweener().Stop(7);
    node->UpdateNode(0.5f);
    EXPECT_EQ(node->OpacityFloat(), 0.5f);  // the fade stopped halfway
    EXPECT_EQ(node->Rotation(), 1);         // the untagged tween ran on
}

TEST(TweeningExtensionsTest, ScheduleRunsWithTheNodeAfterTheDelay) {
    auto node = Node::Create<Node>();
    Node* ranWith = nullptr;
    int runs = 0;
    Schedule(*node, 0, [&](Node& n) {
        ranWith = &n;
        ++runs;
    });
    node->UpdateNode(0);  // the engine's very first update: no time has passed
    EXPECT_EQ(runs, 0);
    // Even a zero delay needs a positive time step before it fires, and it fires only once.
    node->UpdateNode(0.01f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranWith, node.get());
    node->UpdateNode(0.01f);
    EXPECT_EQ(runs, 1);

    // A 0.5 s delay: one 0.3 s update is not enough, while two (0.6 s) are.
    Schedule(*node, 0.5f, [&](Node&) { ++runs; });
    node->UpdateNode(0.3f);
    EXPECT_EQ(runs, 1);
    node->UpdateNode(0.3f);
    EXPECT_EQ(runs, 2);

    // A null callback is refused when Schedule is called, not when the delay ends.
    EXPECT_THROW(Schedule(*node, 1, nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace Pelmora2D::Effects
