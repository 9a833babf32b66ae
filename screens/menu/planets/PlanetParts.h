#pragma once

#include <memory>
#include <string>

#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {
class ParticleSystem;
}

namespace Velvane::Screens {

// A particle system of an art's frames (a movie clip's) or of its one picture.
std::shared_ptr<Content::Effects::ParticleSystem> MakePlanetParticles(const std::string& art);

// Fades the node to the first opacity, then to the second, and again, for as long as it lives.
void PulseForever(Pelmora2D::Visual::Node& node, float first, float firstSeconds, float second,
                  float secondSeconds);

// A planet exactly in front: its depth is 1 within a ten-thousandth.
inline bool InFront(float depth) {
    return depth > 1 - 0.0001f && depth < 1 + 0.0001f;
}

// Degrees to radians.
constexpr float Radians(float degrees) {
    return degrees * 3.14159265358979323846f / 180;
}

}  // namespace Velvane::Screens
