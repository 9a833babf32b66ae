#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>

#include "content/level/LevelXmlReader.h"
#include "gameplay/BodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/JointProcessorBase.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"
#include "gameplay/physics/WorldHash.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/content/levels/LevelXmlWriter.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

std::shared_ptr<Hashtable> Config(std::initializer_list<Hashtable::Entry> entries) {
    return std::make_shared<Hashtable>(entries);
}

std::shared_ptr<Hashtable> ShapeBag(std::string type, Vector2 position, float radius = 0.5f) {
    auto shape = std::make_shared<Hashtable>();
    shape->Set("config", Config({{"type", std::move(type)}}));
    shape->Set("position", position);
    shape->Set("radius", std::to_string(radius));
    shape->Set("vertices",
               std::make_shared<List>(List{Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}));
    return shape;
}

class LevelBuilderTest : public GameplayFixture {
protected:
    // A shape bag of the type at a point of its body, with the radius (text, as a file gives it).
    static std::shared_ptr<Hashtable> Shape(const char* type, Vector2 at, const char* radius) {
        auto bag = ShapeBag(type, at);
        bag->Set("radius", radius);
        return bag;
    }

    // A "body" item 'b' at (20, 2) of the shapes, with more config entries; a clip type comes with
    // a scale of 1.
    static std::shared_ptr<Hashtable> BodyItem(List shapes,
                                               std::initializer_list<Hashtable::Entry> extra = {}) {
        auto config = Config({{"type", "body"}, {"id", "b"}});
        for (const auto& [key, value] : extra) {
            config->Set(key, value);
            if (key == "clipType") {
                config->Set("scale", Vector2(1, 1));
            }
        }
        auto item = Item(config, {20, 2});
        item->Set("shapes", std::make_shared<List>(std::move(shapes)));
        return item;
    }

    // The failure of loading a level of the item ("Kind: message"), or empty when it loads.
    std::string LoadFailure(const std::shared_ptr<Hashtable>& item) {
        try {
            Load({item});
        } catch (const std::exception& error) {
            return Pelmora2D::FailureText(error);
        }
        return {};
    }
};

TEST_F(LevelBuilderTest, ShapeItemsMakeTheirBodiesAndFixturesWithTheKeptQuirks) {
    auto circle =
        Item(Config({{"type", "circle"}, {"id", "c"}, {"density", "2"}, {"dynamic", "false"}}), {3, 4});
    circle->Set("radius", "0.5");
    auto polygon = Item(Config({{"type", "polygon"},
                                {"id", "p"},
                                {"friction", "0.25"},
                                {"restitution", "0.5"},
                                {"sensor", "true"},
                                {"bullet", "x"},
                                {"fixedRotation", "True"}}),
                        {10, 2});
    polygon->Set("vertices", std::make_shared<List>(List{Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)}));
    auto body = Item(Config({{"type", "body"},
                             {"id", "b"},
                             {"categoryBits", "65540"},
                             {"maskBits", "2147483641"},
                             {"filterGroup", "-3"},
                             {"angularDamping", "0.75"}}),
                     {20, 2});
    auto withConfig = ShapeBag("polygon", {});
    auto fixtureConfig = Config({{"sticky", "true"}});
    withConfig->Set("fixtureConfig", fixtureConfig);
    body->Set("shapes", std::make_shared<List>(List{ShapeBag("circle", {0.5f, 0}), withConfig}));
    Load({circle, polygon, body});

    struct Case {
        const char* id;
        b2BodyType type;
        Vector2 position;
        std::size_t fixtures;
    };
    const Case cases[] = {
        {"c", b2_dynamicBody, {3, 4}, 1}, {"p", b2_staticBody, {10, 2}, 1}, {"b", b2_staticBody, {20, 2}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BodyHandle found = Builder().BodyById(c.id);
        ASSERT_TRUE(found);
        EXPECT_EQ(found.Type(), c.type);
        EXPECT_EQ(found.Position(), c.position);
        EXPECT_EQ(found.Fixtures().size(), c.fixtures);
    }

    // "dynamic" decides by its presence; the circle's centre is the item's position again, in the
    // body's own coordinates; its physical density stays the default, the item's is user data.
    FixtureHandle c = Builder().BodyById("c").Fixtures()[0];
    const auto* shape = static_cast<const b2CircleShape*>(c.Shape());
    EXPECT_EQ(shape->m_radius, 0.5f);
    EXPECT_EQ(shape->m_p, b2Vec2(3, 4));
    EXPECT_EQ(c.Density(), 0.3f);
    EXPECT_EQ(c.UserData().Density(), 2.0f);
    EXPECT_EQ(c.Friction(), 1.0f);
    EXPECT_EQ(c.Restitution(), 0.0f);
    EXPECT_FALSE(c.IsSensor());

    BodyHandle p = Builder().BodyById("p");
    FixtureHandle pf = p.Fixtures()[0];
    EXPECT_EQ(pf.Shape()->m_radius, 0.01f);
    EXPECT_EQ(pf.Friction(), 0.25f);
    EXPECT_EQ(pf.Restitution(), 0.5f);
    EXPECT_TRUE(pf.IsSensor());
    EXPECT_TRUE(p.IsBullet());
    EXPECT_TRUE(p.IsFixedRotation());
    EXPECT_EQ(pf.UserData().Density(), 0.3f);

    // Filters keep the low 16 bits; every fixture of a body item takes the body's settings.
    BodyHandle b = Builder().BodyById("b");
    EXPECT_EQ(b.AngularDamping(), 0.75f);
    for (const FixtureHandle& fixture : b.Fixtures()) {
        EXPECT_EQ(fixture.FilterData().categoryBits, 0x4);
        EXPECT_EQ(fixture.FilterData().maskBits, 0xFFF9);
        EXPECT_EQ(fixture.FilterData().groupIndex, -3);
    }
    EXPECT_EQ(b.Fixtures()[0].ShapeType(), b2Shape::e_circle);
    EXPECT_EQ(b.Fixtures()[1].UserData().Config(), fixtureConfig.get());
}

