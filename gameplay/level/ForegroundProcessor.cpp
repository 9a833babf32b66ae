/*
 * Fills a foreground item's config before the builder sees it: layer 12 when "z" is missing or
 * null, and "skipClip" when it has no "clipType".
 */
#include "gameplay/level/ForegroundProcessor.h"

#include "content/level/Hashtable.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

PhysicsObject ForegroundProcessor::ProcessItem(Content::Hashtable& item) {
    std::shared_ptr<Content::Hashtable> config = ItemValues::GetBag(item, "config");
    if (!ItemValues::Has(*config, "z")) {
        config->Set("z", "12");
    }
    if (!config->ContainsKey("clipType")) {
        config->Set("skipClip", "true");
    }
    // A marker is not none, so the builder still goes on to CreateItem and makes the item's view
    // clip.
    return PhysicsObject::MakeMarker();
}

}  // namespace Velvane::Gameplay
