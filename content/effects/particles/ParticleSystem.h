#pragma once

#include <memory>
#include <vector>

#include "content/effects/particles/Particle.h"
#include "engine/visual/MultiframeSprite.h"

namespace Velvane::Content::Effects {

// Pooled particle emitter. Each particle is a child sprite drawn with one frame of the emitter's art,
// placed in the emitter's local space; the emitter node renders nothing itself. Per update, live
// particles advance via UpdateParticleTime and any that turned invisible are recycled, so showing
// one again costs no allocation.
//
// Invariant: a particle is either live (a child, kept in draw order), pooled (detached), or neither
// after removal. Construct with Node::Create: the initial particles are spawned after construction
// finishes, so subclass overrides already apply.
class ParticleSystem : public Pelmora2D::Visual::MultiframeSprite {
public:
    // The frames of a clip; count particles of random frames at the origin.
    explicit ParticleSystem(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data, int count = 0);
    // One frame; count particles at the origin.
    explicit ParticleSystem(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, int count = 0);

    // A new particle showing frame, visible, a child at layer 0, anchored so that a trimmed frame
    // keeps its place in the clip's source size. A frame outside the frames is an
    // ArgumentOutOfRangeException naming "frame", and nothing is added.
    std::shared_ptr<Particle> AddParticleWithFrame(int frame);
    // AddParticleWithFrame of a frame drawn from the shared random generator.
    std::shared_ptr<Particle> AddParticle();
    // count times: a random frame, then the particle placed at the origin.
    void AddParticles(int count);
    // The particle pooled last shown again, or a new one when the pool is empty.
    std::shared_ptr<Particle> AddOrGetInvisible();
    // Shows a pooled particle again (a child at layer 0, OnShowParticle); nothing for a visible one.
    // A particle hidden since the last update is still in the visible list and is only shown.
    void SetParticleVisible(Particle& particle);
    // Shows the whole pool, last pooled first.
    void ShowAllParticles();
    // Hides every visible particle; they reach the pool at the next update that is not paused.
    void HideAllParticles();
    // Forgets the particle (and removes it as a child when it was visible).
    void RemoveParticle(Particle& particle);
    // Makes room for count particles in all (visible, pooled or made ahead), so that a burst up to
    // that many allocates nothing: the lists and the children get their capacity, and the missing
    // particles are made now and kept aside, unseen, until CreateParticle of this class hands them
    // out in place of new ones. A particle made ahead is what CreateParticle would make then (no
    // random draw is made for it before), so the effect looks the same. For systems of this class's
    // particles: a variant that makes its own in CreateParticle never takes them.
    void ReserveParticles(int count);

    // While paused, Update does nothing: the particles stay where they are and are still drawn.
    bool Paused() const noexcept { return paused_; }
    void SetPaused(bool value) noexcept { paused_ = value; }

    const std::vector<std::shared_ptr<Particle>>& VisibleParticles() const noexcept { return visible_; }
    const std::vector<std::shared_ptr<Particle>>& InvisibleParticles() const noexcept { return pool_; }

    void Update(float dt) override;
    void BeginDraw(const Pelmora2D::Visual::VisualState& state) override;
    void DrawSprite(const Pelmora2D::Visual::VisualState& state, Pelmora2D::Graphics::Color color) override;

protected:
    void Initialize() override;

    // A particle shown again from the pool.
    virtual void OnShowParticle(Particle& particle);
    // A new particle over the system's art with the system's blend mode.
    virtual std::shared_ptr<Particle> CreateParticle();
    // One particle's share of an update; it must not add or remove particles of this system.
    virtual void UpdateParticleTime(Particle& particle, float dt);

    // A new particle of this system's art and owner, for CreateParticle overrides.
    template <class T>
    std::shared_ptr<T> MakeParticle();

private:
    int initialCount_;
    bool paused_ = false;
    std::vector<std::shared_ptr<Particle>> pool_;
    std::vector<std::shared_ptr<Particle>> removed_;
    std::vector<std::shared_ptr<Particle>> visible_;
    // Made ahead by ReserveParticles, handed out last first.
    std::vector<std::shared_ptr<Particle>> spares_;
};

template <class T>
std::shared_ptr<T> ParticleSystem::MakeParticle() {
    std::weak_ptr<ParticleSystem> owner = std::static_pointer_cast<ParticleSystem>(shared_from_this());
    if (auto clip = std::dynamic_pointer_cast<Pelmora2D::Visual::MovieClipData>(SourceData())) {
        return Create<T>(std::move(clip), std::move(owner));
    }
    return Create<T>(std::static_pointer_cast<Pelmora2D::Visual::SpriteData>(SourceData()), std::move(owner));
}

}  // namespace Velvane::Content::Effects
