/*
 * Couples a physics body, a view node and a config bag, and keeps the view on the body. The
 * constructor reads the rotation offset; Create then calls Initialize, which moves the held body
 * into the virtual SetBody so overrides receive it. Each Update runs FirstUpdate once, then copies
 * position and rotation when both body and view exist. Removal is DestroyLater, then Destroy,
 * which detaches the view, removes the body and leaves the release of the clip to the builder at
 * frame end.
 */
#include "gameplay/BodyClip.h"

#include <string_view>

#include "content/level/Hashtable.h"
#include "content/level/LevelRules.h"
#include "content/level/Value.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Node.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

// A null config becomes an empty bag, so config_ is never null and Config() can dereference it.
BodyClip::BodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config)
    : firstUpdate_(std::make_shared<Pelmora2D::Flag>(true)),
      config_(config ? std::move(config) : std::make_shared<Content::Hashtable>()),
      clip_(std::move(clip)),
      initialBody_(std::move(body)),
      builder_(builder) {
    if (auto offset = ItemValues::FindFloat(*config_, "rotationOffset")) {
        rotationOffset_ = *offset;
    }
    // Cached because UpdateRotation needs radians every frame; an offset of 90 gives about 1.5708.
    rotationOffsetRadians_ = ItemValues::DegreesToRadians(rotationOffset_);
}

BodyClip::~BodyClip() {
    // The body may outlive the clip (the world goes with the builder, after its clips).
    if (body_.IsValid() && body_.UserData() == this) {
        body_.SetUserData(nullptr);
    }
}

std::string BodyClip::ItemName() const {
    // A clip made during play from no level item (a config without a type or an id) names nothing:
    // errors then say it is a body made during play.
    const auto names = [this](std::string_view key) {
        const Content::Value* value = config_->Find(key);
        // A key names the item only when its value is text; a key holding a number does not count.
        return value != nullptr && value->Text() != nullptr;
    };
    if (!names("type") && !names("id")) {
        return {};
    }
    return Content::LevelRules::ItemName(*config_, std::nullopt);
}

void BodyClip::Initialize() {
    // The exchange leaves initialBody_ empty, so the body is held once, in body_.
    SetBody(std::exchange(initialBody_, BodyHandle()));
}

void BodyClip::SetBody(const BodyHandle& body) {
    // Same check as the destructor: a body now owned by another clip is left alone.
    if (body_ && body_.UserData() == this) {
        body_.SetUserData(nullptr);
    }
    body_ = body;
    if (body_) {
        body_.SetUserData(this);
    }
}

void BodyClip::Update(float dt) {
    if (firstUpdate_->Value()) {
        // Cleared before FirstUpdate runs, so the first-update step happens only once.
        firstUpdate_->SetValue(false);
        FirstUpdate(dt);
    }
    if (body_ && clip_) {
        UpdatePosition();
        UpdateRotation();
    }
}

Pelmora2D::Vector2 BodyClip::PositionVec() const {
    return body_.Position();
}

void BodyClip::UpdatePosition() {
    clip_->SetPosition(Box2DConfig::ToDesignUnits(body_.Position()));
}

void BodyClip::UpdateRotation() {
    // For a body angle of 0.5 rad and an offset of 30 degrees (0.5236 rad), the view turns to
    // about -0.0236 rad.
    const float rotation = body_.Angle() - rotationOffsetRadians_;
    if (clip_->Rotation() != rotation) {
        clip_->SetRotation(rotation);
        // The transform is only flagged when the rotation actually changed.
        clip_->SetTransformChanged(true);
    }
}

float BodyClip::InitialBodyAngle() const noexcept {
    // An offset of 90 degrees gives -pi/2, the inverse of the offset UpdateRotation subtracts.
    return ItemValues::DegreesToRadians(-rotationOffset_);
}

float BodyClip::BodyAngle() const {
    return InitialBodyAngle() + body_.Angle();
}

void BodyClip::Schedule(Pelmora2D::Action action, float delay) {
    auto* game = dynamic_cast<VelvaneGame*>(&builder_.Game());
    if (game == nullptr) {
        throw Pelmora2D::InvalidCastException(
            "Unable to cast object of type 'GameBase' to type 'VelvaneGame'.");
    }
    game->Scheduler().Schedule(std::move(action), delay);
}

void BodyClip::UnSchedule(const Pelmora2D::Action& action) {
    // Unlike Schedule, a failed cast here does nothing and does not throw.
    if (auto* game = dynamic_cast<VelvaneGame*>(&builder_.Game())) {
        game->Scheduler().Cancel(action);
    }
}

void BodyClip::DestroyLater() {
    // The flag makes repeated calls before Destroy runs schedule Destroy only once.
    if (destroyScheduled_) {
        return;
    }
    destroyScheduled_ = true;
    Schedule(Pelmora2D::Action::Bind<&BodyClip::Destroy>(this), 0.01f);
}

void BodyClip::Destroy() {
    // A view that was never added, or was already removed, has no parent and is skipped.
    if (clip_ && clip_->Parent() != nullptr) {
        clip_->Parent()->RemoveChild(*clip_);
    }
    RemoveBody();
    // The clip object stays alive until frame end, so code still running this frame can use it.
    builder_.ReleaseAtFrameEnd(*this);
}

void BodyClip::RemoveBody() {
    if (bodyRemoved_) {
        return;
    }
    // Set even when there is no body, so a body given later through SetBody is not destroyed by a
    // second call.
    bodyRemoved_ = true;
    if (body_) {
        // The link is cleared first, so nothing reaches this clip through a body being destroyed.
        body_.SetUserData(nullptr);
        body_.Destroy();
    }
}

}  // namespace Velvane::Gameplay
