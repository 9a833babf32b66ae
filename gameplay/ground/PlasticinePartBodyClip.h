#pragma once

#include <memory>
#include <vector>

#include "content/effects/IGroundSegment.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "gameplay/IClickable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/ground/DustData.h"

namespace Velvane::Content::Effects {
class GrassController;
}

namespace Velvane::Gameplay {

class PlasticineBodyClip;
class PlasticineItem;
class PlasticinePartHighlite;
class PlasticineSprite;
class PlasticineWideBorder;

// One part of the deformable ground: a small kinematic box whose top lies on the ground's surface.
// It glides toward the target a drag or a restart gives it (40 % of the way each update, with the
// velocity that pushes bodies resting on it), hands touches to its ground, carries a grass tuft,
// raises dust under marked bodies sliding on it and drops crumbs when it hangs as a ceiling.
//
// Made by the ground's surface builder with BodyClip::Create; the ground keeps it through its item.
// Positions are metres, angles radians, times seconds.
class PlasticinePartBodyClip final : public VelvaneBodyClip,
                                     public IClickable,
                                     public IRestartable,
                                     public Content::Effects::IGroundSegment {
public:
    PlasticinePartBodyClip(LevelBuilderBase& builder, BodyHandle body, PlasticineBodyClip& ground,
                           float width, bool createGrass);
    ~PlasticinePartBodyClip() override;

    // ---- touches (IClickable): every one goes to the ground ----
    int Priority(Pelmora2D::Vector2 /*point*/) override { return 0; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return true; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    // Stops dragging with this touch and releases it to the play screen, which treats it as unowned.
    void Free(Pelmora2D::Input::Touch& touch);

    // The restart owner (the ring's first part) glides the whole ground back to rest.
    void Restart() override;

    // ---- movement ----
    // A new place to glide to; nothing when it is where the body is now.
    void SetTargetPositionAngle(Pelmora2D::Vector2 position, float angle);
    void Update(float dt) override;
    void MoveToTargetPosition(float dt);
    // A crumb may fall from a ceiling part.
    void FallGround();
    // Marks the part's held flag; a part let go may drop a crumb at once.
    void SetHeld(bool held);

    // ---- drawing marks ----
    // This part and both neighbours must be redrawn, and the ground with them.
    void SetDirty();
    void SetDirtyNoSibling();
    // SetDirty, and this part and both neighbours are moving.
    void SetRotationDirty();
    // The drawing has taken this part's new shape.
    void ClearDirty() noexcept { dirty_ = false; }

    // ---- drawing ----
    // The surface band this part writes from vertex 4 x index in ring + 2 on.
    void SetWideBorder(PlasticineWideBorder& border, int vertexIndex) noexcept;
    // The fill vertex this part writes, if it has one.
    void SetFillSprite(PlasticineSprite& sprite, int vertexIndex) noexcept;
    void SetHighlite(PlasticinePartHighlite* highlite) noexcept { highlite_ = highlite; }
    PlasticinePartHighlite* Highlite() const noexcept { return highlite_; }
    int WideBorderVertexIndex() const noexcept { return wideBorderVertexIndex_; }
    // -1 for a part without a fill vertex.
    int FillVertexIndex() const noexcept { return fillVertexIndex_; }
    // When dirty: writes this part's band and fill vertices (the first part also the bands' first
    // two) from where it is now, and is clean again.
    void UpdateWideBorderAndFill();
    // Vertices 4i + 2 + offset and 4i + 4 + offset of a band strip at height (metres above the
    // part's centre): the middle of the curve from this part's centre to the next one's, with this
    // part's right end as control, and the next part's centre. Level pixels.
    void SetBezierPointsOffsetIndexOffset(std::vector<Pelmora2D::Graphics::Vertex>& vertices, float height,
                                          int indexOffset) const;

    // ---- grass, dust ----
    void ScareFlyes(float side);
    void CreateGrass();
    // The world point at local (-width/2, y), level pixels.
    Pelmora2D::Vector2 GetLeftOffset(float y) const;
    void OnCollisionPoint(const BodyHandle& other, PhysicsContact& contact) override;
    void OnCollisionStartPoint(const BodyHandle& /*other*/, PhysicsContact& /*contact*/) override {}
    void AddDustPointPosition(const BodyHandle& other, Pelmora2D::Vector2 localPoint);

    // ---- the ground segment the grass and the flies read ----
    Pelmora2D::Vector2 GetWorldPoint(Pelmora2D::Vector2 localPoint) const override;
    float BodyAngle() const override;
    Pelmora2D::Vector2 BodyPosition() const override;
    float Width() const override { return width_; }
    Content::Effects::IGroundSegment* Previous() const override;
    Content::Effects::IGroundSegment* Next() const override;
    Content::Effects::GrassController* Grass() const override { return grass_.get(); }
    const Content::Hashtable& GroundProperties() const override;

    // ---- state ----
    PlasticineBodyClip& Ground() const noexcept { return ground_; }
    PlasticineItem& Item() const noexcept { return *item_; }
    void SetItem(PlasticineItem& item) noexcept { item_ = &item; }
    PlasticinePartBodyClip* PreviousPart() const noexcept { return previousPart_; }
    PlasticinePartBodyClip* NextPart() const noexcept { return nextPart_; }
    int IndexInRing() const noexcept { return indexInRing_; }
    void SetIndexInRing(int index) noexcept { indexInRing_ = index; }
    Pelmora2D::Vector2 RestPosition() const noexcept { return restPosition_; }
    float RestAngle() const noexcept { return restAngle_; }
    Pelmora2D::Vector2 TargetPosition() const noexcept { return targetPosition_; }
    float TargetAngle() const noexcept { return targetAngle_; }
    // Metres per second toward the last target.
    Pelmora2D::Vector2 Speed() const noexcept { return speed_; }
    // Out of the ground, SurfaceHeight long, as built.
    Pelmora2D::Vector2 UpVector() const noexcept { return upVector_; }
    float LastFrameTime() const noexcept { return lastFrameTime_; }
    float CrumbTimer() const noexcept { return crumbTimer_; }
    float CrumbInterval() const noexcept { return crumbInterval_; }
    bool Dirty() const noexcept { return dirty_; }
    bool DirtyNextFrame() const noexcept { return dirtyNextFrame_; }
    bool Moving() const noexcept { return moving_; }
    bool FacesUp() const noexcept { return facesUp_; }
    bool Ceiling() const noexcept { return ceiling_; }
    bool RestartOwner() const noexcept { return restartOwner_; }
    void SetRestartOwner(bool value) noexcept { restartOwner_ = value; }
    bool Held() const noexcept { return held_; }
    // Whether the part was made to carry grass (where it faces up).
    bool GrassWanted() const noexcept { return createGrass_; }
    const std::vector<DustData>& Dusts() const noexcept { return dusts_; }

    // Within this angle (radians) of upright a part carries grass and raises dust; white levels
    // allow more.
    static constexpr float FacesUpLimit = 0.62831855f;
    static constexpr float WhiteFacesUpLimit = 1.0471976f;
    // Contacts within this distance along the ring bend grass, metres.
    static constexpr float GrassReach = 1.3333334f;
    // The part glides this fraction of the way each update, at most this fast (m/s).
    static constexpr float GlideFraction = 0.4f;
    static constexpr float MaxGlideSpeed = 4.5f;
    // Within this distance on both axes a part has arrived, metres.
    static constexpr float ArriveDistance = 0.01f;

protected:
    // The body is in place: the part takes its rest transform, its grass, its crumb interval and
    // its collision filter.
    void Initialize() override;
    void FirstUpdate(float dt) override;

private:
    PlasticineBodyClip& ground_;
    PlasticineItem* item_ = nullptr;
    PlasticinePartBodyClip* previousPart_ = nullptr;
    PlasticinePartBodyClip* nextPart_ = nullptr;
    std::unique_ptr<Content::Effects::GrassController> grass_;
    PlasticineWideBorder* wideBorder_ = nullptr;
    PlasticineSprite* fillSprite_ = nullptr;
    PlasticinePartHighlite* highlite_ = nullptr;
    int wideBorderVertexIndex_ = 0;
    int fillVertexIndex_ = -1;
    std::vector<DustData> dusts_;
    int indexInRing_ = 0;
    float width_;
    bool createGrass_;
    Pelmora2D::Vector2 restPosition_;
    float restAngle_ = 0;
    Pelmora2D::Vector2 targetPosition_;
    float targetAngle_ = 0;
    Pelmora2D::Vector2 speed_{0, 0};
    Pelmora2D::Vector2 upVector_;
    float lastFrameTime_ = 0;
    float crumbTimer_ = 0;
    float crumbInterval_ = 0;
    bool dirty_ = false;
    bool dirtyNextFrame_ = false;
    bool moving_ = false;
    bool facesUp_ = false;
    bool ceiling_ = false;
    bool restartOwner_ = false;
    bool held_ = false;
};

}  // namespace Velvane::Gameplay
