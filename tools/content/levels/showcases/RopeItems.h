#pragma once

#include <string>
#include <utility>

#include "tools/content/levels/LevelDescription.h"

// Rope items for the showcases: the rope's type (its processor), its clip class and its ends.
namespace Velvane::SampleContent {

inline ItemDescription RopeItem(std::string type, std::string clipType, Pelmora2D::Vector2 start,
                                Pelmora2D::Vector2 end, Settings config = {}) {
    ItemDescription item;
    item.Type = std::move(type);
    item.ClipType = std::move(clipType);
    item.Position = start;
    item.Config = std::move(config);
    item.Points2D = {{"start", start}, {"end", end}};
    return item;
}

}  // namespace Velvane::SampleContent