TEST_F(LevelBuilderTest, ItemsNobodyServesAndClassesNotInTheGameAreTraced) {
    auto unknown = Item(Config({{"type", "teleporter"}}), {1, 1});
    auto hero = Item(Config({{"type", "circle"}, {"clipType", "DynamicSpringBodyClip"}}), {1, 1});
    hero->Set("radius", "0.5");
    Load({unknown, hero});
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Item Not Processed `teleporter` "), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "type not found DynamicSpringBodyClip"), trace.end());
}

TEST_F(LevelBuilderTest, ClipsFollowTheirViewTypesClipTypesAndFlags) {
    auto nullView = Item(Config({{"type", "circle"}, {"viewType", "null"}, {"id", "n"}}), {1, 1});
    nullView->Set("radius", "0.5");
    auto viewed = Item(Config({{"type", "circle"},
                               {"viewType", "McEnergyBall"},
                               {"id", "v"},
                               {"z", "4"},
                               {"rotation", "90"},
                               {"flipX", "true"},
                               {"scale", Vector2(2, 3)}}),
                       {3, 6});
    viewed->Set("radius", "0.5");
    auto flipped = Item(Config({{"type", "circle"},
                                {"viewType", "McEnergyBall"},
                                {"id", "f"},
                                {"flipY", "True"},
                                {"scale", Vector2(1, 1)}}),
                        {2, 2});
    flipped->Set("radius", "0.5");
    auto plain = Item(Config({{"type", "circle"}}), {1, 1});
    plain->Set("radius", "0.5");
    Load({nullView, viewed, flipped, plain});

    BodyClip* n = Builder().ClipById("n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Clip(), nullptr);
    BodyClip* v = Builder().ClipById("v");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Clip(), nullptr);
    EXPECT_EQ(v->Clip()->Layer(), 4);
    EXPECT_EQ(v->Clip()->ScaleVec(), (Vector2{-2, 3}));
    // 30 level pixels to the metre.
    EXPECT_FLOAT_EQ(v->Clip()->Position().X, 90);
    EXPECT_FLOAT_EQ(v->Clip()->Position().Y, 180);
    EXPECT_FLOAT_EQ(v->Clip()->Rotation(), -std::numbers::pi_v<float> / 2);
    EXPECT_EQ(v->Body().UserData(), v);
    EXPECT_EQ(Builder().ClipById("f")->Clip()->ScaleVec(), (Vector2{1, -1}));
    // An item without view or clip type gets neither.
    EXPECT_EQ(Builder().Clips().size(), 3u);
}

