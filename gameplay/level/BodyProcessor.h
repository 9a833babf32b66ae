#pragma once

#include <map>
#include <memory>
#include <string>

#include "gameplay/level/ShapeProcessor.h"

namespace Velvane::Gameplay {

// "body": a body with a fixture per bag of the item's "shapes". Each shape's "config/type"
// ("circle" or "polygon") picks the processor that makes its geometry from the shape bag (another
// type fails as a missing key of a bag does: "Hashtable key `type` not found - at `type`."); the
// fixture's density, friction, restitution, sensor flag and filter come from the body item's
// config. A shape bag's "fixtureConfig" becomes its fixture's user data.
class BodyProcessor : public ShapeProcessor {
public:
    BodyProcessor(std::string type, LevelBuilderBase& builder);

    void AddShapesItem(const BodyHandle& body, Content::Hashtable& item) override;

    // Shape type to the processor of its geometry.
    const std::map<std::string, std::unique_ptr<ShapeProcessor>, std::less<>>& ShapeProcessors() const noexcept {
        return shapeProcessors_;
    }

private:
    std::map<std::string, std::unique_ptr<ShapeProcessor>, std::less<>> shapeProcessors_;
};

}  // namespace Velvane::Gameplay
