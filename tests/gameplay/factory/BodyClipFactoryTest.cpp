#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/LevelTable.h"
#include "content/effects/IPlayScreen.h"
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
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class BodyClipFactoryTest : public GameplayFixture {};

// The full name of a clip's class ("Velvane::Gameplay::StoneBodyClip").
std::string ClassName(const BodyClip& clip) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(clip).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(clip).name());
}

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
                 Pelmora2D::InvalidDataException);
}

// A level item at (16, 5) of the type, with the id "it", naming the clip type and, unless none, the
// view type. Body items are a circle of 0.5 m that can be made to move; hints carry a text.
std::shared_ptr<Hashtable> KindItem(const std::string& type, const std::string& clipType,
                                    std::optional<std::string> viewType,
                                    std::initializer_list<Hashtable::Entry> extra = {}) {
    auto config =
        std::make_shared<Hashtable>(Hashtable{{"type", type}, {"id", "it"}, {"clipType", clipType}});
    if (viewType) {
        config->Set("viewType", *viewType);
        config->Set("scale", Vector2(1, 1));
    }
    for (const auto& [key, value] : extra) {
        config->Set(key, value);
    }
    if (type == "circle") {
        config->Set("density", "1");
    }
    if (type == "hint") {
        config->Set("textData", std::make_shared<Hashtable>(Hashtable{{"text", "HINT_LIGHTS"},
                                                                      {"textSize", Vector2(200, 50)},
                                                                      {"textPosition", Vector2(10, 20)},
                                                                      {"fontSize", "25"},
                                                                      {"textAlign", "center"}}));
    }
    auto item = std::make_shared<Hashtable>();
    item->Set("config", config);
    item->Set("position", Vector2(16, 5));
    if (type == "circle") {
        item->Set("radius", "0.5");
    }
    return item;
}

// What a view type makes, by the clip catalog: a still sprite, a timeline movie clip, a generated
// composite timeline clip, or an empty node for a name no art has.
constexpr const char* kSpriteView = "McStoneView0";
constexpr const char* kMovieClipView = "McTear";
constexpr const char* kCompositeView = "McPuddle";
constexpr const char* kMissingView = "McNoSuchView";

// Every class that uses its view as a sprite or a movie clip, in play or as it is made, is refused
// at load when the item's view is of another kind or missing, naming the item, the class and what
// the view is; with a view of its kind it loads.
TEST_F(BodyClipFactoryTest, AClipThatNeedsAViewOfAKindIsRefusedAtLoadWithoutOne) {
    struct Row {
        const char* ClipType;
        const char* ItemType;
        const char* Needs;  // "a sprite" or "a movie clip"
        const char* Fits;   // a view type of the kind, which loads
        int Level = 1;
        int Chapter = 0;
    };
    const Row rows[] = {
        {"AmieHint", "hint", "a sprite", "McAmieHintView"},
        {"FadeHint", "hint", "a sprite", "McGroundHintView"},
        {"MoveHint", "hint", "a sprite", "McMoveHintView"},
        {"RelsHint", "hint", "a sprite", "McRelsHintView"},
        {"BridgeHint", "hint", "a sprite", "McBridgeHintView"},
        {"LightsHint", "hint", "a sprite", "McLightsHintView"},
        {"PortalHint", "hint", "a sprite", "McPortalHintView"},
        {"Portal2Hint", "hint", "a sprite", "McPortal2HintView"},
        {"SnotLinkHint", "hint", "a sprite", "McSnotHintView"},
        {"MoveCharHint", "hint", "a sprite", "McMoveHintView"},
        {"SlingshotHint", "hint", "a sprite", "McSlingshotHintView"},
        {"BridgeHideHint", "hint", "a sprite", "McBridgeHideHintView"},
        {"MultitouchHint", "hint", "a sprite", "McMultitouchHintView"},
        {"SnotReleaseHint", "hint", "a sprite", "McSnotReleaseHintView"},
        {"SpringBridgeHint", "hint", "a sprite", "McSpringBridgeHintView"},
        {"RotatableSpringHint", "hint", "a sprite", "McRotatableSpringHintView"},
        {"LeafBodyClip", "foreground", "a sprite", "McLeafView0"},
        {"KaktusForeground", "foreground", "a sprite", "McKaktusView0"},
        {"KaktusBodyClip", "circle", "a sprite", "McKaktusView0"},
        {"DestroyOnHitClip", "circle", "a sprite", "McStoneView0"},
        {"EndHeroBodyClip", "circle", "a sprite", "McHeroBackView", Content::LevelTable::FinalLevel},
        {"EndRoseBodyClip", "circle", "a movie clip", "McEndRose", Content::LevelTable::FinalLevel},
        {"SimpleSpikesBodyClip", "circle", "a movie clip", "McSimpleSpikesView"},
        {"SpikesFlowerBodyClip", "circle", "a movie clip", "McSpikesView"},
        {"SpringBodyClip", "circle", "a movie clip", "McSpringView_5", 1,
         Content::Effects::IPlayScreen::BlackChapterIndex},
        {"MovableSpringBodyClip", "circle", "a movie clip", "McSpringView_5", 1,
         Content::Effects::IPlayScreen::BlackChapterIndex},
        {"JoinableSpringBodyClip", "circle", "a movie clip", "McSpringView_5", 1,
         Content::Effects::IPlayScreen::BlackChapterIndex},
        {"RotatableSpringBodyClip", "circle", "a movie clip", "McRotatableSpring", 1,
         Content::Effects::IPlayScreen::BlackChapterIndex},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClipType);
        const std::string opening = std::string("The ") + row.ItemType +
                                    " item 'it' at (16, 5) names the clip type " + row.ClipType +
                                    ", which needs " + row.Needs + " for its view, but ";
        struct Wrong {
            std::optional<std::string> View;
            std::string What;
        };
        std::vector<Wrong> wrong{
            {std::nullopt, "the item has no view."},
            {kCompositeView,
             std::string("its view type '") + kCompositeView + "' makes a composite timeline clip."},
            {kMissingView,
             std::string("its view type '") + kMissingView + "' makes an empty node (no art has that name)."},
        };
        if (std::string(row.Needs) == "a movie clip") {
            wrong.push_back(
                {kSpriteView, std::string("its view type '") + kSpriteView + "' makes a sprite."});
        }
        for (const Wrong& view : wrong) {
            SCOPED_TRACE(view.View.value_or("(none)"));
            EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
                [&] { Load({KindItem(row.ItemType, row.ClipType, view.View)}, row.Chapter, row.Level); },
                opening + view.What));
        }
        // With the keys a leaf and a turning spring read as they are made.
        ASSERT_NO_THROW(Load(
            {KindItem(row.ItemType, row.ClipType, row.Fits, {{"rotationSpeed", "40"}, {"Width", "128"}})},
            row.Chapter, row.Level));
        bool made = false;
        for (const auto& clip : Builder().Clips()) {
            made = made || ClassName(*clip) == std::string("Velvane::Gameplay::") + row.ClipType;
        }
        EXPECT_TRUE(made);
    }
}

