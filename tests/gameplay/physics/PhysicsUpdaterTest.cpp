/*
 * Tests how the updater drives the clips attached to a world's bodies and forwards that world's
 * contacts to them. Clips are found through body user data. UpdatedClip writes its name into a
 * shared journal, so each test can check which clips an update pass reached and in what order.
 * InertClip, which is not IUpdatable, and a body with no user data show which bodies a pass leaves
 * out. The second test checks that contacts reach clips only while an updater for the world
 * exists.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/util/IUpdatable.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/PhysicsUpdater.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using namespace Testing;

// An updatable body clip that runs a step of the test's own when it is updated.
class UpdatedClip : public IContactHandler, public Pelmora2D::IUpdatable {
public:
    // The journal is held by reference, so it must outlive the clip; each test declares the
    // journal before its clips.
    UpdatedClip(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    void Update(float dt) override {
        // Each test calls Update with kFrame, so this checks that the updater passes the frame
        // length on unchanged.
        EXPECT_EQ(dt, kFrame);
        journal_.push_back(name_);
        // OnUpdate is optional; a test sets it to change the world from inside the update pass.
        if (OnUpdate) {
            OnUpdate();
        }
    }
    std::function<void()> OnUpdate;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// A clip without an update of its own.
class InertClip : public IContactHandler {};

TEST(PhysicsUpdaterTest, UpdatesTheClipsInWorldOrderOverASnapshot) {
    PhysicsWorld world;
    PhysicsUpdater updater(world);
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<UpdatedClip>> clips;
    std::vector<BodyHandle> bodies;
    // All four boxes share the origin, so only their creation order fixes the journal order a, b,
    // c, d.
    for (const char* name : {"a", "b", "c", "d"}) {
        clips.push_back(std::make_unique<UpdatedClip>(name, journal));
        bodies.push_back(AddBox(world, b2_dynamicBody, {0.0f, 0.0f}, {0.5f, 0.5f}));
        bodies.back().SetUserData(clips.back().get());
    }
    InertClip inert;
    // Neither body here reaches the journal: one clip is not updatable and the other body has no
    // user data.
    AddBox(world, b2_dynamicBody, {3.0f, 0.0f}, {0.5f, 0.5f}).SetUserData(&inert);
    AddBox(world, b2_dynamicBody, {6.0f, 0.0f}, {0.5f, 0.5f});

    UpdatedClip late("late", journal);
    // "b" destroys "c" (its clip stays alive until the frame ends) and makes a new body.
    clips[1]->OnUpdate = [&] {
        bodies[2].Destroy();
        BodyHandle made = AddBox(world, b2_dynamicBody, {9.0f, 0.0f}, {0.5f, 0.5f});
        made.SetUserData(&late);
    };
    // The pass runs over a snapshot. c was destroyed by b, so it is skipped, and the body that b
    // made is not updated until the next pass.
    updater.Update(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "d"}));

    journal.clear();
    // Clearing OnUpdate stops b from destroying c again and from making another body on every
    // frame.
    clips[1]->OnUpdate = nullptr;
    updater.Update(kFrame);
    // late comes last because its body was created last.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "d", "late"}));
}

TEST(PhysicsUpdaterTest, DeliversContactsToTheClipsOfItsWorld) {
    PhysicsWorld world;
    std::vector<std::string> journal;
    class Toucher : public IContactHandler {
    public:
        int Starts = 0;
        void OnCollisionStartPoint(const BodyHandle&, PhysicsContact&) override { ++Starts; }
    } toucher;
    AddBox(world, b2_staticBody, {0.0f, 0.0f}, {5.0f, 0.5f});
    // The box's bottom is at 0.76 - 0.25 = 0.51, 0.01 m above the ground's top at 0.5, so it lands
    // within a few steps.
    AddBox(world, b2_dynamicBody, {0.0f, 0.76f}, {0.25f, 0.25f}).SetUserData(&toucher);
    {
        // The updater lives only in this block, so contacts are delivered to the clip only while
        // it exists.
        PhysicsUpdater updater(world);
        // The world is stepped directly, without calling the updater's Update, so the contact
        // reaches the clip through the world's step alone.
        for (int step = 0; step < 60 && toucher.Starts == 0; ++step) {
            world.Step(kFrame);
        }
        EXPECT_EQ(toucher.Starts, 1);
    }
    // Gone with the updater.
    AddBox(world, b2_dynamicBody, {3.0f, 0.76f}, {0.25f, 0.25f}).SetUserData(&toucher);
    for (int step = 0; step < 60; ++step) {
        world.Step(kFrame);
    }
    // Still 1: the second box lands after the updater is gone, so its contact never reaches the
    // clip.
    EXPECT_EQ(toucher.Starts, 1);
}

}  // namespace
}  // namespace Velvane::Gameplay
