#pragma once

#include <memory>
#include <string>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Vector.h"

namespace Velvane::Gameplay::Testing {

// The radius of the balloon's body circle in BalloonItem, metres.
inline constexpr float BalloonRadius = 0.5f;

// A balloon item: a dynamic "body" of one circle centred on the position.
inline std::shared_ptr<Content::Hashtable> BalloonItem(Pelmora2D::Vector2 position,
                                                       const std::string& id = "balloon") {
    using Content::Hashtable;
    auto config = std::make_shared<Hashtable>(Hashtable{{"type", "body"},
                                                        {"id", id},
                                                        {"clipType", "BaloonBodyClip"},
                                                        {"dynamic", "true"},
                                                        {"scale", Pelmora2D::Vector2(1, 1)}});
    auto shape = std::make_shared<Hashtable>();
    shape->Set("config", std::make_shared<Hashtable>(Hashtable{{"type", "circle"}}));
    shape->Set("position", Pelmora2D::Vector2(0, 0));
    shape->Set("radius", std::to_string(BalloonRadius));
    auto item = std::make_shared<Hashtable>();
    item->Set("config", config);
    item->Set("position", position);
    item->Set("shapes", std::make_shared<Content::List>(Content::List{shape}));
    return item;
}

}  // namespace Velvane::Gameplay::Testing
