#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Pair.h"
#include "engine/util/Vector.h"
#include "engine/visual/primitives/PrimitivesNode.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

class LevelBuilderBase;
class VelvaneBodyClip;

// A textured ribbon trailing a moving body (a tentacle's tip, the hero): the body's path is sampled
// into points (design units, newest first), each kept for MaxAge updates, and drawn as a strip that
// is Width wide at the head and narrows toward its oldest point; the texture repeats once a pair of
// points. A still body's tail shrinks to nothing in MaxAge updates. Without a body (Body empty) the
// tail shrinks toward FixedEnd.
//
// Its parent's update pass skips it: the owner calls Update once in its own update.
class BlackTail : public Pelmora2D::Visual::PrimitivesNode {
public:
    using PointPair = Pelmora2D::Util::Data::Pair<Pelmora2D::Vector2>;

    // Updates a point lives.
    static constexpr int MaxAge = 40;
    // Design units.
    static constexpr float DefaultWidth = 40.0f;

    // textureName is a loose texture (ClipFactory::GetTexture).
    BlackTail(BodyHandle body, LevelBuilderBase& builder, std::string_view textureName);
    // The hero's tail: the clip's body and builder, "McTailTextureGreen" in the bonus chapter, else
    // "McTailTexture".
    explicit BlackTail(const VelvaneBodyClip& hero);

    // dt is not used: the tail ages by updates.
    void Update(float dt) override;
    // Clamped to [0, 1]; the vertices take it at the next draw.
    void SetOpacityFloat(float value) override;

    LevelBuilderBase& Builder() const noexcept { return builder_; }
    const BodyHandle& Body() const noexcept { return body_; }
    void SetBody(BodyHandle body) { body_ = std::move(body); }
    // Metres: where the tail ends while it has no body.
    Pelmora2D::Vector2 FixedEnd() const noexcept { return fixedEnd_; }
    void SetFixedEnd(Pelmora2D::Vector2 value) noexcept { fixedEnd_ = value; }
    float Width() const noexcept { return width_; }
    void SetWidth(float value) noexcept { width_ = value; }

    const std::vector<Pelmora2D::Vector2>& Points() const noexcept { return points_; }
    const std::vector<int>& Stamps() const noexcept { return stamps_; }
    int Frame() const noexcept { return frame_; }
    Pelmora2D::Vector2 Head() const noexcept { return head_; }
    const std::vector<PointPair>& Pairs() const noexcept { return pairs_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& Vertices() const noexcept { return vertices_; }
    // (a, a, a, a) with a = the opacity x 255, truncated.
    Pelmora2D::Graphics::Color GetTailColor() const noexcept;

protected:
    void Initialize() override;
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    // Takes a new sample of the path when the midpoint moved; true when it did.
    bool Sample();
    void CreatePairs();
    void RemoveTail();

    BodyHandle body_;
    LevelBuilderBase& builder_;
    Pelmora2D::Vector2 fixedEnd_;
    std::vector<Pelmora2D::Vector2> points_;
    std::vector<int> stamps_;
    std::vector<Pelmora2D::Vector2> samples_;
    std::vector<PointPair> pairs_;
    std::vector<Pelmora2D::Graphics::Vertex> vertices_;
    int frame_ = 0;
    float width_ = DefaultWidth;
    Pelmora2D::Vector2 head_;
    Pelmora2D::Vector2 lastPosition_;
    Pelmora2D::Vector2 mid_;
    Pelmora2D::Vector2 lastMid_;
    bool colorDirty_ = false;
};

}  // namespace Velvane::Gameplay
