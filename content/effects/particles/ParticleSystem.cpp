/*
 * Keeps particles in three lists. visible_ holds live children; pool_ holds hidden, detached
 * particles ready for reuse; spares_ holds particles made ahead by ReserveParticles.
 * CreateParticle takes from spares_ before allocating. Update advances each visible particle
 * through UpdateParticleTime, then moves those that turned invisible into pool_ and detaches them,
 * and SetParticleVisible brings a pooled one back as a child. Initialize, not the constructor,
 * adds the constructor's count, so overrides already apply to those particles.
 */
#include "content/effects/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

using namespace Pelmora2D;
using Visual::FrameData;
using Visual::MovieClipData;
using Visual::SpriteData;

namespace {

using ParticleList = std::vector<std::shared_ptr<Particle>>;

ParticleList::iterator Find(ParticleList& list, const Particle& particle) {
    // From the back: the pool is taken from its end.
    auto found = std::find_if(list.rbegin(), list.rend(),
                              [&](const std::shared_ptr<Particle>& item) { return item.get() == &particle; });
    // std::next(found).base() turns the reverse iterator into a forward iterator to the same
    // element; a miss maps to list.end().
    return found == list.rend() ? list.end() : std::next(found).base();
}

}  // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<MovieClipData> data, int count)
    : MultiframeSprite(std::move(data)), initialCount_(count) {}

ParticleSystem::ParticleSystem(std::shared_ptr<SpriteData> data, int count)
    : MultiframeSprite(std::move(data)), initialCount_(count) {}

void ParticleSystem::Initialize() {
    MultiframeSprite::Initialize();
    AddParticles(initialCount_);
}

std::shared_ptr<Particle> ParticleSystem::AddParticleWithFrame(int frame) {
    // The check comes before anything is created, so a bad frame leaves the lists and the children
    // unchanged.
    if (frame < 0 || frame >= TotalFrames()) {
        throw ArgumentOutOfRangeException("frame",
                                          "Specified argument was out of the range of valid values.");
    }
    std::shared_ptr<Particle> particle = CreateParticle();
    visible_.push_back(particle);
    AddChild(particle, 0);
    const FrameData& data = Frames()[static_cast<std::size_t>(frame)];
    particle->SetTile(data.Rect);
    Vector2 anchor;
    if (TotalFrames() > 1) {
        // As a frame clip places a trimmed frame within its untrimmed source.
        const auto& clip = static_cast<const MovieClipData&>(*SourceData());
        // The frame's offset plus the system's anchor, scaled by the clip's source size and scale,
        // is re-expressed relative to the particle's own size, so frames trimmed differently line
        // up in one place.
        anchor = (data.Offset + Anchor()) * clip.SourceSize * clip.Scale / particle->Size();
    } else {
        // With one frame the particle's size can differ from the system's, so the same anchor
        // point is re-expressed in the particle's size.
        anchor = Anchor() * Size() / particle->Size();
    }
    particle->SetAnchor(anchor);
    return particle;
}

std::shared_ptr<Particle> ParticleSystem::AddParticle() {
    return AddParticleWithFrame(Maths::Random().Next(TotalFrames()));
}

void ParticleSystem::AddParticles(int count) {
    for (int i = 0; i < count; ++i) {
        // AddParticle returns the new particle already visible and a child, so each one starts at
        // the origin at once.
        AddParticle()->SetPosition({0, 0});
    }
}

std::shared_ptr<Particle> ParticleSystem::AddOrGetInvisible() {
    if (pool_.empty()) {
        return AddParticle();
    }
    // The back is taken so that Find in SetParticleVisible, which searches from the back, hits on
    // its first step.
    std::shared_ptr<Particle> particle = pool_.back();
    SetParticleVisible(*particle);
    return particle;
}

void ParticleSystem::SetParticleVisible(Particle& particle) {
    // A visible particle is left alone, so OnShowParticle runs only for a particle that was
    // hidden.
    if (particle.Visible()) {
        return;
    }
    auto pooled = Find(pool_, particle);
    // A particle hidden since the last update is not in pool_ yet; it only gets its flag back and
    // OnShowParticle.
    if (pooled != pool_.end()) {
        std::shared_ptr<Particle> shown = std::move(*pooled);
        pool_.erase(pooled);
        visible_.push_back(shown);
        AddChild(shown, 0);
    }
    particle.SetVisible(true);
    OnShowParticle(particle);
}

