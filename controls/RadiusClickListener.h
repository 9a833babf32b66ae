#pragma once

#include <memory>

#include "controls/ClickListener.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Controls {

// A click listener for a round thing on screen: it takes only touches that begin less than Radius
// from the node's origin (in the node's own units), keeps them while they stay on it (and, with
// CheckDistance, within the tolerance), and clicks only while the node is visible up to the root.
class RadiusClickListener : public ClickListener {
public:
    // The node is not owned; it must outlive the listener's touches.
    RadiusClickListener(Pelmora2D::Visual::Node& node, float radius, int priority);

    float Radius() const noexcept { return radius_; }
    void SetRadius(float value) noexcept { radius_ = value; }

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;

protected:
    bool KeepsTouch(const Pelmora2D::Input::Touch& touch, Pelmora2D::Vector2 start) const override;
    bool IsEnabled() const override;

private:
    bool OnNode(const Pelmora2D::Input::Touch& touch) const;

    Pelmora2D::Visual::Node* node_;
    float radius_;
};

}  // namespace Velvane::Controls
