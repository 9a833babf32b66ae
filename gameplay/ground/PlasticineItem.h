#pragma once

#include <memory>

#include "engine/util/Vector.h"
#include "gameplay/physics/LinkedListItem.h"

namespace Velvane::Gameplay {

class BodyClip;
class PlasticinePartBodyClip;

// One link of the ground's ring: a part and the geometry it had when it was built. Next lies along
// the part's local +x axis, Previous along -x; the part's local +y points out of the ground. The
// item keeps its part alive; the ground keeps the items.
class PlasticineItem : public LinkedListItem<PlasticineItem> {
public:
    // Links item and part, marks the part dirty and takes the part's rest geometry from its body.
    PlasticineItem(std::shared_ptr<PlasticinePartBodyClip> part, float width);
    ~PlasticineItem();
    PlasticineItem(const PlasticineItem&) = delete;
    PlasticineItem& operator=(const PlasticineItem&) = delete;

    PlasticinePartBodyClip& Part() const noexcept { return *part_; }
    // The chord length the part covers, metres.
    float Width() const noexcept { return width_; }
    // Metres, as built.
    Pelmora2D::Vector2 RestPosition() const noexcept { return restPosition_; }
    // Along the part's local +y as built, NormalLength long.
    Pelmora2D::Vector2 Normal() const noexcept { return normal_; }
    // pi/2 - the normal's direction: the turn that brings the normal upright.
    float NormalAngle() const noexcept { return normalAngle_; }
    // The normal turned a quarter counter-clockwise: along the part's local -x as built.
    Pelmora2D::Vector2 Tangent() const noexcept { return tangent_; }

    // World points of the part's body now, metres: its ends (local (-w/2, 0), (w/2, 0)) and the
    // anchor points two widths out (local (2w, 0), (-2w, 0)).
    Pelmora2D::Vector2 GetLeft() const noexcept;
    Pelmora2D::Vector2 GetRight() const noexcept;
    Pelmora2D::Vector2 GetNextAnchorPosition() const noexcept;
    Pelmora2D::Vector2 GetPreviuosAnchorPosition() const noexcept;
    // The point above the part's centre where its surface band is drawn (local (0, 0.5833333)), in
    // level pixels.
    Pelmora2D::Vector2 GetSurfaceCenter() const noexcept;

    // Where a drag may take the part: wanted (metres) limited by its offset from the rest
    // position, whatever the part's displacement now. Pulled out at most PullReach, pushed in at
    // most PushReach, and sideways at most SideReach when the sideways part is larger.
    Pelmora2D::Vector2 GetTargetPoint(Pelmora2D::Vector2 wanted) const noexcept;

    // Tells the grass of this part and of the parts within reach (metres along the ring) that other
    // presses the ground at x (metres along this part's local x axis); each hears the signed
    // distance from its own centre, and no part hears it twice, however short the ring.
    void UpdateTouchesBodyClipDistance(float x, const BodyClip& other, float reach) const;

    static constexpr float NormalLength = 1.6666667f;
    static constexpr float PullReach = 1.3333334f;
    static constexpr float PushReach = 0.33333334f;
    static constexpr float SideReach = 0.4f;
    // Metres above the part's centre of the surface the band and the grass stand on.
    static constexpr float SurfaceHeight = 0.5833333f;

private:
    Pelmora2D::Vector2 LocalPoint(float x, float y) const noexcept;

    std::shared_ptr<PlasticinePartBodyClip> part_;
    float width_;
    Pelmora2D::Vector2 restPosition_;
    Pelmora2D::Vector2 normal_;
    float normalAngle_;
    Pelmora2D::Vector2 tangent_;
};

}  // namespace Velvane::Gameplay
