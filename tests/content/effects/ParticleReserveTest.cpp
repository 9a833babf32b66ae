#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Visual::Node;

class ParticleReserveTest : public Testing::EffectsFixture {
protected:
    // Shows count particles as the dust does (taken, placed, faded in) and brings each through the
    // transform pass, then hides them all and lets the system pool them; gives the allocations.
    static std::uint64_t Burst(ParticleSystem& system, int count) {
        const std::uint64_t start = Bench::AllocationCount();
        for (int i = 0; i < count; ++i) {
            const std::shared_ptr<Particle> particle = system.AddOrGetInvisible();
            particle->SetVisible(true);
            particle->SetPosition({static_cast<float>(i), 10});
            particle->SetOpacityFloat(0.5f);
            particle->RefreshParentTransformations();
        }
        system.HideAllParticles();
        system.Update(FrameTime);
        return Bench::AllocationCount() - start;
    }
};

// Once reserved, a system (holding pooled particles already, which count) shows and pools bursts
// as large as its reserve without allocating; a larger burst makes the particles beyond it.
TEST_F(ParticleReserveTest, BurstsWithinTheReserveAllocateNothing) {
    auto root = MakeRoot(100, 100);
    auto system =
        Node::Create<ParticleSystem>(Pelmora2D::Pelmora2DGame::LoadSpriteData("common/McSnowParticle"));
    root->AddChild(system);
    // Three particles shown, drawn and pooled before the reserve.
    EXPECT_GT(Burst(*system, 3), 0u);
    system->ReserveParticles(12);

    EXPECT_EQ(Burst(*system, 12), 0u);
    EXPECT_EQ(Burst(*system, 5), 0u);
    EXPECT_EQ(Burst(*system, 12), 0u);
    EXPECT_EQ(system->InvisibleParticles().size(), 12u);
    EXPECT_GT(Burst(*system, 13), 0u);
    EXPECT_EQ(system->InvisibleParticles().size(), 13u);
}

}  // namespace
}  // namespace Velvane::Content::Effects