// Spikes and cacti take a chapter's look named after their view type (chapter index 4: the name
// and "_5"; the default look of spikes: the name and "Black"); for spikes and the cactus on a body,
// a look that is not of the class's kind is refused at load as the item's own view would be.
TEST_F(BodyClipFactoryTest, AChapterLookNamedAfterTheViewTypeMustBeOfTheKindToo) {
    struct Row {
        const char* ClipType;
        const char* ItemType;
        int Chapter;
        const char* View;
        std::string Error;  // empty: loads
    };
    const Row rows[] = {
        {"KaktusBodyClip", "circle", 4, "McKaktusView0", ""},
        {"KaktusBodyClip", "circle", 4, "McLeafView0",
         "The circle item 'it' at (16, 5) names the clip type KaktusBodyClip, which needs a sprite for its "
         "view, "
         "but the look it takes for this chapter after its view type 'McLeafView0' is an empty node (no art "
         "has "
         "that name)."},
        {"KaktusForeground", "foreground", 4, "McKaktusView0", ""},
        // The foreground cactus uses its look as any node: where a chapter has none, the catalog's
        // empty node stands in.
        {"KaktusForeground", "foreground", 4, "McLeafView0", ""},
        {"SimpleSpikesBodyClip", "circle", 0, "McSimpleSpikesView", ""},
        {"SimpleSpikesBodyClip", "circle", 0, kMovieClipView,
         "The circle item 'it' at (16, 5) names the clip type SimpleSpikesBodyClip, which needs a movie clip "
         "for "
         "its view, but the look it takes for this chapter after its view type 'McTear' is an empty node (no "
         "art "
         "has that name)."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.ClipType << " " << row.View);
        if (row.Error.empty()) {
            EXPECT_NO_THROW(Load({KindItem(row.ItemType, row.ClipType, row.View)}, row.Chapter));
        } else {
            EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
                [&] { Load({KindItem(row.ItemType, row.ClipType, row.View)}, row.Chapter); }, row.Error));
        }
    }
}

