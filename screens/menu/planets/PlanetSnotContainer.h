#pragma once

#include <memory>

#include "engine/visual/Node.h"
#include "screens/menu/IDepthDependent.h"

namespace Velvane::Gameplay {
class PlanetSnotEye;
}

namespace Velvane::Screens {

class PlanetSnot;

// A planet tentacle with its flower head and its eye, drawn in that order; it passes the planet's
// depth on to the tentacle.
class PlanetSnotContainer : public Pelmora2D::Visual::Node, public IDepthDependent {
public:
    PlanetSnotContainer();
    ~PlanetSnotContainer() override;

    void SetDepth(float depth) override;
    const std::shared_ptr<PlanetSnot>& Snot() const noexcept { return snot_; }
    const std::shared_ptr<Gameplay::PlanetSnotEye>& Eye() const noexcept { return eye_; }

protected:
    void Initialize() override;

private:
    std::shared_ptr<PlanetSnot> snot_;
    std::shared_ptr<Gameplay::PlanetSnotEye> eye_;
};

}  // namespace Velvane::Screens
