/*
 * Draws the balloon string each frame as a black band plus an outline and a knot sprite. Update
 * reads the middle and end positions relative to the top body and converts them to design units.
 * It then samples a quadratic Bezier whose start, control and end pairs lie across the string at
 * the top, middle and end. Each left and right sample pair goes into the fill strip. The same
 * samples form a closed outline, which UpdateStroke turns into a one-unit stroke strip.
 * DrawPrimitives draws the stroke and then the fill.
 */
#include "gameplay/objects/balloon/BaloonTailSprite.h"

#include <cmath>

#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Vector3;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Graphics::Vertex;
using Pelmora2D::Visual::GraphUtil;
namespace VectorUtil = Pelmora2D::VectorUtil;

namespace {

constexpr Color kBlack(0, 0, 0, 255);
// A squared threshold of 1e-6 means a length of 0.001.
constexpr float kTinySquared = 0.000001f;
// Corners whose mitre cosine is below 0.1 keep two separate normals, so a mitre is at most 10
// units long.
constexpr float kMitreMinCosine = 0.1f;

Vertex BlackVertex(Vector2 p) {
    return Vertex(Vector3(p.X, p.Y, 0), kBlack, Vector2(0, 0));
}

}  // namespace

BaloonTailSprite::BaloonTailSprite(const BaloonTail& tail) : tail_(tail) {}

void BaloonTailSprite::Initialize() {
    PrimitivesNode::Initialize();
    endSprite_ = Node::Create<Pelmora2D::Visual::Sprite>(std::string("newFriend/McBaloonTailEnd"));
    // The knot sprite is a child, so it moves in the same top-relative space as the band.
    AddChild(endSprite_, 0);
}

void BaloonTailSprite::Update(float dt) {
    PrimitivesNode::Update(dt);
    SetVisible(tail_.Visible());

    const Vector2 top = tail_.Top().Position();
    const Vector2 m = Box2DConfig::ToDesignUnits(tail_.Middle().Position() - top);
    const Vector2 e = Box2DConfig::ToDesignUnits(tail_.End().Position() - top);
    // Parts lying on one another (just after a respawn or a teleport put them on one point) give no
    // direction across the band: the band keeps its last shape until they part.
    if (m.LengthSquared() < kTinySquared || (e - m).LengthSquared() < kTinySquared) {
        return;
    }

    // The band's width across the string is TopWidth at the top, zero at the middle control pair
    // and EndWidth at the end, in the end segment's direction.
    const auto start = VectorUtil::GetOrthoPoints({0, 0}, m, TopWidth);
    const auto middle = VectorUtil::GetOrthoPoints(m, e, 0);
    const auto end = VectorUtil::GetOrthoPoints(e, e - m, EndWidth);
    // i runs 0 to 32 inclusive, giving 33 sample pairs, which is 66 fill vertices and 66 outline
    // points.
    for (int i = 0; i <= Segments; ++i) {
        const float t = static_cast<float>(i) / Segments;
        const Vector2 left = GraphUtil::BezierPoint(start[0], middle[0], end[0], t);
        const Vector2 right = GraphUtil::BezierPoint(start[1], middle[1], end[1], t);
        fill_[static_cast<std::size_t>(2 * i)] = BlackVertex(left);
        fill_[static_cast<std::size_t>(2 * i + 1)] = BlackVertex(right);
        outline_[static_cast<std::size_t>(i)] = left;
        // Left samples fill indices 0 to 32 forward and right samples 65 down to 33, so the
        // outline is one closed loop.
        outline_[static_cast<std::size_t>(OutlinePointCount - 1 - i)] = right;
    }
    UpdateStroke();

    endSprite_->SetPosition(e);
    endSprite_->SetRotation(VectorUtil::Atan2(e - m));
}

void BaloonTailSprite::UpdateStroke() {
    constexpr int n = OutlinePointCount;
    // The shoelace sum gives twice the signed area; its sign tells Normal which side is outside.
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = outline_[static_cast<std::size_t>(i)];
        const Vector2 b = outline_[static_cast<std::size_t>((i + 1) % n)];
        area += a.X * b.Y - a.Y * b.X;
    }
    // j reaches n so the first point is written again at the end and the stroke closes; that is 67
    // x 4 = 268 vertices.
    for (int j = 0; j <= n; ++j) {
        const Vector2 b = outline_[static_cast<std::size_t>(j % n)];
        const Vector2 previous = outline_[static_cast<std::size_t>((j + n - 1) % n)];
        const Vector2 next = outline_[static_cast<std::size_t>((j + 1) % n)];
        Vector2 normalIn = Normal(b - previous, area);
        Vector2 normalOut = Normal(next - b, area);
        const Vector2 sum = normalIn + normalOut;
        // Edges that double back give normals that cancel and keep their separate offsets.
        if (sum.LengthSquared() > kTinySquared) {
            const Vector2 unit = sum / sum.Length();
            const float cosine = Vector2::Dot(unit, normalOut);
            if (cosine >= kMitreMinCosine) {
                // At a right-angle corner the cosine is 0.707, so the shared mitre is 1.414 long
                // and stays one unit from both edges.
                normalIn = unit / cosine;
                normalOut = normalIn;
            }
        }
        const auto k = static_cast<std::size_t>(4 * j);
        outlineStrip_[k] = BlackVertex(b + normalIn);
        outlineStrip_[k + 1] = BlackVertex(b);
        outlineStrip_[k + 2] = BlackVertex(b + normalOut);
        outlineStrip_[k + 3] = BlackVertex(b);
    }
}

Vector2 BaloonTailSprite::Normal(Vector2 v, float area) noexcept {
    if (v.LengthSquared() < kTinySquared) {
        return {0, 0};
    }
    const Vector2 u = v / v.Length();
    // For v = (1, 0) and positive area the result is (0, -1); a negative area gives (0, 1).
    return area < 0 ? Vector2(-u.Y, u.X) : Vector2(u.Y, -u.X);
}

void BaloonTailSprite::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    // The stroke goes first, so the fill covers its inner half.
    GraphUtil::DrawTriangleStrip(outlineStrip_);
    GraphUtil::DrawTriangleStrip(fill_);
}

}  // namespace Velvane::Gameplay
