/*
 * Hashes every body's position, angle and both velocities into one 64-bit FNV-1a value, feeding
 * each float's bit pattern byte by byte in the order Bodies() yields them.
 */
#include "gameplay/physics/WorldHash.h"

#include <bit>

#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

namespace {

class Fnv1a {
public:
    void Add(float value) noexcept {
        auto bits = std::bit_cast<std::uint32_t>(value);
        // Low byte first by shifting, so the result does not depend on the machine's byte order.
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ ^= (bits >> shift) & 0xFFu;
            hash_ *= 1099511628211ull;
        }
    }
    std::uint64_t Value() const noexcept { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// Bit patterns are hashed rather than values, so 0.0 and -0.0 give different hashes.
std::uint64_t WorldHash(const PhysicsWorld& world) {
    Fnv1a hash;
    for (const BodyHandle& body : world.Bodies()) {
        Pelmora2D::Vector2 position = body.Position();
        Pelmora2D::Vector2 velocity = body.LinearVelocity();
        hash.Add(position.X);
        hash.Add(position.Y);
        hash.Add(body.Angle());
        hash.Add(velocity.X);
        hash.Add(velocity.Y);
        hash.Add(body.AngularVelocity());
    }
    return hash.Value();
}

}  // namespace Velvane::Gameplay
