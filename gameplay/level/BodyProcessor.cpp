/*
 * Builds a body's fixtures from its item's "shapes" list. Each bag's "config/type" looks up a
 * shape processor. That processor makes the geometry, and the inherited AddShapeItemShape turns it
 * into a fixture on the body. Errors name the shape's index and the item.
 */
#include "gameplay/level/BodyProcessor.h"

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/CircleProcessor.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/PolygonProcessor.h"

namespace Velvane::Gameplay {

BodyProcessor::BodyProcessor(std::string type, LevelBuilderBase& builder)
    : ShapeProcessor(std::move(type), builder) {
    // Only these two types are registered; any other type fails at lookup.
    shapeProcessors_.emplace("circle", std::make_unique<CircleProcessor>("circle", builder));
    shapeProcessors_.emplace("polygon", std::make_unique<PolygonProcessor>("polygon", builder));
}

void BodyProcessor::AddShapesItem(const BodyHandle& body, Content::Hashtable& item) {
    const std::shared_ptr<Content::List> shapes = ItemValues::GetList(item, "shapes");
    // Shapes are added in list order, one fixture each.
    for (std::size_t index = 0; index < shapes->Count(); ++index) {
        const Content::Value& value = (*shapes)[index];
        auto shape = value.AsHashtable();
        // A non-bag entry fails and names its index, the item and the entry's actual type name.
        if (!shape) {
            throw Pelmora2D::InvalidCastException("Shape " + std::to_string(index) + " of the " +
                                                  ItemValues::ItemName(item) + " is a " + value.TypeName() +
                                                  ", not a Hashtable.");
        }
        const std::string type = ItemValues::GetText(*shape, "config/type");
        auto processor = shapeProcessors_.find(type);
        if (processor == shapeProcessors_.end()) {
            // An unknown type reuses the missing-key error, with the type text as both key and
            // path.
            Content::Hashtable::ThrowNotFound(type, type);
        }
        // The owner label goes to the shape processor so its errors say which shape of which item
        // failed.
        std::unique_ptr<b2Shape> geometry = processor->second->CreateShape(
            *shape, "Shape " + std::to_string(index) + " of the " + ItemValues::ItemName(item));
        // geometry is freed at the end of each pass, so AddShapeItemShape must not keep this
        // pointer.
        FixtureHandle fixture = AddShapeItemShape(body, item, geometry.get());
        // Only shapes that carry fixtureConfig get user data; other fixtures are left as made.
        if (shape->ContainsKey("fixtureConfig")) {
            fixture.SetUserData(FixtureUserData(ItemValues::GetBag(*shape, "fixtureConfig")));
        }
    }
}

}  // namespace Velvane::Gameplay
