#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/PhysicsContact.h"

namespace Velvane::Gameplay::Testing {

// The level object of the item id, of the class T.
template <class T>
T& ClipOf(LevelBuilderBase& builder, const std::string& id) {
    auto* clip = dynamic_cast<T*>(builder.ClipById(id));
    if (clip == nullptr) {
        throw std::runtime_error("no object " + id + " of the class asked for");
    }
    return *clip;
}

// Hands the first touching contact of the body to deliver(contact), as if it had just begun; false
// when the body touches nothing.
template <class F>
bool DeliverFirstContact(const BodyHandle& body, F&& deliver) {
    bool delivered = false;
    body.ForEachContact([&](PhysicsContact& contact) {
        if (!delivered && contact.IsTouching()) {
            deliver(contact);
            delivered = true;
        }
    });
    return delivered;
}

// The states of a hero that level objects tell apart: only a playing hero (not restarting, not
// held off) is hurt, swallowed or collects.
struct HeroState {
    const char* What;
    std::function<void(HeroBodyClip&)> Prepare;
    bool Playing;
};

inline std::vector<HeroState> HeroStates() {
    return {
        {"a playing hero", [](HeroBodyClip&) {}, true},
        {"a hero held off", [](HeroBodyClip& hero) { hero.SetSnotEnabled(false); }, false},
        {"a restarting hero", [](HeroBodyClip& hero) { hero.Restart(); }, false},
    };
}

}  // namespace Velvane::Gameplay::Testing
