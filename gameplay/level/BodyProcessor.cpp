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
    shapeProcessors_.emplace("circle", std::make_unique<CircleProcessor>("circle", builder));
    shapeProcessors_.emplace("polygon", std::make_unique<PolygonProcessor>("polygon", builder));
}

void BodyProcessor::AddShapesItem(const BodyHandle& body, Content::Hashtable& item) {
    for (const Content::Value& value : *ItemValues::GetList(item, "shapes")) {
        auto shape = value.AsHashtable();
        if (!shape) {
            throw Pelmora2D::InvalidCastException("A shape of a body item is a " + value.TypeName() +
                                                  ", not a Hashtable.");
        }
        const std::string type = ItemValues::GetText(*shape, "config/type");
        auto processor = shapeProcessors_.find(type);
        if (processor == shapeProcessors_.end()) {
            throw Pelmora2D::KeyNotFoundException("The shape type `" + type + "` is not known.");
        }
        std::unique_ptr<b2Shape> geometry = processor->second->CreateShape(*shape);
        FixtureHandle fixture = AddShapeItemShape(body, item, geometry.get());
        if (shape->ContainsKey("fixtureConfig")) {
            fixture.SetUserData(FixtureUserData(ItemValues::GetBag(*shape, "fixtureConfig")));
        }
    }
}

}  // namespace Velvane::Gameplay
