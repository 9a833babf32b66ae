#pragma once

#include <memory>

#include "content/effects/particles/BlackFall.h"

namespace Velvane::Content::Effects {

// The snow of chapter index 2: the fall with flakes of "common/McSnowParticle", bigger and without
// spin.
class SnowFall : public BlackFall {
public:
    SnowFall();

    void InitParams() override;

protected:
    explicit SnowFall(std::shared_ptr<Pelmora2D::Visual::SpriteData> data);
};

}  // namespace Velvane::Content::Effects
