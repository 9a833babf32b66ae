#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/IEatable.h"
#include "gameplay/objects/FlowerEye.h"
#include "gameplay/objects/KaktusBodyClip.h"
#include "gameplay/objects/SpikesFlowerBodyClip.h"
#include "gameplay/objects/SpikesFlowerSprite.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/PhysicsContact.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::MovieClip;
using Testing::HeroFixture;

// Something the flower can swallow, counting its swallowings.
class Morsel : public VelvaneBodyClip, public IEatable {
public:
    using VelvaneBodyClip::VelvaneBodyClip;
    void EatSpeedPauseScaleTime(Vector2 target, float speed, float pause, float scale, float time) override {
        ++Eaten;
        Target = target;
        Speed = speed;
        Pause = pause;
        Scale = scale;
        Time = time;
    }
    int Eaten = 0;
    Vector2 Target;
    float Speed = -1;
    float Pause = -1;
    float Scale = -1;
    float Time = -1;
};

class SpikesFlowerBodyClipTest : public HeroFixture {
protected:
    // A static flower with a circle of radius 0.8 m, its view at the scale.
    static std::shared_ptr<Hashtable> Flower(const std::string& id, Vector2 at, float scale = 1) {
        auto item = Round("SpikesFlowerBodyClip", id, at, 0.8f, false);
        item->Get("config").AsHashtable()->Set("viewType", "McSpikesView");
        item->Get("config").AsHashtable()->Set("scale", Vector2(scale, scale));
        return item;
    }

    SpikesFlowerBodyClip& FlowerOf(const std::string& id) {
        return Testing::ClipOf<SpikesFlowerBodyClip>(Builder(), id);
    }

    // A morsel on a dynamic box of half size 0.4 m.
    std::shared_ptr<Morsel> AddMorsel(Vector2 at) {
        BodyHandle body =
            Velvane::Gameplay::Testing::AddBox(Builder().World(), b2_dynamicBody, at, {0.4f, 0.4f});
        return BodyClip::Create<Morsel>(Builder(), body, nullptr, nullptr);
    }

    // Offers the flower the first touching contact of the body.
    static bool Touch(SpikesFlowerBodyClip& flower, const BodyHandle& body) {
        return Testing::DeliverFirstContact(
            body, [&](PhysicsContact& contact) { flower.OnCollisionPoint(body, contact); });
    }

    static MovieClip& MouthOf(SpikesFlowerBodyClip& flower) { return flower.Mouth().Clip(); }
    int Fed() { return harness.Progress().ProgressFile().GetInt(UserData::StatFeedMonster, 0); }

    // The flower's own sounds among those played (the hero has its own).
    static std::vector<Velvane::Testing::RecordingAudio::Playing> FlowerSounds(
        const Velvane::Testing::RecordingAudio& audio) {
        std::vector<Velvane::Testing::RecordingAudio::Playing> sounds;
        for (const auto& sound : audio.Sounds) {
            if (sound.Name().starts_with("deathByFlower")) {
                sounds.push_back(sound);
            }
        }
        return sounds;
    }
};

