#pragma once

#include <memory>

#include "engine/effects/easing/CosChanger.h"
#include "engine/util/IUpdatable.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Gameplay {

// Swings a property of a node between two values along a cosine, from a random phase: the
// rotation (values in degrees) unless a subclass drives another.
class CosPropertyChanger : public Pelmora2D::IUpdatable {
public:
    // speed: radians of phase per second.
    CosPropertyChanger(std::shared_ptr<Pelmora2D::Visual::Node> node, float from, float to, float speed);

    void Update(float dt) override;

    const Pelmora2D::Effects::Easing::CosChanger& Changer() const noexcept { return changer_; }

protected:
    // Writes the oscillator's value into the node.
    virtual void Apply(Pelmora2D::Visual::Node& node, float value);

private:
    std::shared_ptr<Pelmora2D::Visual::Node> node_;
    Pelmora2D::Effects::Easing::CosChanger changer_;
};

// The node's opacity.
class CosOpacityChanger : public CosPropertyChanger {
public:
    using CosPropertyChanger::CosPropertyChanger;

protected:
    void Apply(Pelmora2D::Visual::Node& node, float value) override;
};

// The node's rotation, from degrees.
class CosRotationChanger : public CosPropertyChanger {
public:
    using CosPropertyChanger::CosPropertyChanger;
};

}  // namespace Velvane::Gameplay
