#include "gameplay/ground/PlasticineItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/effects/grass/GrassController.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/BodyClip.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// The local heights between which the normal is measured.
constexpr float kNormalTop = 1.75f;
constexpr float kNormalBottom = 0.08333331f;

void TouchGrass(const PlasticineItem& item, float distance, const BodyClip& other) {
    if (Content::Effects::GrassController* grass = item.Part().Grass()) {
        grass->OnTouchWith(distance, &other);
    }
}

}  // namespace

PlasticineItem::PlasticineItem(std::shared_ptr<PlasticinePartBodyClip> part, float width)
    : part_(std::move(part)), width_(width) {
    part_->SetItem(*this);
    part_->SetDirty();
    const BodyHandle& body = part_->Body();
    restPosition_ = body.Position();
    normal_ = body.GetWorldPoint({width_ / 2, kNormalTop}) - body.GetWorldPoint({width_ / 2, kNormalBottom});
    normalAngle_ = std::numbers::pi_v<float> / 2 - Pelmora2D::VectorUtil::Atan2(normal_);
    tangent_ = {-normal_.Y, normal_.X};
}

PlasticineItem::~PlasticineItem() = default;

Vector2 PlasticineItem::LocalPoint(float x, float y) const noexcept {
    return part_->Body().GetWorldPoint({x, y});
}

Vector2 PlasticineItem::GetLeft() const noexcept {
    return LocalPoint(-width_ / 2, 0);
}

Vector2 PlasticineItem::GetRight() const noexcept {
    return LocalPoint(width_ / 2, 0);
}

Vector2 PlasticineItem::GetNextAnchorPosition() const noexcept {
    return LocalPoint(2 * width_, 0);
}

Vector2 PlasticineItem::GetPreviuosAnchorPosition() const noexcept {
    return LocalPoint(-2 * width_, 0);
}

Vector2 PlasticineItem::GetSurfaceCenter() const noexcept {
    return Box2DConfig::ToDesignUnits(LocalPoint(0, SurfaceHeight));
}

Vector2 PlasticineItem::GetTargetPoint(Vector2 wanted) const noexcept {
    Vector2 d = wanted - restPosition_;
    const Vector2 up = part_->UpVector();
    const float out = Vector2::Dot(d, up) / up.Length();
    const float reach = out < 0 ? PushReach : PullReach;
    const float side = -Vector2::Dot(d, tangent_) / tangent_.Length();
    if (std::fabs(side) > SideReach) {
        const float across = Vector2::Dot(d, normal_) / normal_.Length();
        d = Pelmora2D::VectorUtil::Rotate({std::clamp(side, -SideReach, SideReach), across}, -normalAngle_);
    }
    const float length = d.Length();
    if (length > reach) {
        d = d * reach / length;
    }
    return restPosition_ + d;
}

void PlasticineItem::UpdateTouchesBodyClipDistance(float x, const BodyClip& other, float reach) const {
    TouchGrass(*this, x, other);
    // Each part of the ring hears the touch at most once: the walk back along Previous stops where
    // it came round to this item, and the walk on along Next where it meets the last part the first
    // walk reached. The ring, not the distance summed (which a chord far below the rounding of the
    // sum would leave where it is), ends both walks.
    const PlasticineItem* reached = this;
    const PlasticineItem* item = Previous;
    float offset = x + width_ / 2 + item->width_ / 2;
    while (item != this && reach > offset) {
        TouchGrass(*item, offset, other);
        offset += item->width_ / 2 + item->Previous->width_ / 2;
        reached = item;
        item = item->Previous;
    }
    item = Next;
    offset = x - width_ / 2 - item->width_ / 2;
    while (item != reached && reach > std::fabs(offset)) {
        TouchGrass(*item, offset, other);
        offset -= item->width_ / 2 + item->Next->width_ / 2;
        item = item->Next;
    }
}

}  // namespace Velvane::Gameplay