// The hero falls into the open flower: it is swallowed and the level fails; the mouth closes, stays
// shut for 1 s, then opens and spits a dead eye that fades and goes.
TEST_F(SpikesFlowerBodyClipTest, TheFlowerSwallowsTheHeroAndSpitsADeadEye) {
    HeroBodyClip& hero = LoadHero({16, 6}, {Flower("flower", {16, 1.8f})});
    SpikesFlowerBodyClip& flower = FlowerOf("flower");
    const int fedBefore = Fed();
    EXPECT_TRUE(flower.Mouth().FullyOpen());
    EXPECT_EQ(MouthOf(flower).Speed(), 1.5f);
    ASSERT_TRUE(StepUntil([&] { return flower.Eaten() != nullptr; }, FramesUntilPlaying + 120));
    EXPECT_EQ(flower.Eaten(), static_cast<IEatable*>(&hero));
    EXPECT_TRUE(hero.Finishing());
    EXPECT_EQ(Fed() - fedBefore, 1);
    EXPECT_FALSE(MouthOf(flower).Stoped()) << "closing";
    ASSERT_NE(flower.Eye(), nullptr);
    EXPECT_EQ(flower.Eye()->OverrideTarget(), &flower);

    ASSERT_TRUE(StepUntil([&] { return MouthOf(flower).Stoped(); }, 300));
    EXPECT_EQ(MouthOf(flower).CurrentFrame(), static_cast<float>(MouthOf(flower).TotalFrames() - 1));
    EXPECT_TRUE(flower.DeadEyes().empty());
    harness.Step(55);
    EXPECT_TRUE(flower.DeadEyes().empty()) << "shut for 1 s";
    ASSERT_TRUE(StepUntil([&] { return !flower.DeadEyes().empty(); }, 10));
    EXPECT_TRUE(MouthOf(flower).Rewind()) << "opening";
    EXPECT_EQ(flower.Eye()->OverrideTarget(), nullptr);
    const std::shared_ptr<BodyClip> deadEye = flower.DeadEyes().front();
    EXPECT_EQ(ArtOf(deadEye->Clip()), "common/McEyeDead");
    EXPECT_EQ(deadEye->Clip()->Parent(), Game().LevelLayer().get());
    EXPECT_EQ(deadEye->Clip()->Layer(), 10);
    EXPECT_EQ(deadEye->Body().Type(), b2_dynamicBody);
    // The dead eye grows to full size in 0.3 s, fades out over the next 2 s and goes 2.3 s after it
    // came (60 frames a second).
    // (Counted in frames: the failed level's restart sets the play time back meanwhile.)
    harness.Step(19);
    EXPECT_FLOAT_EQ(deadEye->Clip()->ScaleX(), 1);
    EXPECT_NEAR(deadEye->Clip()->OpacityFloat(), 1, 0.02f);
    harness.Step(60);
    EXPECT_NEAR(deadEye->Clip()->OpacityFloat(), 0.5f, 0.03f);
    int frames = 79;
    while (!flower.DeadEyes().empty() && frames < 200) {
        harness.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 2.3f * 60, 2);
    EXPECT_TRUE(flower.Mouth().FullyOpen());
    EXPECT_FALSE(deadEye->Body().IsValid());
    EXPECT_EQ(deadEye->Clip()->Parent(), nullptr);
    EXPECT_GE(Game().Failures(), 1);
}

// Nothing is swallowed unless the mouth is fully open: not while it closes, is shut or opens.
TEST_F(SpikesFlowerBodyClipTest, TheFlowerSwallowsOnlyWithItsMouthFullyOpen) {
    LoadHero(OnFloor(3), {Flower("flower", {16, 1.8f})});
    SpikesFlowerBodyClip& flower = FlowerOf("flower");
    auto first = AddMorsel({20, 1.5f});
    auto second = AddMorsel({24, 1.5f});
    harness.Step(30);
    Testing::RecordedSounds recorded;
    ASSERT_TRUE(Touch(flower, first->Body()));
    EXPECT_EQ(first->Eaten, 1);
    // Drawn in at 0.5 m an update to the flower's body, shrunk to nothing in 0.2 s; the level fails
    // 1.3 s later.
    EXPECT_EQ(first->Target, flower.Body().Position());
    EXPECT_FLOAT_EQ(first->Speed, 0.5f);
    EXPECT_FLOAT_EQ(first->Pause, 1.3f);
    EXPECT_FLOAT_EQ(first->Scale, 0);
    EXPECT_FLOAT_EQ(first->Time, 0.2f);
    EXPECT_EQ(Fed(), 0) << "only the hero counts";
    Testing::ExpectCues(FlowerSounds(recorded.audio), {{{"deathByFlowerOut4"}, 0.5f}});
    const auto tryAgain = [&] {
        ASSERT_TRUE(Touch(flower, second->Body()));
        EXPECT_EQ(second->Eaten, 0);
    };
    tryAgain();  // closing
    ASSERT_TRUE(StepUntil([&] { return MouthOf(flower).Stoped(); }, 300));
    tryAgain();  // shut
    ASSERT_TRUE(StepUntil([&] { return MouthOf(flower).Rewind() && !MouthOf(flower).Stoped(); }, 120));
    Testing::ExpectCues(FlowerSounds(recorded.audio),
                        {{{"deathByFlowerOut4"}, 0.5f}, {{"deathByFlowerOut10"}, 0.7f}});
    harness.Step();
    tryAgain();  // opening
    ASSERT_TRUE(StepUntil([&] { return flower.Mouth().FullyOpen(); }, 300));
    ASSERT_TRUE(Touch(flower, second->Body()));
    EXPECT_EQ(second->Eaten, 1);
}

