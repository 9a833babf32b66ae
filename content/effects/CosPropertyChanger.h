#pragma once

#include "engine/effects/easing/CosChanger.h"
#include "engine/util/IUpdatable.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {

// Swings a property of a node between two values along a cosine, from a random start phase: the
// node's rotation here (the values in degrees), its opacity in CosOpacityChanger.
class CosPropertyChanger : public Pelmora2D::IUpdatable {
public:
    // speed: radians of phase per second. Draws the start phase, uniform in [0, 2 pi).
    CosPropertyChanger(Pelmora2D::Visual::NodePtr node, float from, float to, float speed);

    // Advances the phase by dt and applies the value.
    void Update(float dt) override;

    const Pelmora2D::Visual::NodePtr& Node() const noexcept { return node_; }
    const Pelmora2D::Effects::Easing::CosChanger& Changer() const noexcept { return changer_; }

protected:
    virtual void Apply(float value);

private:
    Pelmora2D::Visual::NodePtr node_;
    Pelmora2D::Effects::Easing::CosChanger changer_;
};

// The node's opacity swings between the two values.
class CosOpacityChanger : public CosPropertyChanger {
public:
    using CosPropertyChanger::CosPropertyChanger;

protected:
    void Apply(float value) override;
};

// The node's rotation, the values in degrees (the base's own behaviour, under the name the levels'
// decorations use).
class CosRotationChanger : public CosPropertyChanger {
public:
    using CosPropertyChanger::CosPropertyChanger;
};

}  // namespace Velvane::Content::Effects
