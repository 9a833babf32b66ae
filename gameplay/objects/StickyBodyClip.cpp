/*
 * Glues its body to a neighbour. The constructor starts it following the ground body, and the
 * first update with time passing runs Join once to pick the nearest other body and record the
 * offset to it. From then on each update moves the body to the followed body's position plus that
 * offset, before the base update runs. Follow swaps both the handle and its holder link, which
 * lets BodyDestroyed drop the link.
 */
#include "gameplay/objects/StickyBodyClip.h"

#include <box2d/b2_circle_shape.h>

#include "engine/visual/Node.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

StickyBodyClip::StickyBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    Follow(LevelBuilder().GroundBody());
}

void StickyBodyClip::Update(float dt) {
    // joined_ is set before Join, so Join runs only once even when the search finds nothing.
    if (!joined_ && dt != 0) {
        joined_ = true;
        Join();
    }
    if (joined_ && Body()) {
        // Box2D's transform change leaves contacts alone and refreshes the broad-phase pairs.
        Body().SetTransform(followed_.Position() + offset_, Body().Angle());
    }
    VelvaneBodyClip::Update(dt);
}

void StickyBodyClip::Join() {
    // Starting from the ground body means a search with no hits leaves the body at its place.
    Follow(LevelBuilder().GroundBody());
    if (const NodePtr& view = Clip()) {
        const auto& layer = Game().LevelLayer();
        // The view ends up in the level layer at ViewLayer either way; if it is already there,
        // only its layer changes.
        if (view->Parent() == layer.get()) {
            layer->ChangeChildLayer(*view, ViewLayer);
        } else {
            view->RemoveFromParent();
            layer->AddChild(view, ViewLayer);
        }
    }
    if (!Body()) {
        return;
    }
    const Vector2 centre = SearchCentre();
    BodyHandle nearest;
    float nearestDistance = 0;
    for (const FixtureHandle& fixture : FarseerUtil::Query(
             LevelBuilder().World(), FarseerUtil::CreateAABB(centre, SearchSize, SearchSize))) {
        BodyHandle other = fixture.Body();
        if (other == Body()) {
            continue;
        }
        const float distance = Vector2::Distance(other.Position(), centre);
        if (!nearest || distance < nearestDistance) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        Follow(nearest);
    }
    // For example, own (3, 2) and followed (2.5, 2) give an offset of (0.5, 0) metres.
    offset_ = Body().Position() - followed_.Position();
    Body().SetAwake(true);
    // The body is moved by SetTransform every frame, so it is kept from sleeping.
    Body().SetSleepingAllowed(false);
}

void StickyBodyClip::BodyDestroyed(const BodyHandle& /*body*/) {
    // The handle keeps answering the body's last transform: the offset now holds to that point.
    followedLink_.Reset();
}

void StickyBodyClip::Follow(BodyHandle body) {
    followedLink_ = body ? body.AddHolder(*this) : HolderLink();
    followed_ = std::move(body);
}

Vector2 StickyBodyClip::SearchCentre() const {
    for (const FixtureHandle& fixture : Body().Fixtures()) {
        if (fixture.ShapeType() == b2Shape::e_circle) {
            // The cast is valid because the shape type was checked. m_p is the circle's centre in
            // the body's frame.
            const auto* circle = static_cast<const b2CircleShape*>(fixture.Shape());
            return Body().GetWorldPoint({circle->m_p.x, circle->m_p.y});
        }
    }
    return Body().Position();
}

}  // namespace Velvane::Gameplay
