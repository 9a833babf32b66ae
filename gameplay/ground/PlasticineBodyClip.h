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
class PlasticineItem;
class PlasticineOutlineSprite;
class PlasticinePartBodyClip;

// The deformable ground of a level: a closed ring of small kinematic parts whose tops follow a
// smoothed version of the level item's outline. The player pulls it out and pushes it in with a
// finger; the parts keep their new shape until the level restarts, when they glide back to rest.
// The ground has no body of its own. It registers with the play screen, which calls UpdateGraphics
// after every frame's physics. Outline points are metres, listed clockwise (y up).
//
// Drawing: every part knows its index in the ring and has a dirty flag that it raises (with its
// neighbours') whenever it moves; the ground's own dirty flag is raised with any part's.
// UpdateGraphics brings the drawing up to date from the dirty parts and clears every flag.
class PlasticineBodyClip final : public VelvaneBodyClip {
public:
    // Builds the ring from the outline (an InvalidDataException naming the item when the outline
    // has fewer than three distinct points) and its plain drawing, and joins the play screen's
    // grounds.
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
    // After the physics step: the drawing follows the parts that moved.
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
    const std::shared_ptr<PlasticineOutlineSprite>& FillSprite() const noexcept { return fillSprite_; }

    // Chord length of the widest part, metres.
    static constexpr float MaxPartWidth = 0.6f;

private:
    // Builds the ring and numbers its parts from the first item.
    void Create(std::span<const Pelmora2D::Vector2> points);
    static void CheckOutline(std::span<const Pelmora2D::Vector2> points, const Content::Hashtable& config);

    using Drag = std::pair<const Pelmora2D::Input::Touch*, std::shared_ptr<DraggingItem>>;

    std::shared_ptr<PlasticineOutlineSprite> fillSprite_;
    std::vector<std::unique_ptr<PlasticineItem>> items_;
    // One drag per touch, in the order they began.
    std::vector<Drag> drags_;
    PlasticineItem* leftmostItem_ = nullptr;
    PlasticineItem* firstItem_ = nullptr;
    float timeSinceLastMove_ = std::numeric_limits<float>::max();
    bool dirty_ = false;
};

}  // namespace Velvane::Gameplay
