#pragma once

#include <memory>
#include <string>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Vector.h"

namespace Velvane::Gameplay::Testing {

// Where a drag block's circle, its visible middle, stands from the block's origin (metres).
inline constexpr Pelmora2D::Vector2 DragBlockCircleOffset{0, 1};

// A draggable block of the clip class (the track block "DragableBodyClip" or the round one
// "RoundDragBodyClip"): a flat box of 2 x 0.6 m at its origin and a circle of 0.4 m at circleAt,
// turned by rotation (degrees), its track or frame scaled by scaleX.
inline std::shared_ptr<Content::Hashtable> DragBlockItem(
    const std::string& clipType, const std::string& id, Pelmora2D::Vector2 position, float scaleX,
    float rotation = 0, Pelmora2D::Vector2 circleAt = DragBlockCircleOffset) {
    using Content::Hashtable;
    using Content::List;
    using Pelmora2D::Vector2;
    auto item = std::make_shared<Hashtable>();
    item->Set("config", std::make_shared<Hashtable>(Hashtable{{"type", "body"},
                                                              {"id", id},
                                                              {"clipType", clipType},
                                                              {"viewType", "McDragSquareView"},
                                                              {"scale", Vector2(1, 1)},
                                                              {"scaleX", std::to_string(scaleX)},
                                                              {"rotation", std::to_string(rotation)}}));
    item->Set("position", position);
    auto box = std::make_shared<Hashtable>();
    box->Set("config", std::make_shared<Hashtable>(Hashtable{{"type", "polygon"}}));
    box->Set("position", Vector2(0, 0));
    box->Set("vertices", std::make_shared<List>(List{Vector2(-1, -0.3f), Vector2(1, -0.3f), Vector2(1, 0.3f),
                                                     Vector2(-1, 0.3f)}));
    auto circle = std::make_shared<Hashtable>();
    circle->Set("config", std::make_shared<Hashtable>(Hashtable{{"type", "circle"}}));
    circle->Set("position", circleAt);
    circle->Set("radius", "0.4");
    item->Set("shapes", std::make_shared<List>(List{box, circle}));
    return item;
}

}  // namespace Velvane::Gameplay::Testing
