#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "content/LevelTable.h"
#include "content/level/LevelsCache.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/core/GameConfig.h"
#include "engine/core/Pelmora2DGame.h"
#include "gameplay/BodyClip.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/factory/ClipFactory.h"
#include "gameplay/objects/LianaData.h"
#include "gameplay/objects/StoneBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/ClipTypeNames.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class BodyClipFactoryTest : public GameplayFixture {};

TEST_F(BodyClipFactoryTest, TheTableHoldsTheFiftyOneNamesMatchedExactly) {
    const auto& names = Velvane::Testing::kClipTypeNames;
    ASSERT_EQ(names.size(), 51u);
    std::set<std::string_view, std::less<>> table;
    for (const BodyClipFactory::Entry& entry : BodyClipFactory::Table()) {
        EXPECT_TRUE(table.insert(entry.Name).second) << entry.Name;
    }
    EXPECT_EQ(table, names);
    EXPECT_NE(BodyClipFactory::Find("HeroBodyClip"), nullptr);
    EXPECT_EQ(BodyClipFactory::Find("heroBodyClip"), nullptr);
    EXPECT_EQ(BodyClipFactory::Find("DynamicSpringBodyClip"), nullptr);
}

TEST_F(BodyClipFactoryTest, NamesMakeTheirClassesOrNoneAndStickyBodiesTurnKinematic) {
    Load({});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    auto make = [&](std::optional<std::string> name) {
        return BodyClipFactory::Create(name, Builder(), Builder().World().CreateBody(def), nullptr, nullptr);
    };
    auto plain = make(std::nullopt);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(typeid(*plain), typeid(BodyClip));
    EXPECT_EQ(plain->Body().UserData(), plain.get());
    auto stone = make("StoneBodyClip");
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(typeid(*stone), typeid(StoneBodyClip));
    auto sticky = make("StickyBodyClip");
    ASSERT_NE(sticky, nullptr);
    EXPECT_EQ(sticky->Body().Type(), b2_kinematicBody);
    EXPECT_EQ(make("herobodyclip"), nullptr);
    EXPECT_EQ(make("DynamicSpringBodyClip"), nullptr);
    // An outline is no body.
    auto outline = std::make_shared<const PhysicsObject::Outline>();
    EXPECT_THROW(BodyClipFactory::Create("StoneBodyClip", Builder(), outline, nullptr, nullptr),
                 Pelmora2D::InvalidCastException);
}

// Classes whose view must be a sprite (the foreground and body of the cactus, the leaf, the ending's
// hero and rose, and every hint) refuse a plain node; the rope classes, the ground and the vine
// refuse a body where their own kind of physics object belongs.
TEST_F(BodyClipFactoryTest, AViewOrPhysicsObjectOfTheWrongKindIsAnInvalidCast) {
    Load({});
    for (const char* name :
         {"KaktusForeground",   "KaktusBodyClip", "LeafBodyClip",   "EndHeroBodyClip", "EndRoseBodyClip",
          "AmieHint",           "FadeHint",       "MoveHint",       "RelsHint",        "BridgeHint",
          "LightsHint",         "PortalHint",     "Portal2Hint",    "SnotLinkHint",    "MoveCharHint",
          "SlingshotHint",      "BridgeHideHint", "MultitouchHint", "SnotReleaseHint", "SpringBridgeHint",
          "RotatableSpringHint"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(
            BodyClipFactory::Create(name, Builder(), PhysicsObject(), Pelmora2D::Visual::Node::Create(),
                                    std::make_shared<Hashtable>()),
            Pelmora2D::InvalidCastException);
    }
    for (const char* name : {"SnotBodyClip", "BackSnotBodyClip", "StrongSnotBodyClip", "TrampolineBodyClip",
                             "PlasticineBodyClip", "LianaBodyClip"}) {
        SCOPED_TRACE(name);
        b2BodyDef def;
        EXPECT_THROW(BodyClipFactory::Create(name, Builder(), Builder().World().CreateBody(def), nullptr,
                                             std::make_shared<Hashtable>()),
                     Pelmora2D::InvalidCastException);
    }
}

// The full name of a clip's class ("Velvane::Gameplay::StoneBodyClip").
std::string ClassName(const BodyClip& clip) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(clip).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(clip).name());
}

