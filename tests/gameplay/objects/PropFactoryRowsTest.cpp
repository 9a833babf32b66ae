/*
 * Feeds BodyClipFactory::Create a table of rows, each combining a class name, a builder (the
 * game's or a plain one), a kind of physics object and a kind of view. Each row either expects the
 * named class or a refusal, and the refusals are split by exception type. An accepted clip must
 * keep the given view and may keep the body. The body's user data must point at the clip when the
 * body is kept, and must stay null otherwise.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "engine/visual/Sprite.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/objects/KaktusBodyClip.h"
#include "gameplay/objects/LeafBodyClip.h"
#include "gameplay/objects/StickyBodyClip.h"
#include "gameplay/objects/StoneBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Testing::GameplayFixture;

class PropFactoryRowsTest : public GameplayFixture {};

// Physics object kinds: a real box body, a marker, or an empty outline.
enum class Object { Body, Marker, Outline };
// View kinds: no view, a plain Node, or a Sprite.
enum class View { None, Node, Sprite };

TEST_F(PropFactoryRowsTest, EachRowMakesItsClassFromTheArgumentKindsItTakes) {
    struct Case {
        const char* Name;
        bool GamesBuilder;
        Object Given;
        View Clip;
        // When empty, Create must throw: InvalidCastException for the plain builder,
        // InvalidDataException for the game's builder.
        std::optional<std::type_index> Made;  // none: refused
        // Whether the clip holds the body and the body's user data points back at the clip.
        bool HasBody;
    };
    const Case cases[] = {
        {"StoneBodyClip", true, Object::Body, View::None, typeid(StoneBodyClip), true},
        {"StoneBodyClip", true, Object::Outline, View::None, std::nullopt, false},
        {"StoneBodyClip", false, Object::Body, View::None, std::nullopt, false},
        {"StickyBodyClip", true, Object::Body, View::Node, typeid(StickyBodyClip), true},
        {"StickyBodyClip", true, Object::Outline, View::None, std::nullopt, false},
        {"StickyBodyClip", false, Object::Body, View::None, std::nullopt, false},
        {"KaktusBodyClip", true, Object::Body, View::Sprite, typeid(KaktusBodyClip), true},
        {"KaktusBodyClip", false, Object::Body, View::Sprite, std::nullopt, false},
        {"KaktusBodyClip", true, Object::Body, View::Node, std::nullopt, false},
        {"KaktusBodyClip", true, Object::Outline, View::Sprite, std::nullopt, false},
        {"LeafBodyClip", true, Object::Marker, View::Sprite, typeid(LeafBodyClip), false},
        {"LeafBodyClip", true, Object::Body, View::Sprite, typeid(LeafBodyClip),
         false},  // the body is left alone
        {"LeafBodyClip", false, Object::Marker, View::Sprite, std::nullopt, false},
        {"LeafBodyClip", true, Object::Marker, View::Node, std::nullopt, false},
    };
    Load({});
    // A builder that is not the game's, used by the rows whose GamesBuilder is false.
    auto plainBuilder = LevelBuilderBase::Create<LevelBuilderBase>(harness.Game());
    // Kept to the end: leaves join the play screen's updated items.
    std::vector<std::shared_ptr<BodyClip>> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Name << " " << c.GamesBuilder << static_cast<int>(c.Given)
                                          << static_cast<int>(c.Clip));
        // A fresh dynamic box for every row, so its user data starts unset and any change to it
        // belongs to this row alone.
        BodyHandle body = Testing::AddBox(Builder().World(), b2_dynamicBody, {3, 3}, {0.3f, 0.3f});
        PhysicsObject object = c.Given == Object::Body ? PhysicsObject(body)
                               : c.Given == Object::Marker
                                   ? PhysicsObject::MakeMarker()
                                   : PhysicsObject(std::make_shared<const PhysicsObject::Outline>());
        BodyClip::NodePtr clip = c.Clip == View::Sprite ? Node::Create<Sprite>("common/McLeafView0")
                                 : c.Clip == View::Node ? Node::Create<Node>()
                                                        : nullptr;
        LevelBuilderBase& builder =
            c.GamesBuilder ? static_cast<LevelBuilderBase&>(Builder()) : *plainBuilder;
        // Every row gets the same config with rotationSpeed 30, so only the name, builder, object
        // and view vary.
        auto config = std::make_shared<Hashtable>(Hashtable{{"rotationSpeed", "30"}});
        // The builder check comes first: each refused row with the plain builder expects a cast
        // failure, whatever its object and view.
        if (!c.Made && !c.GamesBuilder) {
            // A builder that is not the game's is no level data: the class refuses it.
            EXPECT_THROW(BodyClipFactory::Create(c.Name, builder, object, clip, config),
                         Pelmora2D::InvalidCastException);
            // A refused create must leave the body untouched, with no clip attached as user data.
            EXPECT_EQ(body.UserData(), nullptr);
            continue;
        }
        if (!c.Made) {
            // An item whose physics object or view is of the wrong kind is refused as level data.
            EXPECT_THROW(BodyClipFactory::Create(c.Name, builder, object, clip, config),
                         Pelmora2D::InvalidDataException);
            EXPECT_EQ(body.UserData(), nullptr);
            continue;
        }
        std::shared_ptr<BodyClip> clipMade = BodyClipFactory::Create(c.Name, builder, object, clip, config);
        ASSERT_NE(clipMade, nullptr);
        EXPECT_EQ(std::type_index(typeid(*clipMade)), *c.Made);
        EXPECT_EQ(clipMade->Clip(), clip);
        // For the leaf given a real body, HasBody is false: the clip holds no body and the body's
        // user data stays null.
        EXPECT_EQ(static_cast<bool>(clipMade->Body()), c.HasBody);
        EXPECT_EQ(body.UserData(), c.HasBody ? clipMade.get() : nullptr);
        // Kept alive until the test ends, since leaves join the play screen's updated items.
        made.push_back(std::move(clipMade));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
