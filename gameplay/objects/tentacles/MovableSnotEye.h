#pragma once

#include <memory>

#include "engine/util/Vector.h"
#include "gameplay/IRestartable.h"
#include "gameplay/objects/tentacles/SnotEye.h"

namespace Velvane::Gameplay {

class SnotPoint;

// The root eye of a movable tentacle. Dragging it away from the root (while the tentacle holds
// nothing) unpins the root, which then follows the finger, with the whole rope, and snaps onto free
// anchor points (SnotPoint) on the way; let go, the root travels back to the point it belongs to and
// is pinned there again. While the root moves, the tentacle is disabled and takes no touches.
class MovableSnotEye : public SnotEye, public IRestartable {
public:
    // A drag this far from the root, or from the root's point, moves the root (55 level pixels).
    static constexpr float MoveRadius = 55.0f / 30.0f;
    // A free point this close to the finger takes the root (50 level pixels).
    static constexpr float SnapRadius = 50.0f / 30.0f;
    // Bounds of the speed of the trip home (400 and 1500 level pixels a second), metres a second.
    static constexpr float MinReturnSpeed = 400.0f / 30.0f;
    static constexpr float MaxReturnSpeed = 1500.0f / 30.0f;

    MovableSnotEye(LevelBuilderBase& builder, BodyHandle rootBody, SnotBodyClip& tentacle,
                   std::shared_ptr<SnotPoint> point);

    // 1 while the tentacle is linked, 0 otherwise.
    int Priority(Pelmora2D::Vector2 point) override;
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void Update(float dt) override;
    // The touch goes back, the root returns to its home point and is pinned there again.
    void Restart() override;

    bool Moving() const noexcept { return moving_; }
    bool JointRemoved() const noexcept { return jointRemoved_; }
    SnotPoint* Point() const noexcept { return point_; }
    SnotPoint* HomePoint() const noexcept { return homePoint_.get(); }
    float ReturnSpeed() const noexcept { return returnSpeed_; }
    Pelmora2D::Vector2 MovePosition() const noexcept { return movePosition_; }

protected:
    void CheckTouchDistance(Pelmora2D::Input::Touch& touch) override;

private:
    void DragSnot();
    // The root to the position, the rope shifted with it.
    void MoveTo(Pelmora2D::Vector2 position);
    void EndMove();
    void EndSnotDrag();
    void RemoveRootJoint();
    void FreePoint(SnotPoint& point);

    bool moving_ = false;
    bool jointRemoved_ = false;
    Pelmora2D::Input::Touch* moveTouch_ = nullptr;
    SnotPoint* point_ = nullptr;
    std::shared_ptr<SnotPoint> homePoint_;
    float returnSpeed_ = 0;
    Pelmora2D::Vector2 movePosition_;
};

}  // namespace Velvane::Gameplay