TEST_F(LevelBuilderTest, EditorRevoluteJointsPinWhatLiesUnderThemWithTheirLimitsAndMotor) {
    auto lone = Item(Config({{"type", "circle"}, {"id", "lone"}, {"dynamic", ""}}), {5, 5});
    lone->Set("radius", "1");
    auto a = Item(Config({{"type", "circle"}, {"id", "a"}, {"dynamic", ""}}), {15, 5});
    a->Set("radius", "1");
    auto b = Item(Config({{"type", "circle"}, {"id", "b"}, {"dynamic", ""}}), {15, 5});
    b->Set("radius", "1");
    auto pinLone = Item(Config({{"type", "editorRevoluteJoint"},
                                {"id", "j1"},
                                {"upperAngle", "30"},
                                {"lowerAngle", "-45"},
                                {"motorSpeed", "2"}}),
                        {10, 10});
    auto pinPair = Item(Config({{"type", "editorRevoluteJoint"},
                                {"id", "j2"},
                                {"rotationLocked", "1"},
                                {"upperAngle", "10"},
                                {"lowerAngle", "10"}}),
                        {30, 10});
    auto pinNothing = Item(Config({{"type", "editorRevoluteJoint"}, {"id", "j3"}}), {40, 40});
    // Circle items carry their circle at their position in their own coordinates: the circles lie
    // at (10, 10) and (30, 10).
    Load({lone, a, b, pinLone, pinPair, pinNothing});

    auto joint = [&](const char* id) {
        const LevelBuilderBase::IdObject* object = Builder().ObjectById(id);
        return object != nullptr ? RevoluteJointHandle(std::get<JointHandle>(*object))
                                 : RevoluteJointHandle();
    };
    RevoluteJointHandle j1 = joint("j1");
    ASSERT_TRUE(j1);
    EXPECT_EQ(j1.BodyA(), Builder().GroundBody());
    EXPECT_EQ(j1.BodyB(), Builder().BodyById("lone"));
    // The item's position is both local anchors, as it is.
    EXPECT_EQ(j1.LocalAnchorA(), (Vector2{10, 10}));
    EXPECT_EQ(j1.LocalAnchorB(), (Vector2{10, 10}));
    EXPECT_TRUE(j1.IsLimitEnabled());
    EXPECT_FLOAT_EQ(j1.UpperLimit(), 30 * std::numbers::pi_v<float> / 180);
    EXPECT_FLOAT_EQ(j1.LowerLimit(), -45 * std::numbers::pi_v<float> / 180);
    EXPECT_TRUE(j1.IsMotorEnabled());
    EXPECT_EQ(j1.MotorSpeed(), 2.0f);
    // Without a torque: 30 x the inertias of the bodies about their origins, the ground's 0 and the
    // lone circle's m (r^2 / 2 + |c|^2) = 0.3 pi (0.5 + 50) kg m^2.
    EXPECT_FLOAT_EQ(j1.MaxMotorTorque(), 30.0f * 0.3f * std::numbers::pi_v<float> * 50.5f);

    RevoluteJointHandle j2 = joint("j2");
    ASSERT_TRUE(j2);
    // Two dynamic bodies: the first the world query finds is A.
    const std::vector<BodyHandle> found =
        JointProcessorBase("test", Builder()).GetBodiesByWorldReqResult({30, 10});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(j2.BodyA(), found[0]);
    EXPECT_EQ(j2.BodyB(), found[1]);
    EXPECT_EQ(j2.UpperLimit(), 0.0f);
    EXPECT_EQ(j2.LowerLimit(), 0.0f);
    EXPECT_FALSE(j2.CollideConnected());
    EXPECT_EQ(Builder().ObjectById("j3"), nullptr);
}

