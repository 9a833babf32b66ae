/*
 * Checks Value as stored in and read from a Hashtable: each kind reports a type name and a text
 * form, and game objects are held by reference and compared by identity.
 */
#include <gtest/gtest.h>

#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/List.h"
#include "content/level/Value.h"

namespace Velvane::Content {
namespace {

// A game object of a later layer (a body, a joint) held by reference in a bag.
class FakeBody : public Pelmora2D::Object {
public:
    int Id = 7;
};

TEST(ValueTest, KindsNameThemselvesAndRenderAsText) {
    struct Case {
        Value Subject;
        std::string TypeName;
        std::string Text;
    };
    // A default Value, nullptr and an empty shared_ptr are all null. Booleans render capitalized
    // and points as <x, y>. Containers and objects render as their type name, which for FakeBody
    // comes from its own class.
    const Case cases[] = {
        {Value(), "null", ""},
        {Value(nullptr), "null", ""},
        {Value(std::shared_ptr<Hashtable>()), "null", ""},
        {Value("12.5"), "String", "12.5"},
        {Value(true), "Boolean", "True"},
        {Value(false), "Boolean", "False"},
        {Value(Pelmora2D::Vector2(1.5f, -0.1f)), "FlashPoint", "<1.5, -0.1>"},
        {Value(std::make_shared<List>()), "List", "List"},
        {Value(std::make_shared<Level>()), "Level", "Level"},
        {Value(std::make_shared<FakeBody>()), "FakeBody", "FakeBody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TypeName + " " + c.Text);
        EXPECT_EQ(c.Subject.TypeName(), c.TypeName);
        EXPECT_EQ(c.Subject.ToString(), c.Text);
    }
}

TEST(ValueTest, ObjectsAreHeldByReferenceAndFoundByTheirKind) {
    auto body = std::make_shared<FakeBody>();
    Hashtable bag;
    bag.Set("body", body);
    // Changed after Set and still seen through the bag below, because the bag holds this same
    // object.
    body->Id = 9;

    Value value = bag.Get("body");
    ASSERT_EQ(value.As<FakeBody>(), body);
    EXPECT_EQ(value.As<FakeBody>()->Id, 9);
    EXPECT_EQ(value.AsHashtable(), nullptr);
    EXPECT_EQ(value.Text(), nullptr);
    EXPECT_EQ(value, Value(body)) << "objects compare by identity";
    EXPECT_FALSE(value == Value(std::make_shared<FakeBody>()));
    EXPECT_EQ(bag.GetFloat("body"), 0.0f) << "a getter reads any value that is not text as 0";
}

}  // namespace
}  // namespace Velvane::Content
