#pragma once

#include <memory>
#include <utility>

#include "engine/util/Delegate.h"
#include "engine/util/Flag.h"
#include "engine/util/Vector.h"
#include "gameplay/IBodyClip.h"
#include "gameplay/Updatable.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/IContactHandler.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Gameplay {

class LevelBuilderBase;

// Base of every in-level object. Binds a physics body (its user data refers to this object), the
// view synced to that body each frame, the item's config bag and the creating builder. Body or view
// can be absent: hints have no body, some items have no view.
//
// Construct with Create<T>(...), which passes the body to the virtual SetBody after construction so
// subclass overrides receive it. Builders own the clips they create; destroying one defers the
// release to end of frame.
class BodyClip : public Updatable, public IContactHandler, public virtual IBodyClip {
public:
    using NodePtr = std::shared_ptr<Pelmora2D::Visual::Node>;

    // config may be null: the clip then has an empty bag.
    BodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
             std::shared_ptr<Content::Hashtable> config);
    ~BodyClip() override;
    BodyClip(const BodyClip&) = delete;
    BodyClip& operator=(const BodyClip&) = delete;

    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto clip = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<BodyClip&>(*clip).Initialize();
        return clip;
    }

    // The overridable steps, in this order.
    // The first update calls FirstUpdate; then, with a body and a clip, UpdatePosition and
    // UpdateRotation.
    void Update(float dt) override;
    // The body's position, metres.
    virtual Pelmora2D::Vector2 PositionVec() const;
    // The previous body forgets this clip; the new one (unless empty) points to it.
    virtual void SetBody(const BodyHandle& body);
    virtual void FirstUpdate(float /*dt*/) {}
    // The clip to the body's position, in design units.
    void UpdatePosition() override;
    // The clip's rotation to the body's angle less the rotation offset, when it differs.
    virtual void UpdateRotation();
    // The contact slots of IContactHandler follow: OnCollisionPoint, OnCollisionStartPoint,
    // OnCollisionEndPoint, PostSolvePointImpulse.
    // The item of the config, for the physics world's errors ("hero item 'hero'").
    std::string ItemName() const override;

    NodePtr Clip() const override { return clip_; }
    BodyHandle Body() const override { return body_; }
    Content::Hashtable& Config() const noexcept { return *config_; }
    const std::shared_ptr<Content::Hashtable>& ConfigPtr() const noexcept { return config_; }
    LevelBuilderBase& Builder() const noexcept { return builder_; }

    // Degrees, from the item's "rotationOffset" (0 without one).
    float RotationOffset() const noexcept { return rotationOffset_; }
    float RotationOffsetRadians() const noexcept { return rotationOffsetRadians_; }
    // -RotationOffset in radians; BodyAngle adds the body's angle to it.
    float InitialBodyAngle() const noexcept;
    float BodyAngle() const;
    bool BodyRemoved() const noexcept { return bodyRemoved_; }
    bool DestroyScheduled() const noexcept { return destroyScheduled_; }
    bool FirstUpdatePending() const noexcept { return firstUpdate_->Value(); }

    // Runs the action once, delay seconds of level time later, on the play screen's scheduler (an
    // InvalidCastException when the builder's play screen is not the game's). UnSchedule cancels it.
    void Schedule(Pelmora2D::Action action, float delay);
    void UnSchedule(const Pelmora2D::Action& action);
    // Destroy, 0.01 s of level time later; once only.
    void DestroyLater();
    // Takes the clip from its parent and removes the body; the clip is released at the end of the
    // frame.
    void Destroy();
    // The body forgets this clip and is destroyed; once only.
    void RemoveBody();

protected:
    // The second step of Create: hands the body to SetBody. Overrides call the base first.
    virtual void Initialize();
    // For clips that replace their view (ReplaceClipWithNode).
    void SetClip(NodePtr clip) { clip_ = std::move(clip); }

private:
    std::shared_ptr<Pelmora2D::Flag> firstUpdate_;
    std::shared_ptr<Content::Hashtable> config_;
    float rotationOffset_ = 0;
    float rotationOffsetRadians_ = 0;
    NodePtr clip_;
    BodyHandle body_;
    BodyHandle initialBody_;  // until Initialize
    LevelBuilderBase& builder_;
    bool bodyRemoved_ = false;
    bool destroyScheduled_ = false;
};

}  // namespace Velvane::Gameplay
