/*
 * Builds and animates the view of a round furry body. The constructor makes or adopts the view
 * node, adds the base sprite and a FurCircle ring to it, and then wraps each of the ring's visible
 * particles in a RotatorGrass strand. Each update first runs the body clip's update. On a wheel it
 * then works out a lean from the spin and rebuilds the contact bends, and finally every strand
 * updates its angle. Contact bends are cleared at every update and rebuilt from the touching
 * contacts, so a bend lasts only as long as its contact.
 */
#include "gameplay/objects/FurBodyClip.h"

#include <algorithm>
#include <cmath>

#include "content/effects/Degrees.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/FurCircle.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::Pi;
using Content::Effects::RotatorGrass;
using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// angleStep_ and bendRange_ come from the look before the ring is made, and the ring uses the same
// step. For example, with 20 strands the step is 2π/20 ≈ 0.314 radians (18 degrees), and the bend
// range spans four steps, about 1.257 radians.
FurBodyClip::FurBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                         std::shared_ptr<Content::Hashtable> config, FurLook look)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      look_(std::move(look)),
      angleStep_(2 * Pi / static_cast<float>(look_.StrandCount)),
      bendRange_(4 * angleStep_) {
    if (!Clip()) {
        auto view = Node::Create<Node>();
        // Only the x component of the item's "scale" is read, and it is applied to both axes.
        const float scale = ItemValues::GetVector(Config(), "scale").X;
        view->SetScaleVec({scale, scale});
        Game().LevelLayer()->AddChild(view, 0);
        SetClip(view);
    }
    // The base must exist before SetBaseWidth runs, because that method reads the base's texture
    // size.
    base_ = Node::Create<Sprite>(Pelmora2DGame::LoadSpriteData(look_.BaseArt));
    SetBaseWidth(look_.BaseWidth);
    Clip()->AddChild(base_, 0);
    // CreateFur needs the clip set above, and CreateGrass needs fur_ because its strands wrap the
    // ring's particles.
    fur_ = CreateFur();
    CreateGrass();
}

FurBodyClip::~FurBodyClip() = default;

FurLook FurBodyClip::WheelLook() {
    FurLook look;
    look.StrandCount = 26;
    look.BaseArt = "chapter5/McRotatorBase";
    look.BaseWidth = 120;
    look.Wheel = true;
    return look;
}

std::shared_ptr<FurCircle> FurBodyClip::CreateFur() {
    const int count = look_.StrandCount;
    std::shared_ptr<FurCircle> fur =
        look_.FurArtIsClip
            ? Node::Create<FurCircle>(Pelmora2DGame::LoadMovieClipData(look_.FurArt), count, angleStep_)
            : Node::Create<FurCircle>(Pelmora2DGame::LoadSpriteData(look_.FurArt), count, angleStep_);
    fur->SetRadius(look_.FurRadius);
    Clip()->AddChild(fur, 0);
    return fur;
}

void FurBodyClip::CreateGrass() {
    const auto& particles = fur_->VisibleParticles();
    strands_.reserve(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        RotatorGrass& strand = strands_.emplace_back(particles[i], !look_.Wheel);
        // Strand i starts at i times the step, the same angle at which FurCircle places particle
        // i.
        strand.SetInitialAngle(static_cast<float>(i) * fur_->AngleStep());
    }
}

void FurBodyClip::SetBaseWidth(float width) {
    // For example, a base 120 pixels wide drawn from a picture 60 pixels wide gets a scale of 2.
    const float scale = width / base_->TextureSize().X;
    base_->SetScaleVec({scale, scale});
}

void FurBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    float lean = 0;
    if (look_.Wheel) {
        // For example, a spin of 3 radians a second gives a lean of 30 degrees, while 8 radians a
        // second gives 80, which is clamped to 65. The sign is flipped so the strands lean against
        // the spin.
        lean = -std::clamp(LeanPerAngularSpeed * Body().AngularVelocity(), -MaxLeanDegrees, MaxLeanDegrees);
        UpdateContactAngles();
    }
    for (RotatorGrass& strand : strands_) {
        strand.UpdateAngle(dt, lean);
    }
}

void FurBodyClip::UpdateContactAngles() {
    for (RotatorGrass& strand : strands_) {
        // Every bend is cleared first, so a strand no longer near any contact gets a target bend
        // of zero.
        strand.SetTargetBend(0);
    }
    const BodyHandle& body = Body();
    body.ForEachContact([&](PhysicsContact& contact) {
        if (!contact.IsTouching() || contact.IsSensor() ||
            dynamic_cast<BodyClip*>(contact.OtherBody(body).UserData()) == nullptr) {
            return;
        }
        const ContactManifold manifold = contact.WorldManifold();
        if (manifold.PointCount == 0) {
            return;
        }
        const Pelmora2D::Vector2 local = body.GetLocalPoint(manifold.Points[0]);
        // The point is turned into an angle in the body's own frame, so it can be compared with
        // the strands' initial angles.
        AddContactAngle(Pelmora2D::Maths::SimplifyAngle(std::atan2(local.Y, local.X)));
    });
}

void FurBodyClip::AddContactAngle(float x) {
    // The offsets reach three steps on the positive side but only two on the negative side. A
    // later call for the same strand, including one from another contact, overwrites the earlier
    // bend. For example, with a step of 0.314 and x = 1.0, the truncated indices are 3, 4, 2, 5, 1
    // and 6.
    static constexpr float kOffsets[] = {0, 1, -1, 2, -2, 3};
    for (float k : kOffsets) {
        AddContactAngleIndex(x, Pelmora2D::Numbers::TruncateToInt((x + k * angleStep_) / angleStep_));
    }
}

void FurBodyClip::AddContactAngleIndex(float x, int index) {
    const int count = static_cast<int>(strands_.size());
    if (count == 0) {
        return;
    }
    // In C++ the % operator keeps the sign of index. With 20 strands, -1 stays -1 here and then
    // becomes 19.
    int i = index % count;
    if (i < 0) {
        i += count;
    }
    RotatorGrass& strand = strands_[static_cast<std::size_t>(i)];
    const float b = strand.InitialAngle();
    // x is rewrapped into the one-turn window that starts at b - π, so its distance to b is
    // measured the short way round.
    const float wrapped = Pelmora2D::Maths::SimplifyAngle(x, b - Pi, 2 * Pi);
    // Worked example: with a step of 0.314, the strand at b = 0.942 and a contact at x = 1.0 gets
    // (1.257 - 0.058) × 1.3 ≈ 1.56. The sign comes from b - x, which is negative here.
    strand.SetTargetBend((bendRange_ - std::fabs(wrapped - b)) * ContactBendFactor *
                         Pelmora2D::Maths::Sign(b - wrapped));
}

}  // namespace Velvane::Gameplay