// Outside the black look a spring shows a spring of its own, so its item's view may be of any kind
// or missing there; in the black look it plays the item's view (the table above).
TEST_F(BodyClipFactoryTest, ASpringOutsideTheBlackLookTakesAnyViewOrNone) {
    for (std::optional<std::string> view :
         {std::optional<std::string>(), std::optional<std::string>(kSpriteView),
          std::optional<std::string>(kCompositeView)}) {
        SCOPED_TRACE(view.value_or("(none)"));
        ASSERT_NO_THROW(Load({KindItem("circle", "SpringBodyClip", view)}, 0));
        const auto springs = ClipsOf<BodyClip>();
        ASSERT_EQ(springs.size(), 1u);
        EXPECT_EQ(ArtOf(springs[0]->Clip()), "common/McSpringView_5");
    }
}

// A movie clip is a sprite too: a sprite row takes one.
TEST_F(BodyClipFactoryTest, AMovieClipServesWhereASpriteIsNeeded) {
    ASSERT_NO_THROW(Load({KindItem("circle", "DestroyOnHitClip", kMovieClipView)}));
    EXPECT_EQ(ClipsOf<BodyClip>().size(), 1u);
}

// A class made on a rope, a ground outline or a vine refuses an item that made a body; a class made on
// a body (and a plain clip) refuses an outline. The error names the item.
TEST_F(BodyClipFactoryTest, AClipOnAPhysicsObjectOfAnotherKindIsRefusedNamingTheItem) {
    struct Row {
        std::optional<std::string> ClipType;
        bool GivenOutline;  // else a body
        std::string Error;
    };
    const Row rows[] = {
        {"SnotBodyClip", false,
         "The circle item 'it' at (16, 5) names the clip type SnotBodyClip, which is made on a rope, but the "
         "item makes a body."},
        {"BackSnotBodyClip", false,
         "The circle item 'it' at (16, 5) names the clip type BackSnotBodyClip, which is made on a rope, but "
         "the item makes a body."},
        {"StrongSnotBodyClip", false,
         "The circle item 'it' at (16, 5) names the clip type StrongSnotBodyClip, which is made on a rope, "
         "but "
         "the item makes a body."},
        {"TrampolineBodyClip", false,
         "The circle item 'it' at (16, 5) names the clip type TrampolineBodyClip, which is made on a rope, "
         "but "
         "the item makes a body."},
        {"PlasticineBodyClip", false,
         "The circle item 'it' at (16, 5) names the clip type PlasticineBodyClip, which is made on a ground "
         "outline, but the item makes a body."},
        {"LianaBodyClip", false,
         "The circle item 'it' at (16, 5) names the clip type LianaBodyClip, which is made on a vine, but "
         "the "
         "item makes a body."},
        {"StoneBodyClip", true,
         "The circle item 'it' at (16, 5) names the clip type StoneBodyClip, which is made on a body, but "
         "the "
         "item makes a ground outline."},
        {std::nullopt, true,
         "The circle item 'it' at (16, 5) asks for a plain body clip, which is made on a body, but the item "
         "makes a ground outline."},
    };
    Load({});
    const auto item = KindItem("circle", "", std::nullopt);
    auto config = item->Get("config").AsHashtable();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClipType.value_or("(plain)"));
        b2BodyDef def;
        const PhysicsObject object = row.GivenOutline
                                         ? PhysicsObject(std::make_shared<const PhysicsObject::Outline>())
                                         : PhysicsObject(Builder().World().CreateBody(def));
        EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
            [&] { BodyClipFactory::Create(row.ClipType, Builder(), object, nullptr, config, item.get()); },
            row.Error));
    }
    // In a level: a ground item naming a class made on a body.
    auto ground = std::make_shared<Hashtable>();
    ground->Set("config", std::make_shared<Hashtable>(Hashtable{
                              {"type", "plasticine"}, {"id", "ground"}, {"clipType", "StoneBodyClip"}}));
    ground->Set("position", Vector2(0, 0));
    ground->Set("points",
                std::make_shared<List>(List{Vector2(0, 0), Vector2(4, 0), Vector2(4, 2), Vector2(0, 2)}));
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
        [&] { Load({ground}); },
        "The plasticine item 'ground' at (0, 0) names the clip type StoneBodyClip, which is made on a body, "
        "but "
        "the item makes a ground outline."));
}

// Every row makes the class of its own name: the sample levels name every class, and each level
// that names one still unchecked is built; an item naming a class gets a clip of exactly that class.
TEST_F(BodyClipFactoryTest, EveryNameOfTheTableMakesTheClassOfThatName) {
    std::set<std::string> unchecked;
    for (const BodyClipFactory::Entry& entry : BodyClipFactory::Table()) {
        unchecked.emplace(entry.Name);
    }
    const std::string root = ::Velvane::Testing::BuiltContentFolder() + "/Assets/Content";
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
