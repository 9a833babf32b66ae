#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Vector.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"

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

// The states of a balloon that hazards tell apart: only a balloon in play can be burst or eaten;
// one fading out for its restart is on its way back to its start, and a burst one is gone.
struct BalloonState {
    const char* What;
    std::function<void(BaloonBodyClip&)> Prepare;
    bool InPlay;
};

inline std::vector<BalloonState> BalloonStates() {
    return {
        {"a balloon in play", [](BaloonBodyClip&) {}, true},
        {"a balloon already burst", [](BaloonBodyClip& balloon) { balloon.Explode(); }, false},
        {"a balloon fading out for its restart", [](BaloonBodyClip& balloon) { balloon.Restart(); }, false},
    };
}

}  // namespace Velvane::Gameplay::Testing
