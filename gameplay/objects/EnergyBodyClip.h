#pragma once

#include <memory>
#include <vector>

#include "content/effects/IBodyPositionProvider.h"
#include "engine/util/EventSender.h"
#include "gameplay/IRestartable.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

class EnergyPart;

// A light pickup: five glowing lights circling a point of the level (its body; the item's own view
// stays hidden). When the hero touches it while playing, the play screen counts a star, a bonus
// sound plays and the lights fly off to what takes bonuses. A restart after a collection brings five
// new lights. Rope building recognises it: a rope never hangs from a pickup.
class EnergyBodyClip : public VelvaneBodyClip,
                       public IRestartable,
                       public Content::Effects::IBodyPositionProvider {
public:
    static constexpr int PartCount = 5;
    // Radians between the lights' first headings (72 degrees).
    static constexpr float PartHeadingStep = 1.2566371f;

    EnergyBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);

    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void Restart() override;
    // Metres.
    Pelmora2D::Vector2 BodyPosition() const override { return Body().Position(); }

    // Five new lights on the play screen's energy particles, circling the pickup.
    void CreateParts();

    bool Collected() const noexcept { return collected_; }
    const std::vector<std::shared_ptr<EnergyPart>>& Parts() const noexcept { return parts_; }
    // Raised when the pickup is collected.
    Pelmora2D::Events::EventSender<>& CollectEvent() noexcept { return collectEvent_; }

private:
    std::vector<std::shared_ptr<EnergyPart>> parts_;
    Pelmora2D::Events::EventSender<> collectEvent_;
    bool collected_ = false;
};

}  // namespace Velvane::Gameplay