void ParticleSystem::ShowAllParticles() {
    while (!pool_.empty()) {
        SetParticleVisible(*pool_.back());
    }
}

void ParticleSystem::HideAllParticles() {
    for (const std::shared_ptr<Particle>& particle : visible_) {
        // Only the flag changes: the particles stay children in visible_ until the next unpaused
        // Update pools them.
        particle->SetVisible(false);
    }
}

void ParticleSystem::RemoveParticle(Particle& particle) {
    auto shown = Find(visible_, particle);
    if (shown != visible_.end()) {
        // The pointer is moved out before the erase, so the particle outlives the erase while
        // RemoveChild runs.
        std::shared_ptr<Particle> keep = std::move(*shown);
        visible_.erase(shown);
        RemoveChild(*keep);
        return;
    }
    auto pooled = Find(pool_, particle);
    if (pooled != pool_.end()) {
        // A pooled particle is not a child, so erasing it from pool_ is enough; a particle in
        // neither list is ignored.
        pool_.erase(pooled);
    }
}

void ParticleSystem::ReserveParticles(int count) {
    if (count <= 0) {
        return;
    }
    const auto capacity = static_cast<std::size_t>(count);
    visible_.reserve(capacity);
    pool_.reserve(capacity);
    removed_.reserve(capacity);
    // The system's own children (if any) beside its particles.
    const std::size_t others = Children().Count() - std::min(Children().Count(), visible_.size());
    ReserveChildren(others + capacity);
    // Particles in all three lists count, so a second call with the same count makes no more.
    while (visible_.size() + pool_.size() + spares_.size() < capacity) {
        std::shared_ptr<Particle> particle = MakeParticle<Particle>();
        particle->ReserveVisualState();
        spares_.push_back(std::move(particle));
    }
}

std::shared_ptr<Particle> ParticleSystem::CreateParticle() {
    std::shared_ptr<Particle> particle;
    // Spares are taken from the back, so the last one made is handed out first.
    if (!spares_.empty()) {
        particle = std::move(spares_.back());
        spares_.pop_back();
    } else {
        particle = MakeParticle<Particle>();
    }
    // The blend mode is set at hand-out, so a particle made ahead picks up a blend mode changed
    // after ReserveParticles.
    particle->SetBlendMode(BlendMode());
    return particle;
}

void ParticleSystem::OnShowParticle(Particle& /*particle*/) {}

void ParticleSystem::UpdateParticleTime(Particle& /*particle*/, float /*dt*/) {}

void ParticleSystem::BeginDraw(const Visual::VisualState& /*state*/) {}

void ParticleSystem::DrawSprite(const Visual::VisualState& /*state*/, Graphics::Color /*color*/) {}

void ParticleSystem::Update(float dt) {
    // Pausing skips the base update as well, not only the particles.
    if (paused_) {
        return;
    }
    MultiframeSprite::Update(dt);
    removed_.clear();
    // By index, the list as it is: a particle's update must not add particles to its own system
    // or remove any from it (itself included); a removal would make the walk skip a particle or
    // read one already freed.
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        Particle& particle = *visible_[i];
        UpdateParticleTime(particle, dt);
        // The test comes after the update, so a particle that hides itself in UpdateParticleTime
        // is collected in this same update.
        if (!particle.Visible()) {
            removed_.push_back(visible_[i]);
        }
    }
    // They are pooled in visible order, so the last one hidden in this update is the next one
    // AddOrGetInvisible hands out.
    pool_.insert(pool_.end(), removed_.begin(), removed_.end());
    for (const std::shared_ptr<Particle>& particle : removed_) {
        auto shown = Find(visible_, *particle);
        // Any entry no longer in visible_ is skipped.
        if (shown != visible_.end()) {
            visible_.erase(shown);
            RemoveChild(*particle);
        }
    }
    // The clear leaves removed_ holding no references between updates.
    removed_.clear();
}

}  // namespace Velvane::Content::Effects
