/*
 * Makes an anchor point: a static sensor circle with a sprite, listed in the play screen's
 * SnotPoints. A level item's point replaces the item's body in Initialize. MakeOccupied builds its
 * body directly, because it is given no body and Initialize returns early. Update fades the sprite
 * between bright and dim, and Free clears the occupied flag and raises FreedEvent.
 */
#include "gameplay/objects/tentacles/SnotPoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <string>

#include "content/level/Hashtable.h"
#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

SnotPoint::SnotPoint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                     std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      gameLife_(Game().weak_from_this()) {}

SnotPoint::~SnotPoint() {
    // The play screen may be going already; then its list goes with it.
    if (!gameLife_.expired()) {
        // Removes this point's raw pointer from the list, so the list never keeps a pointer to a
        // destroyed point.
        std::erase(Game().SnotPoints(), static_cast<BodyClip*>(this));
    }
    if (sprite_) {
        sprite_->RemoveFromParent();
    }
}

std::shared_ptr<SnotPoint> SnotPoint::MakeOccupied(LevelBuilderBase& builder, Vector2 position) {
    // An empty body handle makes Initialize return early, so Create below builds the only body.
    auto point = BodyClip::Create<SnotPoint>(builder, BodyHandle(), nullptr, nullptr);
    point->Create(position);
    point->occupied_ = true;
    return point;
}

void SnotPoint::Initialize() {
    VelvaneBodyClip::Initialize();
    // The handle is cleared before the old body is destroyed, so this clip never holds a destroyed
    // body.
    const BodyHandle old = Body();
    if (!old) {
        return;
    }
    // The item's body goes; the point's own takes its place, also under the item's id.
    const Vector2 position = old.Position();
    SetBody(BodyHandle());
    old.Destroy();
    Create(position);
    // The new body is registered under the item's id, so lookups by that id find the point and not
    // the removed body.
    if (std::optional<std::string> id = ItemValues::FindText(Config(), "id")) {
        Builder().SetObjectById(*id, Body());
    }
}

void SnotPoint::Create(Vector2 position) {
    b2BodyDef def;
    // Static and a sensor: it reports overlaps but never pushes anything.
    def.type = b2_staticBody;
    def.position.Set(position.X, position.Y);
    def.angle = 0;
    BodyHandle body = Builder().World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = Radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    fixture.friction = Builder().Config().DefaultFriction;
    fixture.isSensor = true;
    body.CreateFixture(fixture);
    SetBody(body);
    // Create runs once per point, from Initialize or from MakeOccupied, so each point is listed
    // once.
    Game().SnotPoints().push_back(this);
    sprite_ = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::Sprite>(std::string("chapter6/McSnotPoint"));
    sprite_->SetPosition(Box2DConfig::ToDesignUnits(position));
    Game().LevelLayer()->AddChild(sprite_, SpriteLayer);
}

void SnotPoint::Free() {
    occupied_ = false;
    freedEvent_.SendEvent();
}

void SnotPoint::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    if (sprite_) {
        // The opacity steps 0.05 per update toward 1 or DimOpacity; going from 1 to 0.2 takes 16
        // updates.
        sprite_->SetOpacityFloat(
            Pelmora2D::Maths::StepTo(sprite_->OpacityFloat(), bright_ ? 1.0f : DimOpacity, OpacityStep));
    }
}

}  // namespace Velvane::Gameplay
