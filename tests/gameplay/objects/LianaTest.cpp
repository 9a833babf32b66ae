#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/effects/LianaSprite.h"
#include "engine/util/Exceptions.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/level/TypeProcessorBase.h"
#include "gameplay/objects/LianaBodyClip.h"
#include "gameplay/objects/LianaData.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/objects/VineTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class LianaTest : public GameplayFixture {
protected:
    BodyHandle BodyAt(Vector2 at, b2BodyType type) { return Testing::VineBody(Builder(), at, type); }
};

// Vines are not read from level files: a "liana" item is processed without a trace and makes
// nothing. Its processor comes after "foreground" and before "hint".
TEST_F(LianaTest, ALianaItemMakesNothing) {
    auto config = std::make_shared<Hashtable>(Hashtable{
        {"type", "liana"}, {"id", "vine"}, {"clipType", "LianaBodyClip"}, {"viewType", "McEyeSpotlight"}});
    config->Set("scale", Vector2(1, 1));
    VelvaneGame& game = Load({});
    const std::size_t bodies = Builder().World().Bodies().size();
    const std::size_t views = game.LevelLayer()->Children().Count();
    Load({Item(config, {5, 5})});
    EXPECT_EQ(Builder().World().Bodies().size(), bodies);
    EXPECT_EQ(harness.Game().LevelLayer()->Children().Count(), views);
    EXPECT_EQ(Builder().ClipById("vine"), nullptr);
    for (const std::string& line : trace) {
        EXPECT_EQ(line.find("liana"), std::string::npos) << line;
        EXPECT_EQ(line.find("LianaBodyClip"), std::string::npos) << line;
    }
    std::vector<std::string> types;
    for (const auto& processor : Builder().Processors()) {
        types.push_back(processor->Type());
    }
    const auto liana = std::find(types.begin(), types.end(), "liana");
    ASSERT_NE(liana, types.end());
    EXPECT_EQ(*(liana - 1), "foreground");
    EXPECT_EQ(*(liana + 1), "hint");
}

// A vine made on its data: the band (black, the item's alpha from its low byte) at layer -3 of the
// level is its clip; its inner bodies float and swing, never faster than 0.3 m/s, and the band is
// drawn through all of its bodies every frame.
TEST_F(LianaTest, AVineSwingsItsInnerBodiesAndFollowsThem) {
    VelvaneGame& game = Load({});
    auto config = std::make_shared<Hashtable>(Hashtable{{"alpha", "384"}});
    auto [data, clip] = Testing::MakeVine(Builder(), {{4, 14}, {5, 13}, {6, 12.5f}, {7, 14}}, config);
    auto* vine = dynamic_cast<LianaBodyClip*>(clip.get());
    ASSERT_NE(vine, nullptr);
    EXPECT_EQ(vine->Body(), data->Bodies.front());
    EXPECT_EQ(vine->Clip(), vine->VineSprite());
    EXPECT_EQ(vine->VineSprite()->Parent(), game.LevelLayer().get());
    EXPECT_EQ(vine->VineSprite()->Layer(), -3);
    EXPECT_EQ(vine->VineSprite()->Color(), Pelmora2D::Graphics::Color(0, 0, 0, 128));
    EXPECT_EQ(vine->VineSprite()->Width(), 0);
    ASSERT_EQ(vine->Parts().size(), 2u);
    EXPECT_EQ(vine->Parts()[0].Body(), data->Bodies[1]);
    EXPECT_EQ(data->Bodies[1].GravityScale(), 0);
    EXPECT_EQ(data->Bodies[0].GravityScale(), 1);
    for (const LianaPart& part : vine->Parts()) {
        const float a = part.Changer().To();
        EXPECT_NEAR(part.Changer().From(), -a, 1e-7f);
        EXPECT_GE(a, 0.05f * part.Body().Mass() - 1e-6f);
        EXPECT_LE(a, 0.1f * part.Body().Mass() + 1e-6f);
    }

    data->Bodies[2].SetLinearVelocity({2, 0});
    for (int frame = 0; frame < 120; ++frame) {
        harness.Step();
        for (const LianaPart& part : vine->Parts()) {
            ASSERT_LE(part.Body().LinearVelocity().Length(), 0.3f + 0.05f);
        }
    }
    EXPECT_NE(data->Bodies[1].Position(), (Vector2{5, 13}));
    EXPECT_EQ(vine->VineSprite()->Position(), (Vector2{0, 0}));  // placed by its points alone
    // The band's first edge starts across the first body and ends across the last (width 0: on them).
    EXPECT_NEAR(Vector2::Distance(vine->VineSprite()->FirstBezier().front(), Vector2{4, 14} * 30), 0, 1e-3f);
    EXPECT_NEAR(Vector2::Distance(vine->VineSprite()->FirstBezier().back(), Vector2{7, 14} * 30), 0, 1e-3f);
    // The band is rebuilt every frame: its second piece starts on the first inner body where that
    // body is now.
    EXPECT_NEAR(Vector2::Distance(vine->VineSprite()->FirstBezier()[2], data->Bodies[1].Position() * 30), 0, 1e-3f);
    std::vector<Vector2> metres(data->Points().begin(), data->Points().end());
    EXPECT_EQ(metres[2], data->Bodies[2].Position());
}

