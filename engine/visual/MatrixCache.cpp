/*
 * Maps screen design units to clip space, caching one matrix per screen size for the whole
 * program.
 */
#include "engine/visual/MatrixCache.h"

#include <numbers>
#include <unordered_map>

namespace Pelmora2D::Visual {

const Matrix4x4& MatrixCache::GetScreenMatrix(Vector2 screenSize) {
    // Node-based map: references to the matrices stay valid when it grows.
    static std::unordered_map<Vector2, Matrix4x4> cache;
    auto found = cache.find(screenSize);
    if (found == cache.end()) {
        found = cache.emplace(screenSize, CreateScreenMatrix(screenSize.X, screenSize.Y)).first;
    }
    return found->second;
}

Matrix4x4 MatrixCache::CreateScreenMatrix(float width, float height) noexcept {
    // Centres the screen on the origin, flips y by the half-turn about x, and scales to [-1, 1].
    // On an 800 by 600 screen, point (800, 0) goes to (400, -300), then (400, 300), then (1, 1).
    return Matrix4x4::CreateTranslation(-width / 2, -height / 2, 0) *
           Matrix4x4::CreateRotationX(std::numbers::pi_v<float>) * Matrix4x4::CreateScale(2 / width, 2 / height, 0);
}

}  // namespace Pelmora2D::Visual