// Every row makes the class of its own name: the sample levels name every class, and each level
// that names one still unchecked is built; an item naming a class gets a clip of exactly that class.
TEST_F(BodyClipFactoryTest, EveryNameOfTheTableMakesTheClassOfThatName) {
    std::set<std::string> unchecked;
    for (const BodyClipFactory::Entry& entry : BodyClipFactory::Table()) {
        unchecked.emplace(entry.Name);
    }
    const std::string root = std::string(VELVANE_GAME_CONTENT_FOLDER) + "/Assets/Content";
    for (int number : Content::LevelTable::LevelFileNumbers()) {
        if (unchecked.empty()) {
            break;
        }
        const std::string path =
            Content::LevelsCache::LevelPath(root, "16X9", Content::LevelsCache::LevelName(number));
        SCOPED_TRACE(path);
        VelvaneGame& game = harness.LoadFile(path);
        // The classes made for the items naming each class (clips a clip makes carry its bag too).
        std::map<std::string, std::set<std::string>> made;
        for (const auto& clip : game.Builder()->Clips()) {
            if (std::optional<std::string> name = LevelBuilderBase::GetClipType(clip->Config())) {
                made[*name].insert(ClassName(*clip));
            }
        }
        for (const auto& [name, classes] : made) {
            if (unchecked.erase(name) == 0) {
                continue;
            }
            EXPECT_TRUE(classes.contains("Velvane::Gameplay::" + name)) << name;
        }
    }
    // A vine's data comes from the chapter planets, never from a level item: that row is made here.
    if (unchecked.erase("LianaBodyClip") > 0) {
        Load({});
        b2BodyDef def;
        const BodyHandle left = Builder().World().CreateBody(def);
        def.position.Set(2, 0);
        const BodyHandle right = Builder().World().CreateBody(def);
        auto data = std::make_shared<LianaData>(std::vector<BodyHandle>{left, right});
        auto clip = BodyClipFactory::Create("LianaBodyClip", Builder(),
                                            PhysicsObject(std::shared_ptr<Pelmora2D::Object>(data)), nullptr,
                                            std::make_shared<Hashtable>(Hashtable{{"alpha", "255"}}));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(ClassName(*clip), "Velvane::Gameplay::LianaBodyClip");
    }
    EXPECT_TRUE(unchecked.empty()) << unchecked.size() << " names no sample level builds, the first "
                                   << (unchecked.empty() ? "" : *unchecked.begin());
}

TEST_F(BodyClipFactoryTest, TexturesTryTheirScaledCopyOnceThenThePlainFile) {
    ClipFactory::ClearFailedVariants();
    // The harness's 1280-pixel canvas uses the half-scale set. The sample content has a copy of
    // "McTailTexture" for it (twice the pixels), none of "McTailTextureGreen".
    EXPECT_EQ(ClipFactory::GetTexture("McTailTexture")->Width(), 128);
    EXPECT_TRUE(ClipFactory::FailedVariants().empty());
    EXPECT_EQ(ClipFactory::GetTexture("McTailTextureGreen")->Width(), 64);
    EXPECT_TRUE(ClipFactory::FailedVariants().contains("Graphics/textures/McTailTextureGreen.x0.5.png"));
    EXPECT_EQ(ClipFactory::GetTexture("McTailTextureGreen")->Width(), 64);
    EXPECT_EQ(ClipFactory::FailedVariants().size(), 1u);
    // Neither the copy nor the plain file of an unknown name.
    EXPECT_ANY_THROW(ClipFactory::GetTexture("NoSuchTexture"));
    EXPECT_TRUE(ClipFactory::FailedVariants().contains("Graphics/textures/NoSuchTexture.x0.5.png"));

    // At asset scale 1 no copy is ever tried.
    ClipFactory::ClearFailedVariants();
    Pelmora2D::Content::IGraphicsLoader& loader =
        *Pelmora2D::Pelmora2DGame::Instance()->Config().GraphicsLoader;
    const float scale = loader.PrefferedScaleFactor();
    loader.SetPrefferedScaleFactor(1.0f);
    EXPECT_EQ(ClipFactory::GetTexture("McTailTextureGreen")->Width(), 64);
    EXPECT_ANY_THROW(ClipFactory::GetTexture("NoSuchTexture"));
    loader.SetPrefferedScaleFactor(scale);
    EXPECT_TRUE(ClipFactory::FailedVariants().empty());
}

// A body clip that makes and destroys bodies from its contact slots.
class Churner : public BodyClip {
public:
    using BodyClip::BodyClip;
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact&) override {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(other.Position().X, other.Position().Y + 3);
        BodyHandle made = Builder().World().CreateBody(def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        made.CreateFixture(fixture);
        if (other.Type() == b2_dynamicBody && ++hits % 2 == 0) {
            other.Destroy();
        }
    }
    void OnCollisionEndPoint(const BodyHandle& other, PhysicsContact&) override {
        if (other.IsValid()) {
            other.SetType(b2_dynamicBody);
        }
    }
    int hits = 0;
};

TEST_F(BodyClipFactoryTest, ContactHandlersThatChangeTheWorldLeaveItSound) {
    auto floor = Item(std::make_shared<Hashtable>(Hashtable{{"type", "polygon"}, {"id", "floor"}}), {0, 0});
    floor->Set("vertices", std::make_shared<List>(
                               List{Vector2(-20, -1), Vector2(20, -1), Vector2(20, 0), Vector2(-20, 0)}));
    std::vector<std::shared_ptr<Hashtable>> items{floor};
    for (int i = 0; i < 5; ++i) {
        auto ball = Item(std::make_shared<Hashtable>(Hashtable{{"type", "circle"}, {"dynamic", ""}}),
                         {static_cast<float>(i) * 2 - 4, 3});
        ball->Set("radius", "0.4");
        items.push_back(ball);
    }
    Load(items);
    auto churner = BodyClip::Create<Churner>(Builder(), Builder().BodyById("floor"), nullptr, nullptr);
    harness.Step(240);
    EXPECT_GT(churner->hits, 0);
    EXPECT_EQ(Builder().World().PendingChangeCount(), 0u);
}

}  // namespace
}  // namespace Velvane::Gameplay
