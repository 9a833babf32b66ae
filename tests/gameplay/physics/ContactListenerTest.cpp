/*
 * Records, in a shared journal, which ContactListener callbacks reach each body's IContactHandler
 * and which body it names as the other. Pair builds world, journal, spies, bodies and listener in
 * member order, then points each body's user data at its spy. Tests check that the two handlers of
 * a contact are called in turn and that bodies without a handler are skipped. They also check how
 * a contact ends when a body is destroyed, and that a world change made inside an end callback is
 * deferred until the callback's caller returns.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/physics/ContactListener.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using namespace Testing;

// A body clip that writes what reaches it into a shared journal.
class ClipSpy : public IContactHandler {
public:
    ClipSpy(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    void OnCollisionPoint(const BodyHandle& other, PhysicsContact& contact) override {
        // A point callback is only expected while the contact touches.
        EXPECT_TRUE(contact.IsTouching());
        Write("point", other);
    }
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact&) override { Write("start", other); }
    void OnCollisionEndPoint(const BodyHandle& other, PhysicsContact& contact) override {
        // Keeps IsTouching at each end call so a test can tell an end by destruction from one by
        // separation.
        EndTouching.push_back(contact.IsTouching());
        Write("end", other);
    }
    void PostSolvePointImpulse(const BodyHandle& other, PhysicsContact&,
                               const b2ContactImpulse& impulse) override {
        // Every impulse forwarded must carry at least one point.
        EXPECT_GE(impulse.count, 1);
        Write("impulse", other);
    }

    std::vector<bool> EndTouching;

private:
    void Write(const char* what, const BodyHandle& other) {
        // The other body's user data is cast back to a spy to name it; null or another handler
        // type is written as none.
        auto* clip = dynamic_cast<ClipSpy*>(other.UserData());
        journal_.push_back(name_ + " " + what + " " + (clip != nullptr ? clip->name_ : "none"));
    }

    std::string name_;
    // A reference: the spy writes into a vector it does not own, which must outlive it.
    std::vector<std::string>& journal_;
};

struct Pair {
    PhysicsWorld world;
    std::vector<std::string> journal;
    ClipSpy groundClip{"ground", journal};
    ClipSpy boxClip{"box", journal};
    // Made before the box, so the ground is fixture A of their contact.
    BodyHandle ground = AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    // The box's bottom is at 0.76 - 0.25 = 0.51, just 0.01 above the ground's top at 0.5, so it
    // lands within a few steps.
    BodyHandle box = AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f});
    ContactListener listener{world};

    Pair() {
        ground.SetUserData(&groundClip);
        box.SetUserData(&boxClip);
    }

    // Steps until the journal holds something.
    void StepUntilJournal() {
        // 60 steps is a cap, so a test whose bodies never meet still ends.
        for (int step = 0; step < 60 && journal.empty(); ++step) {
            world.Step(kFrame);
        }
    }
};

TEST(ContactListenerTest, EachContactReachesClipAThenClipBWithTheOtherBody) {
    Pair p;
    p.StepUntilJournal();
    const std::vector<std::string> expected = {
        "ground start box", "box start ground",   "ground point box",
        "box point ground", "ground impulse box", "box impulse ground",
    };
    ASSERT_GE(p.journal.size(), expected.size());
    // Only the first six entries are compared, because the step that fills the journal may add
    // more.
    EXPECT_EQ(std::vector<std::string>(p.journal.begin(), p.journal.begin() + 6), expected);
}

TEST(ContactListenerTest, BodiesWithoutAClipArePassedOver) {
    Pair p;
    p.ground.SetUserData(nullptr);
    p.StepUntilJournal();
    // With the ground's handler cleared, only the box's three calls remain, each naming the ground
    // none.
    ASSERT_GE(p.journal.size(), 3u);
    EXPECT_EQ(p.journal[0], "box start none");
    EXPECT_EQ(p.journal[1], "box point none");
    EXPECT_EQ(p.journal[2], "box impulse none");
}

TEST(ContactListenerTest, AContactAWorldChangeDestroysEndsWhileStillTouching) {
    Pair p;
    p.StepUntilJournal();
    p.journal.clear();
    // No step follows: the end callbacks run inside Destroy itself.
    p.box.Destroy();
    EXPECT_EQ(p.journal, (std::vector<std::string>{"ground end box", "box end ground"}));
    // The end is reported while the shapes still overlap.
    EXPECT_EQ(p.groundClip.EndTouching, std::vector<bool>{true});
}

TEST(ContactListenerTest, AClipThatChangesTheWorldWhenItsContactEndsSeesItAfterwards) {
    // A sensor contact and a solid one end in one destruction; the first clip's change waits.
    Pair p;
    // A static sensor centred on the box, so destroying the box also ends a sensor contact.
    BodyHandle sensor = AddBox(p.world, b2_staticBody, {0.0f, 0.76f}, {0.4f, 0.4f}, 1.0f, true);
    ClipSpy sensorClip("sensor", p.journal);
    sensor.SetUserData(&sensorClip);
    p.StepUntilJournal();
    // Extra steps give the sensor contact time to begin alongside the solid one.
    for (int step = 0; step < 5; ++step) {
        p.world.Step(kFrame);
    }
    class Changer : public IContactHandler {
    public:
        BodyHandle Target;
        void OnCollisionEndPoint(const BodyHandle&, PhysicsContact&) override {
            Target.SetType(b2_dynamicBody);
            EXPECT_EQ(Target.Type(), b2_dynamicBody);
            // Inside the callback the handle already reports the new type while the Box2D body
            // keeps the old one.
            EXPECT_EQ(Target.Box2D()->GetType(), b2_staticBody);
        }
    } changer;
    changer.Target = sensor;
    p.ground.SetUserData(&changer);
    p.box.Destroy();
    // Once Destroy returns, the deferred type change has reached the Box2D body.
    EXPECT_EQ(sensor.Box2D()->GetType(), b2_dynamicBody);
}

}  // namespace
}  // namespace Velvane::Gameplay
