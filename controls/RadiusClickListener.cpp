/*
 * Hit-tests touches against a circle around a node's origin in the node's local units, and gates
 * the base listener's begin, keep and enabled checks on that circle and on the node's visibility.
 */
#include "controls/RadiusClickListener.h"

#include "engine/input/Touch.h"
#include "engine/visual/Node.h"

namespace Velvane::Controls {

using Pelmora2D::Input::Touch;

RadiusClickListener::RadiusClickListener(Pelmora2D::Visual::Node& node, float radius, int priority)
    : ClickListener(priority), node_(&node), radius_(radius) {}

bool RadiusClickListener::OnNode(const Touch& touch) const {
    // A node with no root takes no touches.
    if (node_->Root() == nullptr) {
        return false;
    }
    const Pelmora2D::Vector2 local = node_->GlobalToLocal(touch.Position, true);
    // Strict, so a touch exactly at the radius misses.
    return local.Length() < radius_;
}

bool RadiusClickListener::TouchBegin(Touch& touch) {
    if (!OnNode(touch)) {
        return false;
    }
    return ClickListener::TouchBegin(touch);
}

bool RadiusClickListener::KeepsTouch(const Touch& touch, Pelmora2D::Vector2 start) const {
    return OnNode(touch) && (!CheckDistance() || WithinTolerance(touch, start));
}

bool RadiusClickListener::IsEnabled() const {
    return Enabled() && node_->RootVisible();
}

}  // namespace Velvane::Controls
