/*
 * Steers a node round a target: the constructor places the node and draws its speed and turn rate,
 * and each Update turns the heading toward TargetPosition by a capped amount before moving the
 * node along it. With a play screen, JoinPlayScreen registers the satellite as an updatable, and
 * Remove hides the node and raises the flag the play screen reads. A centre body works only with a
 * play screen, because its physics scale converts the body's position.
 */
#include "content/effects/Satellite.h"

#include <algorithm>

#include "content/effects/IBodyPositionProvider.h"
#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;
namespace Maths = Pelmora2D::Maths;
namespace VectorUtil = Pelmora2D::VectorUtil;

namespace {

constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;

// Both the constructor and SetCentre call this, so a centre without a play screen is refused
// wherever it is set; a null centre needs no play screen.
void RequireGameForCentre(const IPlayScreen* game, const IBodyPositionProvider* centre) {
    if (centre != nullptr && game == nullptr) {
        throw Pelmora2D::ArgumentNullException("game");
    }
}

}  // namespace

Satellite::Satellite(IPlayScreen* game, Pelmora2D::Visual::NodePtr node, IBodyPositionProvider* centre,
                     float heading, Vector2 target)
    : node_(std::move(node)), game_(game), centre_(centre), heading_(heading), target_(target) {
    if (!node_) {
        throw Pelmora2D::ArgumentNullException("node");
    }
    RequireGameForCentre(game_, centre_);
    node_->SetPosition(target_);
    // NextFloat in [0, 1) gives 10r + 15 in [15, 25), doubled to [30, 50): r = 0.5 gives 40 units
    // per second.
    speed_ = (10 * NextFloat() + 15) * 2;
    const bool slowTurns = game_ != nullptr && game_->ChapterIndex() == IPlayScreen::ValentineChapterIndex;
    const float r = NextFloat();
    // r = 0.5 gives 0.22 normally and 0.16 in ValentineChapterIndex.
    turnRate_ = slowTurns ? 0.12f + 0.08f * r : 0.18f + 0.1f * r;
}

// Needs the shared_ptr that Create made; without a play screen nothing is registered and the owner
// must call Update.
void Satellite::JoinPlayScreen(const std::shared_ptr<Satellite>& self) {
    if (game_ != nullptr) {
        game_->AddUpdatable(self);
    }
}

void Satellite::SetCentre(IBodyPositionProvider* centre) {
    RequireGameForCentre(game_, centre);
    centre_ = centre;
}

Vector2 Satellite::TargetPosition() const {
    if (centre_ != nullptr) {
        // game_ is not null here, because RequireGameForCentre refuses a centre without one.
        return centre_->BodyPosition() / game_->PhysicsScale();
    }
    return target_;
}

void Satellite::Update(float dt) {
    const float t = std::min(dt, MaxStep);
    const Vector2 position = node_->Position();
    // The direction to the aim, taken within half a turn of the heading so the turn is the short way.
    const float direction =
        Maths::SimplifyAngle(VectorUtil::Atan2(TargetPosition() - position), heading_ - Pi, TwoPi);
    // With t = 1/30 and a turn rate of 0.2, the heading moves at most 0.2 radians toward the aim
    // in this frame.
    heading_ = Maths::StepTo(heading_, direction, t * turnRate_ * 30);
    node_->SetPosition(position + VectorUtil::ToVector(t * speed_, heading_));
}

void Satellite::Remove() {
    node_->SetVisible(false);
    shouldRemove_ = true;
}

}  // namespace Velvane::Content::Effects
