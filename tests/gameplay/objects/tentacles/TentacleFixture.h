#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/SnotBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"

// Tentacles, trampolines and anchor points built from item bags beside a hero, and fingers that
// handle them through the play screen's touch routing.
namespace Velvane::Gameplay::Testing {

// A rope item of the type ("snot", "strongSnot", "trampoline"...) with the clip class from start to
// end (metres), with further config.
inline std::shared_ptr<Hashtable> RopeClipItem(const std::string& type, const std::string& clipType,
                                               Vector2 start, Vector2 end,
                                               std::initializer_list<Hashtable::Entry> extra = {}) {
    auto config = std::make_shared<Hashtable>(Hashtable{{"type", type}, {"clipType", clipType}});
    for (const auto& [key, value] : extra) {
        config->Set(key, value);
    }
    auto item = std::make_shared<Hashtable>();
    item->Set("config", config);
    item->Set("position", start);
    item->Set("start", start);
    item->Set("end", end);
    return item;
}

class TentacleFixture : public HeroFixture {
protected:
    using HeroFixture::HeroFixture;

    static std::shared_ptr<Hashtable> Rope(const std::string& type, const std::string& clipType, Vector2 start,
                                           Vector2 end, std::initializer_list<Hashtable::Entry> extra = {}) {
        return RopeClipItem(type, clipType, start, end, extra);
    }
    static std::shared_ptr<Hashtable> Tentacle(Vector2 start, Vector2 end,
                                               std::initializer_list<Hashtable::Entry> extra = {}) {
        return Rope("snot", "SnotBodyClip", start, end, extra);
    }

    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

    // A finger grabs the tip, carries it to the point in a few moves and, when up is set, lifts.
    void Drag(int finger, SnotBodyClip& tentacle, Vector2 to, bool up = true, int moves = 6) {
        const Vector2 from = tentacle.Body().Position();
        harness.TouchDown(finger, from);
        harness.Step();
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            harness.TouchMove(finger, from + (to - from) * t);
            harness.Step();
        }
        if (up) {
            harness.TouchUp(finger);
            harness.Step();
        }
    }

    // A tap: down and up at the point.
    void Tap(int finger, Vector2 at) {
        harness.TouchDown(finger, at);
        harness.Step();
        harness.TouchUp(finger);
        harness.Step();
    }
};

}  // namespace Velvane::Gameplay::Testing
