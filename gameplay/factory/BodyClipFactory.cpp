#include "gameplay/factory/BodyClipFactory.h"

#include <algorithm>

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/BodyClip.h"

namespace Velvane::Gameplay {

std::shared_ptr<BodyClip> BodyClipFactory::Create(const std::optional<std::string>& className,
                                                  LevelBuilderBase& builder, const PhysicsObject& object,
                                                  NodePtr clip, std::shared_ptr<Content::Hashtable> config) {
    if (!className) {
        return BodyClip::Create<BodyClip>(builder, BodyOf(object), std::move(clip), std::move(config));
    }
    const Entry* entry = Find(*className);
    if (entry == nullptr) {
        return nullptr;
    }
    return entry->Make(builder, object, std::move(clip), std::move(config));
}

const BodyClipFactory::Entry* BodyClipFactory::Find(std::string_view className) {
    const auto& table = Table();
    auto found = std::find_if(table.begin(), table.end(),
                              [className](const Entry& entry) { return entry.Name == className; });
    return found != table.end() ? &*found : nullptr;
}

BodyHandle BodyClipFactory::BodyOf(const PhysicsObject& object) {
    if (object.IsBody()) {
        return object.Body();
    }
    if (object.IsNone() || object.IsMarker()) {
        return {};
    }
    throw Pelmora2D::InvalidCastException("Unable to cast the item's physics object to type 'Body'.");
}

}  // namespace Velvane::Gameplay
