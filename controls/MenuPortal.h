#pragma once

#include <string>

#include "content/effects/Portal.h"

namespace Velvane::Controls {

// A portal swirl shown outside a level: with no play screen to update its satellites, it updates
// them itself, once per frame after its own update.
class MenuPortal : public Content::Effects::Portal {
public:
    // centre: view units in the portal's coordinates.
    MenuPortal(Pelmora2D::Vector2 centre, const std::string& artName);

    void Update(float dt) override;
};

}  // namespace Velvane::Controls
