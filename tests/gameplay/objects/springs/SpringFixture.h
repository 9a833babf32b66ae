#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/objects/springs/SpringBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay::Testing {

// Levels with springs and a hero. A spring item is a static body whose opening (a "sticky" sensor
// box) lies above a V of two "base" slopes; a hero of radius 0.7 m resting in the V has its centre
// 1.39 m above the spring's position, close to the throat point (40 pixels, 1.33 m, at scale 1).
class SpringFixture : public HeroFixture {
protected:
    using HeroFixture::HeroFixture;

    static constexpr float RestHeight = 1.39f;

    static std::shared_ptr<Hashtable> Shape(std::vector<Vector2> vertices, const char* key = nullptr) {
        auto shape = std::make_shared<Hashtable>();
        shape->Set("config", Config({{"type", "polygon"}}));
        shape->Set("position", Vector2(0, 0));
        auto list = std::make_shared<List>();
        for (Vector2 v : vertices) {
            list->Add(v);
        }
        shape->Set("vertices", list);
        if (key != nullptr) {
            shape->Set("fixtureConfig", Config({{key, "true"}}));
        }
        return shape;
    }

    // The spring's fixtures: the opening and the two slopes of the throat's bottom.
    static std::shared_ptr<List> SpringShapes() {
        return std::make_shared<List>(List{
            Shape({{-1.5f, 1.6f}, {1.5f, 1.6f}, {1.5f, 3.2f}, {-1.5f, 3.2f}}, "sticky"),
            Shape({{0, 0}, {0, 0.4f}, {-1.2f, 1.6f}, {-1.2f, 1.2f}}, "base"),
            Shape({{0, 0}, {1.2f, 1.2f}, {1.2f, 1.6f}, {0, 0.4f}}, "base"),
        });
    }

    static std::shared_ptr<Hashtable> Spring(Vector2 position, const std::string& clipType = "SpringBodyClip",
                                             const std::string& id = "spring") {
        auto config =
            Config({{"type", "body"}, {"id", id}, {"clipType", clipType}, {"viewType", "McSpringView_5"}});
        config->Set("scale", Vector2(1, 1));
        auto item = Item(config, position);
        item->Set("shapes", SpringShapes());
        return item;
    }

    // An aimed spring: the spring's fixtures and a "touch" sensor octagon of radius 4 m round its
    // origin for the ring.
    static std::shared_ptr<Hashtable> RotatableSpring(Vector2 position, const std::string& id = "rotatable") {
        auto config = Config({{"type", "body"},
                              {"id", id},
                              {"clipType", "RotatableSpringBodyClip"},
                              {"viewType", "McRotatableSpring"},
                              {"Width", "128"}});
        config->Set("scale", Vector2(1, 1));
        auto item = Item(config, position);
        auto shapes = SpringShapes();
        std::vector<Vector2> ring;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.7853982f;
            ring.emplace_back(4 * std::cos(a), 4 * std::sin(a));
        }
        auto touch = Shape(ring);
        touch->Set("fixtureConfig", Config({{"id", "touch"}}));
        shapes->Add(touch);
        item->Set("shapes", shapes);
        return item;
    }

    template <class T = SpringBodyClip>
    T& ClipOf(const std::string& id) {
        auto* clip = dynamic_cast<T*>(Builder().ClipById(id));
        EXPECT_NE(clip, nullptr) << id;
        return *clip;
    }

    // A tap of one frame at the point (metres).
    void Tap(Vector2 point, int id = 1) {
        harness.TouchDown(id, point);
        harness.Step();
        harness.TouchUp(id);
        harness.Step();
    }

    // Loads a spring at x on the floor with the hero falling into it, and steps until it is locked.
    SpringBodyClip& LoadLoadedSpring(float x = 10) {
        LoadHero({x, 6}, {Spring({x, FloorTop})});
        auto& spring = ClipOf("spring");
        EXPECT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400));
        return spring;
    }
};

}  // namespace Velvane::Gameplay::Testing
