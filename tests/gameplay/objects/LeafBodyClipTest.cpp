/*
 * Tests LeafBodyClip built by the factory on a marker physics object. It must join the game's
 * updatable items and require "rotationSpeed". Once updated, it turns its view about the view's
 * starting rotation by a cosine sway. The sway's random phase is predicted by reseeding the global
 * random generator and replaying the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "content/effects/Degrees.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/Node.h"
#include "engine/visual/Sprite.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/objects/LeafBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Testing::GameplayFixture;
using NodePtr = BodyClip::NodePtr;

class LeafBodyClipTest : public GameplayFixture {
protected:
    // Built on a marker object, so the leaf has no body; the config is passed as a shared
    // Hashtable.
    std::shared_ptr<BodyClip> MakeLeaf(NodePtr view, Hashtable config) {
        return BodyClipFactory::Create("LeafBodyClip", Builder(), PhysicsObject::MakeMarker(),
                                       std::move(view), std::make_shared<Hashtable>(std::move(config)));
    }
    // The view's rotation is stored in radians; the leaf reads it back as its initial rotation in
    // degrees.
    static NodePtr LeafView(float degrees) {
        auto view = Node::Create<Sprite>("common/McLeafView0");
        view->SetRotation(Content::Effects::ToRadians(degrees));
        return view;
    }
};

TEST_F(LeafBodyClipTest, ItJoinsThePlayScreensUpdatedItemsAndNeedsASpeed) {
    Load({});
    auto leaf = MakeLeaf(LeafView(0), {{"rotationSpeed", "30"}});
    ASSERT_NE(leaf, nullptr);
    auto& updatables = harness.Game().UpdatableItems();
    EXPECT_NE(std::find(updatables.begin(), updatables.end(), leaf.get()), updatables.end());
    // Without "rotationSpeed" creation throws KeyNotFoundException even when "angleOffset" is
    // given, while the second case below shows that "angleOffset" may be left out.
    EXPECT_THROW(MakeLeaf(LeafView(0), {{"angleOffset", "10"}}), Pelmora2D::KeyNotFoundException);
}

TEST_F(LeafBodyClipTest, ItSwaysAboutItsRotationFromARandomPhase) {
    struct Case {
        const char* Name;
        Hashtable Config;
        float Amplitude;  // degrees
        // The config's rotationSpeed of 45 is expected here as 1.5.
        float Speed;      // radians of phase per second
    };
    const Case cases[] = {
        {"swaying", {{"angleOffset", "12"}, {"rotationSpeed", "45"}}, 12, 1.5f},
        {"without an offset", {{"rotationSpeed", "45"}}, 0, 1.5f},
    };
    Load({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        constexpr int kSeed = 77;
        // Reseeding makes the leaf's first draw known: a fresh Random with the same seed gives the
        // same first NextDouble, which is scaled by pi into the phase.
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(kSeed));
        NodePtr view = LeafView(-20);
        auto leaf = std::dynamic_pointer_cast<LeafBodyClip>(MakeLeaf(view, c.Config));
        ASSERT_NE(leaf, nullptr);
        const float phase =
            static_cast<float>(Pelmora2D::Random(kSeed).NextDouble()) * std::numbers::pi_v<float>;
        EXPECT_EQ(leaf->Sway().Phase(), phase);
        EXPECT_NEAR(leaf->InitialRotation(), -20, 1e-4);

        float degreesMin = 1000;
        float degreesMax = -1000;
        // 300 updates of 0.02 s cover 6 s, so the phase advances 1.5 x 6 = 9 radians, more than a
        // full turn of about 6.28. Both the lowest and the highest sway are therefore reached.
        for (int frame = 1; frame <= 300; ++frame) {
            leaf->Update(0.02f);
            const float sway = Pelmora2D::Effects::Easing::CosChanger::GetValue(
                -c.Amplitude, c.Amplitude, phase + c.Speed * 0.02f * static_cast<float>(frame));
            ASSERT_NEAR(view->Rotation(), Content::Effects::ToRadians(-20 + sway), 1e-4) << frame;
            const float degrees = Content::Effects::ToDegrees(view->Rotation());
            degreesMin = std::min(degreesMin, degrees);
            degreesMax = std::max(degreesMax, degrees);
        }
        // With no offset the amplitude is 0, so both extremes stay at -20.
        EXPECT_NEAR(degreesMin, -20 - c.Amplitude, 0.05);
        EXPECT_NEAR(degreesMax, -20 + c.Amplitude, 0.05);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
