#pragma once

#include <memory>
#include <string>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Vector.h"

namespace Velvane::Gameplay::Testing {

// A sucker item of the clip class ("SuckerBodyClip" or the springy "SpringSuckerBodyClip"): a body
// of one circle of 0.5 m on its position, whose reach is set by width (pixels; 300 is 5 m). With
// presetBar the level starts with its bar built ("auto").
inline std::shared_ptr<Content::Hashtable> SuckerItem(Pelmora2D::Vector2 position,
                                                      const std::string& clipType = "SuckerBodyClip",
                                                      bool presetBar = false,
                                                      const std::string& id = "sucker",
                                                      const std::string& width = "300") {
    using Content::Hashtable;
    auto config = std::make_shared<Hashtable>(
        Hashtable{{"type", "body"}, {"id", id}, {"clipType", clipType}, {"Width", width}});
    if (presetBar) {
        config->Set("auto", "true");
    }
    auto item = std::make_shared<Hashtable>();
    item->Set("config", config);
    item->Set("position", position);
    auto shape = std::make_shared<Hashtable>();
    shape->Set("config", std::make_shared<Hashtable>(Hashtable{{"type", "circle"}}));
    shape->Set("position", Pelmora2D::Vector2(0, 0));
    shape->Set("radius", "0.5");
    item->Set("shapes", std::make_shared<Content::List>(Content::List{shape}));
    return item;
}

}  // namespace Velvane::Gameplay::Testing