// A sample level written out with a background whose "initialScale" is the number 2 and a hinge
// over a lone static body, read back by the game's reader: the background is half its scale, the
// hinge is left out with the trace, and the level plays.
TEST_F(LevelBuilderTest, ALevelFileWithANumberInitialScaleAndAHingeOnALoneStaticBodyPlays) {
    const std::string sample = Testing::SampleLevel(97);
    std::ifstream stream(sample, std::ios::binary);
    ASSERT_TRUE(stream);
    std::shared_ptr<Content::Level> level = Content::LevelXmlReader::Read(stream, sample);
    std::shared_ptr<Hashtable> background =
        (*ItemValues::GetList(*level->LevelProperties, "backgrounds"))[0].AsHashtable();
    ASSERT_NE(background, nullptr);
    background->Set("initialScale", "2");
    const Vector2 scale = ItemValues::GetVector(*background, "scale");
    const std::string art = ItemValues::GetText(*background, "type");
    // A circle item's circle lies at twice its position.
    auto post = Item(Config({{"type", "circle"}, {"id", "post"}}), {15, 8});
    post->Set("radius", "0.5");
    auto pin = Item(Config({{"type", "editorRevoluteJoint"}, {"id", "pin"}}), {30, 16});
    auto layer = (*level->Items)[0].AsHashtable();
    ItemValues::GetList(*layer, "children")->Add(post);
    ItemValues::GetList(*layer, "children")->Add(pin);

    Velvane::Testing::TempFolder folder;
    const std::string file = folder.Path() + "/level97iPhone.xml";
    std::ofstream(file, std::ios::binary) << SampleContent::LevelXmlWriter::Write(*level);
    VelvaneGame& game = harness.LoadFile(file);
    harness.Step(60);

    bool found = false;
    for (const auto& child : game.BackgroundLayer()->Children()) {
        if (ArtOf(child).ends_with("/" + art)) {
            found = true;
            EXPECT_EQ(child->ScaleVec(), scale / 2.0f);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(Builder().BodyById("post"));
    EXPECT_EQ(Builder().ObjectById("pin"), nullptr);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Revolute joint not initialized"), trace.end());
}

// Geometry Box2D would abort the process on is refused before it sees it, with the failure of a
// bad level file that names the item; the rows that load show where the line lies. (Numbers that are
// not finite, or too large for the world, never get past the reader: LevelRulesTest.)
TEST_F(LevelBuilderTest, GeometryTheEngineWouldAbortOnIsRefusedNamingTheItem) {
    auto circle = [](const char* radius, Vector2 at) {
        auto item = Item(Config({{"type", "circle"}, {"id", "r"}}), at);
        item->Set("radius", radius);
        return item;
    };
    auto polygon = [](List vertices) {
        auto item = Item(Config({{"type", "polygon"}, {"id", "p"}}), {2, 2});
        item->Set("vertices", std::make_shared<List>(std::move(vertices)));
        return item;
    };
    const std::string radius = "; a radius must be above 0.";
    const std::string flat =
        "InvalidDataException: The polygon item 'p' at (2, 2) has vertices that enclose no "
        "area, or too little for the physics engine.";
    struct Case {
        const char* what;
        std::shared_ptr<Hashtable> item;
        std::string failure;  // empty: the level loads
    };
    const Case cases[] = {
        {"a radius of zero", circle("0", {1, 1}),
         "InvalidDataException: The circle item 'r' at (1, 1) has a radius of 0" + radius},
        {"a negative radius", circle("-0.5", {1, 1}),
         "InvalidDataException: The circle item 'r' at (1, 1) has a radius of -0.5" + radius},
        {"two vertices", polygon(List{Vector2(0, 0), Vector2(1, 0)}),
         "InvalidDataException: The polygon item 'p' at (2, 2) has 2 vertices; 3 to 8 are allowed."},
        {"nine vertices",
         polygon(List{Vector2(0, 0), Vector2(1, 0), Vector2(2, 1), Vector2(2, 2), Vector2(1, 3),
                      Vector2(0, 3), Vector2(-1, 2), Vector2(-1, 1), Vector2(-0.5f, 0.5f)}),
         "InvalidDataException: The polygon item 'p' at (2, 2) has 9 vertices; 3 to 8 are allowed."},
        {"vertices on one line", polygon(List{Vector2(0, 0), Vector2(1, 0), Vector2(2, 0)}), flat},
        {"vertices that weld into two", polygon(List{Vector2(0, 0), Vector2(1, 0), Vector2(0.001f, 0.001f)}),
         flat},
        // Areas of 7.5e-8 and 1.5e-7 square metres: under the engine's bound of 1.19e-7, and just over it.
        {"a sliver under the engine's bound",
         polygon(List{Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 1.5e-7f)}), flat},
        {"a sliver just over it", polygon(List{Vector2(0, 0), Vector2(1, 0), Vector2(0.5f, 3e-7f)}), flat},
        // 1e-5 square metres, well over the bound, but 10 m long and turned: too thin for the
        // engine's single-precision sums at that length.
        {"a long turned sliver",
         polygon(List{Vector2(0, 0), Vector2(7.0710678f, 7.0710678f), Vector2(3.5355325f, 3.5355353f)}),
         flat},
        {"a long thin plank",
         polygon(List{Vector2(0, 0), Vector2(30, 0), Vector2(30, 0.05f), Vector2(0, 0.05f)}), ""},
        {"a body's second shape with a radius of zero",
         BodyItem(List{Shape("circle", {}, "1"), Shape("circle", {}, "0")}),
         "InvalidDataException: Shape 1 of the body item 'b' at (20, 2) has a radius of 0" + radius},
        {"a shape type the body does not know", BodyItem(List{Shape("square", {}, "1")}),
         "KeyNotFoundException: Hashtable key `square` not found - at `square`."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFailure(c.item), c.failure);
    }
}

// Every body the game can set moving must hold as a dynamic body in Box2D, whatever its type in the
// file: dynamic ones as each shape joins, the hero and the balloon (which turn dynamic in play) as
// they are built. The test is on the share of the inertia about the body's origin that is left
// about its centre of mass, in double precision, with a margin of 20 float epsilons (2.4e-6) for one
// shape: for a circle of radius r centred d from the origin, 0.5 r^2 / (0.5 r^2 + d^2). So neither
// the density (0.3 as built, the hero's 0.1 later) nor Box2D's single-precision sums can flip it.
TEST_F(LevelBuilderTest, EveryBodyTheGameCanSetMovingHoldsItsMassAndInertia) {
    const std::string refused =
        "InvalidDataException: The body item 'b' at (20, 2) makes a body that moves but whose mass or "
        "rotational inertia the physics engine cannot hold: a shape is too small, or too small for its "
        "distance from the body's origin.";
    // (30, 18) is 34.99 m from the origin: d^2 = 1224 m^2.
    const Vector2 far(30, 18);
    struct Case {
        const char* what;
        std::shared_ptr<Hashtable> item;
        std::string failure;  // empty: the level loads
    };
    const Case cases[] = {
        // Share 4.1e-8: lost in single precision at any density.
        {"a small dynamic circle far from its body's origin",
         BodyItem(List{Shape("circle", far, "0.01")}, {{"dynamic", "true"}}), refused},
        {"that circle on a plain static body, which never moves",
         BodyItem(List{Shape("circle", far, "0.01")}), ""},
        {"that circle on a dynamic body whose rotation is fixed",
         BodyItem(List{Shape("circle", far, "0.01")}, {{"dynamic", "true"}, {"fixedRotation", "true"}}), ""},
        // Box2D takes the mass after each fixture: the far circle must not come first.
        {"a dynamic body whose first shape is small and far",
         BodyItem(List{Shape("circle", far, "0.01"), Shape("circle", {}, "1")}, {{"dynamic", "true"}}),
         refused},
        {"the same shapes the other way round",
         BodyItem(List{Shape("circle", {}, "1"), Shape("circle", far, "0.01")}, {{"dynamic", "true"}}), ""},
        // Static in the file; the hero turns dynamic as it appears, the balloon at its respawn.
        {"a hero whose small circle is far off",
         BodyItem(List{Shape("circle", far, "0.01")}, {{"clipType", "HeroBodyClip"}}), refused},
        {"a balloon whose small circle is far off",
         BodyItem(List{Shape("circle", far, "0.01")}, {{"clipType", "BaloonBodyClip"}}), refused},
        // Share 2.3e-6, just under the margin: single precision keeps some inertia at the density
        // it is built with, but not every density and order of sums keeps it.
        {"a hero just under the margin",
         BodyItem(List{Shape("circle", far, "0.075")}, {{"clipType", "HeroBodyClip"}}), refused},
        {"a dynamic body just under the margin",
         BodyItem(List{Shape("circle", far, "0.075")}, {{"dynamic", "true"}}), refused},
        // Share 2.6e-6, just over it.
        {"a hero just over the margin",
         BodyItem(List{Shape("circle", far, "0.08")}, {{"clipType", "HeroBodyClip"}}), ""},
        {"a hero on its body's origin",
         BodyItem(List{Shape("circle", {}, "0.5")}, {{"clipType", "HeroBodyClip"}}), ""},
        // Below 1e-20 kg m^2 of centred inertia at unit density, Box2D's inverses overflow.
        {"a dynamic circle of radius 1e-6 m",
         BodyItem(List{Shape("circle", {}, "1e-6")}, {{"dynamic", "true"}}), refused},
        {"a dynamic circle of radius 1e-4 m",
         BodyItem(List{Shape("circle", {}, "1e-4")}, {{"dynamic", "true"}}), ""},
        // The balloon keeps a mass of its own, larger than its shape's here, over the inertia its
        // shape gives about the body's origin.
        {"a balloon whose shape lies 1 m off its body's origin",
         BodyItem(List{Shape("circle", {1, 0}, "0.5")},
                  {{"dynamic", "true"}, {"clipType", "BaloonBodyClip"}}),
         "InvalidDataException: The body item 'b' at (20, 2) makes a balloon whose shapes lie too far from "
         "its body's "
         "origin for the balloon's mass."},
        {"a balloon whose shape lies on its body's origin",
         BodyItem(List{Shape("circle", {}, "0.5")}, {{"dynamic", "true"}, {"clipType", "BaloonBodyClip"}}),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFailure(c.item), c.failure);
    }
}

// The reader fills an index that a numbered list of the file skips (an item deleted by hand, a layer
// renumbered past a gap) with a null. The builder refuses it with the invalid-cast error, naming the
// entry by its number as the file writes it.
TEST_F(LevelBuilderTest, AGapInANumberedListIsRefusedNamingItsPlace) {
    const auto circle = [] {
        auto item = Item(Config({{"type", "circle"}}), {5, 5});
        item->Set("radius", "0.5");
        return item;
    };
    const auto layerOf = [&circle](std::size_t items) {
        auto children = std::make_shared<List>();
        for (std::size_t i = 0; i < items; ++i) {
            children->Add(circle());
        }
        return std::make_shared<Hashtable>(Hashtable{{"children", children}});
    };
    const auto children = [](const Content::Level& level, std::size_t layer) {
        return level.Items->Items[layer].AsHashtable()->Get("children").AsList();
    };
    struct Case {
        const char* what;
        std::function<void(Content::Level&)> cut;
        std::string failure;
    };
    const Case cases[] = {
        {"the first item deleted", [&](Content::Level& level) { children(level, 0)->Items[0] = Content::Value(); },
         "InvalidCastException: Item 0 of layer 0 of the level is a null, not a Hashtable."},
        {"an item of the second layer deleted",
         [&](Content::Level& level) {
             level.Items->Add(layerOf(3));
             children(level, 1)->Items[2] = Content::Value();
         },
         "InvalidCastException: Item 2 of layer 1 of the level is a null, not a Hashtable."},
        {"a layer renumbered past a gap",
         [&](Content::Level& level) {
             level.Items->Add(Content::Value());
             level.Items->Add(layerOf(1));
         },
         "InvalidCastException: Layer 1 of the level is a null, not a Hashtable."},
        {"a body's shape deleted",
         [&](Content::Level& level) {
             children(level, 0)->Add(BodyItem(List{Shape("circle", {}, "1"), Content::Value(), Shape("circle", {}, "1")}));
         },
         "InvalidCastException: Shape 1 of the body item 'b' at (20, 2) is a null, not a Hashtable."},
        {"a background deleted",
         [](Content::Level& level) {
             level.LevelProperties->Set("backgrounds", std::make_shared<List>(List{Content::Value()}));
         },
         "InvalidCastException: Background 0 of the level is a null, not a Hashtable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<Content::Level> level = MakeLevel({circle(), circle()});
        c.cut(*level);
        std::string failure;
        try {
            harness.LoadLevel(*level, 0, 1);
        } catch (const std::exception& error) {
            failure = Pelmora2D::FailureText(error);
        }
        EXPECT_EQ(failure, c.failure);
    }
}

// A hero too small for its mass is refused as the level loads, or plays: never refused later, when
// it appears and takes its density of 0.1. A lone circle needs pi r^4 / 2 of centred inertia of at
// least 1e-20 at 1 kg/m^2, a radius of 8.93 micrometres.
TEST_F(LevelBuilderTest, AHeroTooSmallForItsMassIsRefusedAtLoadOrPlays) {
    const std::string refused =
        "InvalidDataException: The body item 'b' at (20, 2) makes a body that moves but whose mass or "
        "rotational inertia the physics engine cannot hold: a shape is too small, or too small for its "
        "distance from the body's origin.";
    struct Case {
        const char* radius;
        std::string failure;  // empty: loads and plays 600 frames
    };
    const Case cases[] = {{"8.9e-6", refused}, {"9e-6", ""}, {"1.3e-5", ""}, {"1.5e-5", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(LoadFailure(BodyItem(List{Shape("circle", {}, c.radius)}, {{"clipType", "HeroBodyClip"}})),
                  c.failure);
        if (c.failure.empty()) {
            for (int frame = 0; frame < 600; ++frame) {
                ASSERT_NO_THROW(harness.Step()) << "frame " << frame;
            }
            EXPECT_EQ(harness.Game().LevelBuilder()->BodyById("b").Fixtures().at(0).Density(), 0.1f)
                << "it appeared with its density";
        }
    }
}

// What a test can see of the loaded level after a second of play: the world hash, the bodies'
// flags, the fixtures' densities and filters, the hinges' limits, the body clips, and the layer
// and rotation of every view in the level and background layers.
std::string Observe(Velvane::Testing::LevelHarness& harness) {
    harness.Step(60);
    VelvaneGame& game = harness.Game();
    std::ostringstream out;
    const PhysicsWorld& world = game.LevelBuilder()->World();
    out << "hash " << WorldHash(world) << "\n";
    for (const BodyHandle& body : world.Bodies()) {
        out << "body " << body.Type() << " bullet " << body.IsBullet() << " fixed " << body.IsFixedRotation()
            << "\n";
        for (const FixtureHandle& f : body.Fixtures()) {
            out << "  fixture " << f.UserData().Density().value_or(-1) << " " << f.FilterData().categoryBits
                << " " << f.FilterData().maskBits << " " << f.FilterData().groupIndex << "\n";
        }
    }
    for (const JointHandle& joint : world.Joints()) {
        const RevoluteJointHandle hinge(joint);
        out << "hinge " << hinge.IsLimitEnabled() << " " << hinge.LowerLimit() << " " << hinge.UpperLimit()
            << "\n";
    }
    out << "clips " << game.LevelBuilder()->Clips().size() << "\n";
    for (const Pelmora2D::Visual::Node* layer : {game.LevelLayer().get(), game.BackgroundLayer().get()}) {
        for (const auto& child : layer->Children()) {
            out << "view " << child->Layer() << " " << child->Rotation() << "\n";
        }
    }
    return out.str();
}

// A key whose member is typed "null" in the level file reads as a missing key, for the keys that
// count by their presence and for the optional numbers, which take their defaults. Each row's level
// goes through the file writer and the reader, and plays a second with the key missing, null and
// holding a value that makes a difference.
TEST_F(LevelBuilderTest, AKeyHoldingANullMemberReadsAsMissing) {
    struct Made {
        std::shared_ptr<Content::Level> level;
        std::shared_ptr<Hashtable> holder;  // the bag the key goes into
    };
    auto circleOf = [](std::shared_ptr<Hashtable> config) {
        auto item = Item(std::move(config), {5, 5});
        item->Set("radius", "0.5");
        return item;
    };
    auto shapeItem = [&](std::initializer_list<Hashtable::Entry> entries) {
        auto config = Config(entries);
        return Made{MakeLevel({circleOf(config)}), config};
    };
    auto hinge = [&](std::initializer_list<Hashtable::Entry> entries) {
        auto config = Config(entries);
        auto a = circleOf(Config({{"type", "circle"}, {"dynamic", ""}}));
        auto b = circleOf(Config({{"type", "circle"}, {"dynamic", ""}}));
        return Made{MakeLevel({a, b, Item(config, {10, 10})}), config};
    };
    auto background = [&](std::initializer_list<Hashtable::Entry> entries) {
        auto config = Config(entries);
        auto level = MakeLevel({});
        auto sky = std::make_shared<Hashtable>(Hashtable{{"type", "McBackgroundSkyContent"},
                                                         {"position", Vector2(480, 320)},
                                                         {"scale", Vector2(2, 2)},
                                                         {"config", config}});
        level->LevelProperties->Set("backgrounds", std::make_shared<List>(List{sky}));
        return Made{level, config};
    };
    const Vector2 one(1, 1);
    struct Row {
        const char* key;
        int chapter;
        std::function<Made()> make;
        Content::Value present;
    };
    const Row rows[] = {
        {"dynamic", 0,
         [&] {
             auto config = Config({{"type", "body"}});
             auto item = Item(config, {5, 5});
             item->Set("shapes",
                       std::make_shared<List>(List{ShapeBag("circle", {}), ShapeBag("polygon", {2, 0})}));
             return Made{MakeLevel({item}), config};
         },
         "true"},
        {"bullet", 0,
         [&] {
             return shapeItem({{"type", "circle"}, {"dynamic", ""}});
         },
         "x"},
        {"createClip", 0,
         [&] {
             return shapeItem({{"type", "circle"}});
         },
         ""},
        {"skipClip", 0,
         [&] {
             return shapeItem({{"type", "circle"}, {"viewType", "McEnergyBall"}, {"scale", one}});
         },
         ""},
        {"rotationLocked", 0,
         [&] {
             return hinge({{"type", "editorRevoluteJoint"}});
         },
         ""},
        {"foreground", 0, [&] { return background({}); }, ""},
        // Without a body clip to turn it with its body, the view keeps the item's rotation.
        {"rotation", 0,
         [&] {
             return shapeItem(
                 {{"type", "circle"}, {"viewType", "McEnergyBall"}, {"scale", one}, {"skipClip", ""}});
         },
         "90"},
        {"z", 0,
         [&] {
             return shapeItem({{"type", "circle"}, {"viewType", "McEnergyBall"}, {"scale", one}});
         },
         "4"},
        {"z", 0,
         [&] {
             auto config = Config({{"type", "foreground"}, {"viewType", "McEnergyBall"}, {"scale", one}});
             return Made{MakeLevel({Item(config, {5, 5})}), config};
         },
         "3"},
        {"z", 1, [&] { return background({}); }, "-5"},
        {"density", 0,
         [&] {
             return shapeItem({{"type", "circle"}, {"dynamic", ""}});
         },
         "2"},
        {"categoryBits", 0,
         [&] {
             return shapeItem({{"type", "circle"}});
         },
         "4"},
        {"filterGroup", 0,
         [&] {
             return shapeItem({{"type", "circle"}});
         },
         "-3"},
        {"upperAngle", 0,
         [&] {
             return hinge({{"type", "editorRevoluteJoint"}, {"lowerAngle", "-10"}});
         },
         "10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " in chapter " + std::to_string(row.chapter));
        auto play = [&](const std::optional<Content::Value>& value) {
            Made made = row.make();
            if (value) {
                made.holder->Set(row.key, *value);
            }
            std::istringstream file(SampleContent::LevelXmlWriter::Write(*made.level));
            std::shared_ptr<Content::Level> read = Content::LevelXmlReader::Read(file, "level1iPhone.xml");
            harness.LoadLevel(*read, row.chapter, 1);
            return Observe(harness);
        };
        const std::string missing = play(std::nullopt);
        EXPECT_EQ(play(Content::Value()), missing);
        EXPECT_NE(play(row.present), missing);
    }
}

TEST_F(LevelBuilderTest, TheRopeAnchorPrefersADynamicBodyThenAKinematicOneThenWhateverIsThere) {
    auto ground = Item(Config({{"type", "circle"}, {"id", "s"}}), {5, 5});
    ground->Set("radius", "1");
    auto moving = Item(Config({{"type", "circle"}, {"id", "d"}, {"dynamic", ""}}), {5, 5});
    moving->Set("radius", "1");
    Load({ground, moving});
    // A circle item's circle lies at its position in the body's coordinates: (10, 10) here.
    JointProcessorBase processor("test", Builder());
    EXPECT_EQ(processor.GetBodyByWorldReq({10, 10}), Builder().BodyById("d"));
    EXPECT_EQ(processor.GetBodyByWorldReq({10, 10}, &FarseerUtil::StaticBodyPredicate),
              Builder().BodyById("s"));
    EXPECT_EQ(processor.GetBodyByWorldReq({50, 50}), Builder().GroundBody());
    Builder().BodyById("s").SetType(b2_kinematicBody);
    EXPECT_EQ(processor.GetBodyByWorldReq({10, 10}, &FarseerUtil::KinematicObjectPredicate),
              Builder().BodyById("s"));
    EXPECT_EQ(processor.GetBodiesByWorldReqResult({10, 10}).size(), 2u);
}

TEST_F(LevelBuilderTest, OneFrameStepsTwiceByHalfTheScaledFrameAndTheTenLevelChapterOnce) {
    struct Case {
        int chapter;
        float dt;
        float advance;  // metres a body at 1 m/s moves in the frame
    };
    const float scale = VelvaneGame::PlayTimeScale;
    const Case cases[] = {
        {0, 1.0f / 30, 2 * (1.0f / 30 * scale * 0.5f)},
        {0, 1.0f / 60, 2 * (1.0f / 60 * scale * 0.5f)},
        {0, 1.0f / 144, 2 * (1.0f / 144 * scale * 0.5f)},
        {0, 0.1f, 2 * (1.0f / 30 * scale * 0.5f)},
        {5, 1.0f / 60, 1.0f / 60 * scale},
        {5, 0.1f, 0.04f * scale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " at " + std::to_string(c.dt));
        auto mover = Item(Config({{"type", "circle"}, {"id", "m"}}), {0, 0});
        mover->Set("radius", "0.1");
        Load({mover}, c.chapter);
        EXPECT_EQ(Builder().TimeScale(), scale);
        BodyHandle body = Builder().BodyById("m");
        body.SetType(b2_kinematicBody);
        body.SetLinearVelocity({1, 0});
        Builder().Update(c.dt);
        EXPECT_NEAR(body.Position().X, c.advance, 1e-6);
    }
    EXPECT_FLOAT_EQ(PhysicsWorld::SubStepLength(1.0f / 60, 1.0f / 30, 1.2f), 0.01f);
}

}  // namespace
}  // namespace Velvane::Gameplay
