#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "gameplay/physics/IWorldContactListener.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/support/RecordingLogger.h"

// Small scenes and recorders shared by the physics glue's tests.
namespace Velvane::Gameplay::Testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// A body with one box fixture (half extents in metres) of the given density.
inline BodyHandle AddBox(PhysicsWorld& world, b2BodyType type, Pelmora2D::Vector2 position,
                         Pelmora2D::Vector2 halfSize, float density = 1.0f, bool sensor = false) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(position.X, position.Y);
    BodyHandle body = world.CreateBody(def);
    b2PolygonShape shape;
    shape.SetAsBox(halfSize.X, halfSize.Y);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    fixture.isSensor = sensor;
    body.CreateFixture(fixture);
    return body;
}

inline FixtureHandle AddCircle(const BodyHandle& body, float radius, Pelmora2D::Vector2 centre = {},
                               float density = 1.0f) {
    b2CircleShape shape;
    shape.m_radius = radius;
    shape.m_p.Set(centre.X, centre.Y);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    return body.CreateFixture(fixture);
}

// Whether the contact is between the two bodies, either way round.
inline bool Joins(const PhysicsContact& contact, const BodyHandle& a, const BodyHandle& b) {
    BodyHandle bodyA = contact.BodyA();
    BodyHandle bodyB = contact.BodyB();
    return (bodyA == a && bodyB == b) || (bodyA == b && bodyB == a);
}

// A contact subscriber made of functions; missing ones do nothing.
class ContactSpy : public IWorldContactListener {
public:
    std::function<bool(PhysicsContact&)> Begin;
    std::function<void(PhysicsContact&)> End;
    std::function<void(PhysicsContact&)> Pre;
    std::function<void(PhysicsContact&, const b2ContactImpulse&)> Post;

    bool BeginContact(PhysicsContact& contact) override { return Begin ? Begin(contact) : true; }
    void EndContact(PhysicsContact& contact) override {
        if (End) {
            End(contact);
        }
    }
    void PreSolve(PhysicsContact& contact, const b2Manifold& /*oldManifold*/) override {
        if (Pre) {
            Pre(contact);
        }
    }
    void PostSolve(PhysicsContact& contact, const b2ContactImpulse& impulse) override {
        if (Post) {
            Post(contact, impulse);
        }
    }
};

// Steps the world (60 steps at most) until a contact begins that passes the filter (any contact
// without one), calls ask(contact) from inside that callback, and returns once that step is over:
// the number of the step, or -1 when no such contact began.
inline int AskInFirstBeginContact(PhysicsWorld& world, const std::function<void(PhysicsContact&)>& ask,
                                  const std::function<bool(PhysicsContact&)>& filter = nullptr) {
    bool asked = false;
    ContactSpy spy;
    spy.Begin = [&](PhysicsContact& contact) {
        if (!asked && (!filter || filter(contact))) {
            asked = true;
            ask(contact);
        }
        return true;
    };
    world.AddContactListener(spy);
    int step = 0;
    for (; step < 60 && !asked; ++step) {
        world.Step(kFrame);
    }
    world.RemoveContactListener(spy);
    return asked ? step - 1 : -1;
}

// Installs a recording log factory for the test's lifetime.
class RecordedLog {
public:
    RecordedLog() { Pelmora2D::Diagnostics::Log::SetFactory(factory_); }
    ~RecordedLog() { Pelmora2D::Diagnostics::Log::SetFactory(nullptr); }
    RecordedLog(const RecordedLog&) = delete;
    RecordedLog& operator=(const RecordedLog&) = delete;

    // The names of the queued world changes that ran, in order.
    std::vector<std::string> QueuedChanges() const {
        std::vector<std::string> names;
        constexpr std::string_view prefix = "Queued world change runs: ";
        for (const auto& entry : factory_->Entries()) {
            if (entry.EventName == "QueuedWorldChangeRuns") {
                names.push_back(entry.Message.substr(prefix.size()));
            }
        }
        return names;
    }

    // The messages of the skipped changes, in order.
    std::vector<std::string> Skipped() const {
        std::vector<std::string> messages;
        for (const auto& entry : factory_->Entries()) {
            if (entry.EventName == "WorldChangeSkipped") {
                EXPECT_EQ(entry.Level, Pelmora2D::Diagnostics::LogLevel::Debug);
                EXPECT_EQ(entry.Category, "Velvane.Physics");
                messages.push_back(entry.Message);
            }
        }
        return messages;
    }

private:
    std::shared_ptr<Velvane::Testing::RecordingLoggerFactory> factory_ =
        std::make_shared<Velvane::Testing::RecordingLoggerFactory>();
};

}  // namespace Velvane::Gameplay::Testing
