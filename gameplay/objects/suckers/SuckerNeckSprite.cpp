/*
 * Builds the sucker's neck outline as three cross-section pairs for the long-neck base class: one
 * fixed at the origin, one at Length, and a narrow middle pair shaken sideways by the bouncer.
 * SetLength moves the end pair, and each Update advances the bouncer, rebuilds the middle pair and
 * recalculates the vertices.
 */
#include "gameplay/objects/suckers/SuckerNeckSprite.h"

#include <cmath>

#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/factory/ClipFactory.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

constexpr float kSameLength = 0.0001f;

}  // namespace

SuckerNeckSprite::SuckerNeckSprite() : bouncer_(6, 5, 5) {
    const PointPair start{Vector2{0, HalfWidth}, Vector2{0, -HalfWidth}};
    pairs_ = {start, start, start};
}

void SuckerNeckSprite::SetLength(float value) {
    // Changes under 0.0001 are ignored, so setting the same length again skips the rebuild.
    if (std::abs(value - length_) < kSameLength) {
        return;
    }
    length_ = value;
    RefreshMiddle();
    pairs_[2] = PointPair{Vector2{length_, HalfWidth}, Vector2{length_, -HalfWidth}};
}

void SuckerNeckSprite::RefreshMiddle() {
    // A square-wave shiver: the side flips every two updates.
    const float m = updates_ % 4 < 2 ? -bouncer_.Current() : bouncer_.Current();
    // With Current 3 on update 5, 5 % 4 = 1 gives m = -3, so the pair spans y -4 to -2 at half the
    // length.
    pairs_[1] = PointPair{Vector2{length_ / 2, m - 1}, Vector2{length_ / 2, m + 1}};
}

void SuckerNeckSprite::Update(float dt) {
    ++updates_;
    bouncer_.Update(dt);
    RefreshMiddle();
    RecalculateVertices();
}

void SuckerNeckSprite::LightBounce() {
    bouncer_.Set(6, 5, 3);
    bouncer_.Start();
}

void SuckerNeckSprite::Bounce() {
    bouncer_.Set(9, 4, 3);
    bouncer_.Start();
}

void SuckerNeckSprite::GetPairs(std::vector<PointPair>& pairs) {
    pairs.insert(pairs.end(), pairs_.begin(), pairs_.end());
}

TexturedSuckerNeck::TexturedSuckerNeck(std::string_view textureName) {
    SetTexture(ClipFactory::GetTexture(textureName));
    SetNeckColor(Pelmora2D::Graphics::Color::White());
}

void TexturedSuckerNeck::CreateVectors(int count) {
    SuckerNeckSprite::CreateVectors(count);
    Pelmora2D::Visual::GraphUtil::CreateTextureCoordsVerticesStep(count / 2 - 1, polygonVertices_,
                                                                  TextureStepPerSegment);
}

}  // namespace Velvane::Gameplay
