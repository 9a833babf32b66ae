#pragma once

#include <cstdint>

namespace Velvane::Gameplay {

class PhysicsWorld;

// A fingerprint of a world's motion: FNV-1a (64 bits) over the bit patterns of every body's
// position, angle, linear velocity and angular velocity, bodies in creation order. The same level
// stepped with the same frame times and input gives the same value.
std::uint64_t WorldHash(const PhysicsWorld& world);

}  // namespace Velvane::Gameplay
