#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <memory>
#include <string>
#include <vector>

#include "content/level/Hashtable.h"
#include "engine/util/Vector.h"
#include "gameplay/factory/BodyClipFactory.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/level/PhysicsObject.h"
#include "gameplay/objects/LianaData.h"

// Vines are not read from level files: the menu planet makes them on their data. These make one
// the same way on the loaded level of the harness.
namespace Velvane::Gameplay::Testing {

// A vine's body at `at` (metres): one circle of 0.1 m at density 1 (about 0.031 kg).
inline BodyHandle VineBody(LevelBuilderBase& builder, Pelmora2D::Vector2 at, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.X, at.Y);
    BodyHandle body = builder.World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    body.CreateFixture(fixture);
    return body;
}

struct Vine {
    std::shared_ptr<LianaData> data;
    std::shared_ptr<BodyClip> clip;
};

// A vine through the points, made in their order: its two ends pinned (static bodies), the bodies
// between them free (dynamic); its clip made by the factory's vine class with the config.
inline Vine MakeVine(LevelBuilderBase& builder, const std::vector<Pelmora2D::Vector2>& points,
                     std::shared_ptr<Content::Hashtable> config) {
    std::vector<BodyHandle> bodies;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool end = i == 0 || i + 1 == points.size();
        bodies.push_back(VineBody(builder, points[i], end ? b2_staticBody : b2_dynamicBody));
    }
    auto data = std::make_shared<LianaData>(std::move(bodies));
    std::shared_ptr<BodyClip> clip = BodyClipFactory::Create(
        std::string("LianaBodyClip"), builder, PhysicsObject(std::shared_ptr<Pelmora2D::Object>(data)),
        nullptr, std::move(config));
    return {data, clip};
}

}  // namespace Velvane::Gameplay::Testing
