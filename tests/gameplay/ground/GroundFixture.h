#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay::Testing {

// A play screen with deformable grounds made from outlines in the test.
class GroundFixture : public GameplayFixture {
protected:
    static std::shared_ptr<Hashtable> GroundItem(const std::vector<Vector2>& outline, const std::string& id = "ground") {
        auto points = std::make_shared<List>();
        for (Vector2 point : outline) {
            points->Add(point);
        }
        auto item = Item(std::make_shared<Hashtable>(Hashtable{{"type", "plasticine"},
                                                                {"clipType", "PlasticineBodyClip"},
                                                                {"id", id}}),
                         {0, 0});
        item->Set("points", points);
        return item;
    }

    // A flat ground filling the bottom of the 32 m test level up to y = 4, with an outline point
    // every 2 m along its top, so that its top is cut into straight chords of 0.5 m.
    static std::vector<Vector2> FlatOutline() {
        std::vector<Vector2> outline;
        for (int k = 0; k <= 17; ++k) {
            outline.push_back({-1.0f + 2.0f * static_cast<float>(k), kTop});
        }
        outline.push_back({33, -1});
        outline.push_back({-1, -1});
        return outline;
    }

    // A small triangle of ground, nine parts.
    static std::vector<Vector2> SmallTriangle(Vector2 at) {
        return {at + Vector2(-1, 1.7f), at + Vector2(1, 1.7f), at};
    }

    PlasticineBodyClip& Ground(std::size_t index = 0) { return *harness.Game().Grounds().at(index); }

    // The upright part of the ground's top whose surface is nearest x (metres).
    PlasticinePartBodyClip& TopPartAt(float x, std::size_t ground = 0) {
        PlasticinePartBodyClip* best = nullptr;
        float distance = std::numeric_limits<float>::max();
        for (const auto& item : Ground(ground).Items()) {
            PlasticinePartBodyClip& part = item->Part();
            if (std::fabs(part.RestAngle()) > 1e-3f) {
                continue;
            }
            const float d = std::fabs(part.RestPosition().X - x);
            if (d < distance) {
                distance = d;
                best = &part;
            }
        }
        return *best;
    }

    // A touch of the test's own at a level point (metres), outside the engine's touch routing.
    Pelmora2D::Input::Touch TouchAt(Vector2 metres) {
        Pelmora2D::Input::Touch touch;
        touch.Position = harness.LevelToCanvas(metres);
        return touch;
    }

    static constexpr float kTop = 4;
};

}  // namespace Velvane::Gameplay::Testing
