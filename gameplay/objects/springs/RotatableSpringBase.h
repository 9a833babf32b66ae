#pragma once

#include "gameplay/objects/springs/DynamicSpringBodyClip.h"

namespace Velvane::Gameplay {

// The springs that turn around a point; they draw no shadow.
class RotatableSpringBase : public DynamicSpringBodyClip {
public:
    using DynamicSpringBodyClip::DynamicSpringBodyClip;

protected:
    void CreateShadow() override {}
};

}  // namespace Velvane::Gameplay
