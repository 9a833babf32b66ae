#pragma once

#include <string>
#include <utility>

#include "tools/content/levels/LevelDescription.h"

namespace Velvane::SampleContent {

// A "body" item of the class and art with one circle of the radius (metres) centred on it, the form
// sample levels give their round bodies.
inline ItemDescription RoundItem(std::string clipType, std::string viewType, Pelmora2D::Vector2 position,
                                 float radius) {
    ItemDescription item;
    item.Type = "body";
    item.ClipType = std::move(clipType);
    item.ViewType = std::move(viewType);
    item.Position = position;
    item.Shapes = {{"circle", radius, {}, {}}};
    return item;
}

}  // namespace Velvane::SampleContent
