#pragma once

#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/util/Vector.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Gameplay {

class DraggingItem;
class PlasticineBorder;
class PlasticineHighliteBorder;
class PlasticineItem;
class PlasticinePartBodyClip;
class PlasticineSprite;
class PlasticineWideBorder;
class VelvaneGame;

// The deformable ground of a level: a closed ring of small kinematic parts whose tops follow a
// smoothed version of the level item's outline. The player pulls it out and pushes it in with a
// finger; the parts keep their new shape until the level restarts, when they glide back to rest.
// The ground has no body of its own. It registers with the play screen, which calls UpdateGraphics
// after every frame's physics. Outline points are metres, listed clockwise (y up).
//
// Drawing: four nodes in the play screen's level layer, in level pixels: the filled interior, the
// surface band (a layered glow in the ten-level chapter), the light strips (not in chapter indices
// 4 and 5) and, behind them, the out border that shows how far the ground can be pulled while the
// player drags. Every part has a dirty flag that it raises (with its neighbours') whenever it
// moves; the ground's own flag is raised with any part's. UpdateGraphics rewrites the vertices of
// the dirty parts only and clears every flag.
class PlasticineBodyClip final : public VelvaneBodyClip {
public:
    // Builds the ring from the outline and its drawing, and joins the play screen's grounds. Outline
    // points closer than the weld distance but not equal are welded first (SurfaceCreator; a point
    // given twice is a sharp corner). An InvalidDataException
    // naming the item, before anything is built, when a point is not finite, when fewer than three
    // points lie that far apart, or when the smoothed outline leaves fewer than three chords.
    PlasticineBodyClip(LevelBuilderBase& builder, std::span<const Pelmora2D::Vector2> points, NodePtr clip,
                       std::shared_ptr<Content::Hashtable> config);
    ~PlasticineBodyClip() override;

    // ---- drags ----
    // Starts a drag of the item by the touch, unless a part within seven steps of it along the
    // ring is held by another drag (the touched part itself is not tested).
    bool StartDragItemTouch(PlasticineItem& item, Pelmora2D::Input::Touch& touch);
    // The touch's drag follows it. True.
    bool TouchMove(Pelmora2D::Input::Touch& touch);
    // Ends the touch's drag: its parts are let go and keep their targets.
    void StopDragTouch(Pelmora2D::Input::Touch& touch);
    // The drag of the touch, or null.
    const DraggingItem* DragOf(const Pelmora2D::Input::Touch& touch) const noexcept;
    std::size_t DragCount() const noexcept { return drags_.size(); }

    // ---- the frame ----
    // After the physics step: the out border fades toward visible while a finger moved the ground
    // within the last 2 s, and the drawing follows the parts that moved.
    void UpdateGraphics(float dt);
    // Every part glides back to its rest position and angle. Drags in progress go on.
    void Restart();

    // ---- the ring ----
    PlasticineItem& FirstItem() const noexcept { return *firstItem_; }
    // The item whose part lay leftmost at rest.
    PlasticineItem& LeftmostItem() const noexcept { return *leftmostItem_; }
    // The items in ring order from the first.
    const std::vector<std::unique_ptr<PlasticineItem>>& Items() const noexcept { return items_; }
    std::size_t PartCount() const noexcept { return items_.size(); }
    PlasticinePartBodyClip& Part(std::size_t indexInRing) const;

    bool Dirty() const noexcept { return dirty_; }
    void SetDirty() noexcept { dirty_ = true; }
    // Seconds since a finger last moved the ground (the largest float before any).
    float TimeSinceLastMove() const noexcept { return timeSinceLastMove_; }

    // ---- drawing ----
    const std::shared_ptr<PlasticineSprite>& FillSprite() const noexcept { return fillSprite_; }
    const std::shared_ptr<PlasticineWideBorder>& WideBorder() const noexcept { return wideBorder_; }
    // None in chapter indices 4 and 5.
    const std::shared_ptr<PlasticineHighliteBorder>& HighlightBorder() const noexcept {
        return highlightBorder_;
    }
    const std::shared_ptr<PlasticineBorder>& OutBorder() const noexcept { return outBorder_; }
    // The out border's points: each part's right end, height metres above its box top, in level
    // pixels, along the ring from the first item.
    void GetBorderVerticesOffset(std::vector<Pelmora2D::Vector2>& points, float height) const;

    // Chord length of the widest part, metres.
    static constexpr float MaxPartWidth = 0.6f;
    // The out border's alpha while a finger moves the ground, and its step per frame.
    static constexpr int OutBorderAlpha = 102;
    static constexpr float OutBorderAlphaStep = 5.1f;
    // Seconds after the last move before the out border fades out.
    static constexpr float OutBorderTime = 2;

private:
    // Builds the ring and numbers its parts from the first item.
    void Create(std::span<const Pelmora2D::Vector2> points);
    static void CheckOutline(std::span<const Pelmora2D::Vector2> points, const Content::Hashtable& config);
    // Numbers the parts for the surface band and sizes it.
    void InitBorder(VelvaneGame& game);
    // Lays the fill strip's zigzag over the ring.
    void InitFillSprite();
    void InitFillSpriteVertices(PlasticineItem& a, PlasticineItem& b, int& counter);
    std::shared_ptr<PlasticineBorder> CreateOutBorder(float height) const;
    void UpdateOutBorderAlpha(float dt);

    using Drag = std::pair<const Pelmora2D::Input::Touch*, std::shared_ptr<DraggingItem>>;

    std::shared_ptr<PlasticineSprite> fillSprite_;
    std::shared_ptr<PlasticineWideBorder> wideBorder_;
    std::shared_ptr<PlasticineHighliteBorder> highlightBorder_;
    std::shared_ptr<PlasticineBorder> outBorder_;
    std::vector<std::unique_ptr<PlasticineItem>> items_;
    // One drag per touch, in the order they began.
    std::vector<Drag> drags_;
    PlasticineItem* leftmostItem_ = nullptr;
    PlasticineItem* firstItem_ = nullptr;
    float timeSinceLastMove_ = std::numeric_limits<float>::max();
    bool dirty_ = false;
};

}  // namespace Velvane::Gameplay