// A part pushes its body back and forth along its own fixed direction, by a force between -a and a
// with a = (0.05 to 0.1) x the body's mass.
TEST_F(LianaTest, APartPushesAlongItsOwnDirection) {
    Load({});
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        BodyHandle body = BodyAt({4.0f + 2 * static_cast<float>(i), 10}, b2_dynamicBody);
        LianaPart part(body);
        part.Update(1.0f / 60);
        harness.Step();
        const Vector2 v = body.LinearVelocity();
        ASSERT_GT(v.Length(), 0);
        const Vector2 along(std::cos(part.Angle()), std::sin(part.Angle()));
        EXPECT_NEAR(std::fabs(v.X * along.Y - v.Y * along.X) / v.Length(), 0, 1e-4f);
    }
}

// Over a turn of its slow swing (0.01 to 0.02 radians a second) a part pushes its body forth along
// its direction and back against it. Each update here is 30 s long, a step of 0.3 to 0.6 radians,
// so 25 of them cover more than a turn; the body starts each one at rest.
TEST_F(LianaTest, APartSwingsItsBodyForthAndBack) {
    Load({});
    BodyHandle body = BodyAt({6, 10}, b2_dynamicBody);
    LianaPart part(body);
    const Vector2 along(std::cos(part.Angle()), std::sin(part.Angle()));
    bool forth = false;
    bool back = false;
    for (int i = 0; i < 25; ++i) {
        body.SetLinearVelocity({0, 0});
        part.Update(30);
        harness.Step();
        const Vector2 v = body.LinearVelocity();
        const float push = v.X * along.X + v.Y * along.Y;
        forth = forth || push > 0;
        back = back || push < 0;
    }
    EXPECT_TRUE(forth);
    EXPECT_TRUE(back);
}

// The vine's class takes only vine data, with at least one body.
TEST_F(LianaTest, AVineNeedsVineDataWithBodies) {
    Load({});
    EXPECT_THROW(BodyClipFactory::Create(std::string("LianaBodyClip"), Builder(), PhysicsObject::MakeMarker(),
                                         nullptr, nullptr),
                 Pelmora2D::InvalidDataException);
    EXPECT_THROW(BodyClipFactory::Create(
                     std::string("LianaBodyClip"), Builder(),
                     PhysicsObject(std::shared_ptr<Pelmora2D::Object>(std::make_shared<LianaData>())),
                     nullptr, nullptr),
                 Pelmora2D::ArgumentException);
}

}  // namespace
}  // namespace Velvane::Gameplay
