/*
 * Runs the game's item processors over a level's items so that their checks on the data fire. It
 * creates a GameBase screen and a LevelBuilderBase on it. For each item of each layer, it reads
 * the item's "config/type" and hands the item to every processor reporting that type.
 */
#include "tools/level_check/LevelShapes.h"

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/visual/Node.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/screen/GameBase.h"

namespace Velvane::LevelCheck {

void BuildShapes(const Content::Level& level) {
    auto screen = Pelmora2D::Visual::Node::Create<Gameplay::GameBase>();
    auto builder = Gameplay::LevelBuilderBase::Create<Gameplay::LevelBuilderBase>(*screen);
    for (const Content::Value& layer : *level.Items) {
        for (const Content::Value& child : *Gameplay::ItemValues::GetList(*layer.AsHashtable(), "children")) {
            const std::shared_ptr<Content::Hashtable> item = child.AsHashtable();
            const std::string type = Gameplay::ItemValues::GetText(*item, "config/type");
            // Every processor with a matching type gets the item, not just the first; an item
            // whose type no processor reports is passed over without error.
            for (const auto& processor : builder->Processors()) {
                if (processor->Type() == type) {
                    processor->ProcessItem(*item);
                }
            }
        }
    }
}

}  // namespace Velvane::LevelCheck