// A hero that is restarting, or held off, touches the open flower unharmed.
TEST_F(SpikesFlowerBodyClipTest, OnlyAPlayingHeroIsSwallowed) {
    for (const Testing::HeroState& c : Testing::HeroStates()) {
        SCOPED_TRACE(c.What);
        HeroBodyClip& hero = LoadHero(OnFloor(10), {Flower("flower", {20, 1.8f})});
        harness.Step(FramesUntilPlaying + 10);
        SpikesFlowerBodyClip& flower = FlowerOf("flower");
        c.Prepare(hero);
        ASSERT_TRUE(Touch(flower, hero.Body()));
        EXPECT_EQ(flower.Eaten() != nullptr, c.Playing);
        EXPECT_EQ(flower.Mouth().FullyOpen(), !c.Playing);
    }
}

// A balloon in play is swallowed; one that cannot die any more (burst already, or fading out for its
// restart) touches the open flower and the mouth stays open.
TEST_F(SpikesFlowerBodyClipTest, OnlyABalloonInPlayIsSwallowed) {
    for (const Testing::BalloonState& c : Testing::BalloonStates()) {
        SCOPED_TRACE(c.What);
        LoadHero(OnFloor(3), {Flower("flower", {16, 1.8f}), Testing::BalloonItem({24, 2})});
        harness.Step(100);
        SpikesFlowerBodyClip& flower = FlowerOf("flower");
        auto& balloon = Testing::ClipOf<BaloonBodyClip>(Builder(), "balloon");
        ASSERT_TRUE(balloon.CanDie());
        c.Prepare(balloon);
        ASSERT_TRUE(Touch(flower, balloon.Body()));
        EXPECT_EQ(flower.Eaten(), c.InPlay ? static_cast<IEatable*>(&balloon) : nullptr);
        EXPECT_EQ(balloon.Eaten(), c.InPlay);
        EXPECT_EQ(flower.Mouth().FullyOpen(), !c.InPlay);
    }
}

