/*
 * Builds the base portal with a null first argument. Each frame it advances the base first, then
 * each satellite by the same dt.
 */
#include "controls/MenuPortal.h"

namespace Velvane::Controls {

MenuPortal::MenuPortal(Pelmora2D::Vector2 centre, const std::string& artName)
    : Portal(nullptr, centre, artName) {}

void MenuPortal::Update(float dt) {
    Portal::Update(dt);
    for (const auto& satellite : Satellites()) {
        satellite->Update(dt);
    }
}

}  // namespace Velvane::Controls
