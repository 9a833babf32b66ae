#pragma once

#include <span>
#include <vector>

#include "content/effects/ILianaDrawData.h"
#include "engine/util/Object.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

// A vine as physics: its chain of bodies from one end to the other, whose positions are the points
// its band is drawn through. The physics object a vine's body clip is made on.
class LianaData : public Pelmora2D::Object, public Content::Effects::ILianaDrawData {
public:
    LianaData() = default;
    explicit LianaData(std::vector<BodyHandle> bodies) : Bodies(std::move(bodies)) {}

    // The bodies' positions now, metres.
    std::span<const Pelmora2D::Vector2> Points() override;

    std::vector<BodyHandle> Bodies;

private:
    std::vector<Pelmora2D::Vector2> points_;
};

}  // namespace Velvane::Gameplay