// The dead eye of a swallowed balloon is smaller (0.7) and its push weaker (0.49); it pops out
// upward in the flower's frame, also when the flower is turned.
TEST_F(SpikesFlowerBodyClipTest, ABalloonLeavesASmallerEyeWithAWeakerPush) {
    // What counts is being a balloon, not being the play screen's balloon: with two balloons that
    // is the last one made.
    struct Case {
        const char* what;
        bool balloon;
        float size;
        const char* degrees = "0";  // the flower's rotation
    };
    const Case cases[] = {
        {"something else, though the play screen calls it its balloon", false, 1},
        {"a balloon the play screen does not call its own", true, 0.7f},
        {"something else, in a flower turned a quarter", false, 1, "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto flowerItem = Flower("flower", {16, 1.8f});
        flowerItem->Get("config").AsHashtable()->Set("rotation", c.degrees);
        flowerItem->Get("config").AsHashtable()->Set("rotationOffset", c.degrees);
        LoadHero(OnFloor(3), {flowerItem, Testing::BalloonItem({20, 2}, "first"),
                              Testing::BalloonItem({26, 2}, "second")});
        SpikesFlowerBodyClip& flower = FlowerOf("flower");
        auto& first = Testing::ClipOf<BaloonBodyClip>(Builder(), "first");
        EXPECT_EQ(Game().Balloon(), &Testing::ClipOf<BaloonBodyClip>(Builder(), "second"));
        auto morsel = AddMorsel({12, 1.5f});
        if (!c.balloon) {
            Game().SetBalloon(morsel.get());
        }
        harness.Step(100);
        ASSERT_TRUE(first.CanDie());
        ASSERT_TRUE(Touch(flower, c.balloon ? first.Body() : morsel->Body()));
        flower.CreateDeadEye();
        const BodyHandle eye = flower.DeadEyes().back()->Body();
        const b2Fixture* fixture = eye.Box2D()->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_FALSE(fixture->IsSensor());
        EXPECT_NEAR(fixture->GetShape()->m_radius, Box2DConfig::ToMetres(16 * c.size), 1e-6f);
        // In the flower's own frame (its item's rotation and its body's).
        const float turned = flower.BodyAngle();
        EXPECT_NEAR(std::abs(turned), c.degrees == std::string("0") ? 0.0f : 1.5707964f, 1e-4f);
        const Vector2 momentum = Pelmora2D::VectorUtil::Rotate(eye.LinearVelocity() * eye.Mass(), -turned);
        EXPECT_NEAR(momentum.Y, 3 * c.size * c.size, 1e-4f);
        EXPECT_GE(momentum.X, 0.0f);
        EXPECT_LT(momentum.X, c.size * c.size);
        EXPECT_EQ(flower.DeadEyes().back()->Clip()->ScaleX(), 0.0f) << "it grows from nothing";
        Game().SetBalloon(nullptr);
    }
}

// Each look shows its own mouth, eye head and stem colour; eye and shadow take the flower's scale.
TEST_F(SpikesFlowerBodyClipTest, EachLookShowsItsFlower) {
    struct Case {
        int Chapter;
        const char* Mouth;
        const char* Head;
        Pelmora2D::Graphics::Color Stem;
        float Scale = 1;
    };
    const Case cases[] = {
        {0, "common/McSpikesView", "common/McFlowerHead", Pelmora2D::Graphics::Color(0, 0, 0)},
        {3, "chapter4/McSpikesViewWhite", "chapter4/McFlowerHeadWhite",
         Pelmora2D::Graphics::Color(0x99, 0x99, 0x99)},
        {6, "chapter6/McSpikesView_6", "chapter6/McFlowerHead_6",
         Pelmora2D::Graphics::Color(0x67, 0x9E, 0x00)},
        {0, "common/McSpikesView", "common/McFlowerHead", Pelmora2D::Graphics::Color(0, 0, 0), 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.Chapter << " at scale " << c.Scale);
        LoadHero(OnFloor(3), {Flower("flower", {16, 1.8f}, c.Scale)}, true, std::nullopt, c.Chapter);
        harness.Step();
        SpikesFlowerBodyClip& flower = FlowerOf("flower");
        EXPECT_EQ(ArtOf(flower.Clip()), c.Mouth);
        ASSERT_NE(flower.Eye(), nullptr);
        EXPECT_EQ(flower.Eye()->Parent(), flower.Head().get());
        EXPECT_EQ(flower.Eye()->ScaleX(), 0.7f * c.Scale);
        bool shadow = false;
        for (const auto& child : flower.Head()->Children()) {
            if (ArtOf(child) == "common/McSpikesFlowerShadow") {
                shadow = true;
                EXPECT_FLOAT_EQ(child->ScaleX(), c.Scale);
                EXPECT_FLOAT_EQ(child->ScaleY(), c.Scale);
            }
        }
        EXPECT_TRUE(shadow);
        bool head = false;
        for (const auto& child : flower.Eye()->Children()) {
            head = head || ArtOf(child) == c.Head;
        }
        EXPECT_TRUE(head);
        EXPECT_EQ(flower.Stem()->Parent(), flower.Head().get());
        EXPECT_EQ(flower.Stem()->NeckColor(), c.Stem);
        EXPECT_EQ(flower.Head()->Position(), flower.Clip()->Position());
        EXPECT_EQ(flower.Stem()->PolygonVertices().empty(), false);
    }
}

// The flower's eye looks at the hero whichever way the flower stands: on screen its pupil lies on
// the hero's side of the eye, also when the flower is turned.
TEST_F(SpikesFlowerBodyClipTest, TheEyeLooksAtTheHeroWhicheverWayTheFlowerStands) {
    for (const float degrees : {0.0f, 45.0f, 90.0f, 270.0f}) {
        SCOPED_TRACE(degrees);
        auto item = Flower("flower", {10, 8});
        item->Get("config").AsHashtable()->Set("rotation", std::to_string(degrees));
        item->Get("config").AsHashtable()->Set("rotationOffset", std::to_string(degrees));
        LoadHero(OnFloor(17), {item});
        harness.Step(FramesUntilPlaying + 30);
        SpikesFlowerBodyClip& flower = FlowerOf("flower");
        ASSERT_NE(flower.Eye(), nullptr);
        // A node's origin in level metres.
        auto metres = [this](Pelmora2D::Visual::Node& node) {
            node.RefreshParentTransformations();
            const Vector2 global = node.GetVisualState()->Matrix.Transform(Vector2{0, 0});
            return Box2DConfig::ToMetres(Game().LevelLayer()->GlobalToLocal(global, true));
        };
        const Vector2 eye = metres(*flower.Eye());
        const Vector2 pupil = metres(*flower.Eye()->EyeBallClip()) - eye;
        const Vector2 toHero = HeroOf().Body().Position() - eye;
        ASSERT_GT(pupil.Length(), 0.0f);
        EXPECT_GT(Vector2::Dot(pupil, toHero) / (pupil.Length() * toHero.Length()), 0.9f);
        // The head (stem, shadow and eye) is turned as the mouth is: the eye sits about 30 pixels
        // (1 m) up the mouth's own axis, moved by its glance (twice its pupil's place, here 14
        // pixels); a head turned the other way would put it 1.4 m or more from there.
        flower.Clip()->RefreshParentTransformations();
        const Vector2 up = Box2DConfig::ToMetres(Game().LevelLayer()->GlobalToLocal(
            flower.Clip()->GetVisualState()->Matrix.Transform(Vector2{0, 30}), true));
        EXPECT_LT(Vector2::Distance(eye, up), 0.7f);
    }
}

// The cactus shows the look's variant in chapter indices 6 and 4 and the black look, behind the
// level's objects.
TEST_F(SpikesFlowerBodyClipTest, TheCactusShowsItsLooksVariantBehindTheObjects) {
    struct Case {
        int Chapter;
        const char* Art;
    };
    const Case cases[] = {
        {0, "chapter4/McKaktusView0"}, {1, "chapter2/McKaktusView0Black"}, {4, "chapter5/McKaktusView0_5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chapter);
        auto item =
            Box("cactus", {16, 2}, {0.5f, 1},
                {{"clipType", "KaktusBodyClip"}, {"viewType", "McKaktusView0"}, {"scale", Vector2(1, 1)}});
        LoadHero(OnFloor(3), {item}, true, std::nullopt, c.Chapter);
        KaktusBodyClip& cactus = Testing::ClipOf<KaktusBodyClip>(Builder(), "cactus");
        EXPECT_EQ(ArtOf(cactus.Clip()), c.Art);
        EXPECT_EQ(cactus.Clip()->Parent(), Game().LevelLayer().get());
        EXPECT_EQ(cactus.Clip()->Layer(), -2);
    }
}

// A flower whose view is not a movie clip is refused at load, naming the item.
TEST_F(SpikesFlowerBodyClipTest, AFlowerViewMustBeAMovieClip) {
    auto item = Flower("flower", {16, 1.8f});
    item->Get("config").AsHashtable()->Set("viewType", "McStoneView0");
    std::string error;
    try {
        LoadHero(OnFloor(3), {item});
    } catch (const Pelmora2D::InvalidDataException& refused) {
        error = refused.what();
    }
    EXPECT_EQ(error.rfind("The body item 'flower' at (16, 1.8) names the clip type SpikesFlowerBodyClip", 0),
              0u)
        << error;
}

}  // namespace
}  // namespace Velvane::Gameplay
