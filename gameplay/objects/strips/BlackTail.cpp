/*
 * Draws a textured ribbon behind a body. Each update takes the body's position, or the fixed end,
 * in design units. Once the midpoint has moved far enough, it samples the path on a Bezier curve
 * between successive midpoints. It turns the stamped points into pairs that narrow toward the
 * oldest and fills a triangle strip from them. It then drops points older than MaxAge updates.
 * DrawPrimitives only draws what the last Update built.
 */
#include "gameplay/objects/strips/BlackTail.h"

#include <cmath>

#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/primitives/BezierUtil.h"
#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/factory/ClipFactory.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::GraphUtil;

namespace {

// Room for a tail of a fast body; more grows the lists once.
constexpr std::size_t InitialCapacity = 128;
// The midpoint must move further than this (design units) for a new sample, and new points come
// every this many units of its path (rounded up).
constexpr float SampleDistance = 1.0f;
constexpr float PointSpacing = 3.0f;
// Points narrower than this get no pair.
constexpr float MinPairWidth = 1.0f;

const Vector2 Origin(0.0f, 0.0f);

std::string_view HeroTexture(const VelvaneBodyClip& hero) {
    return hero.Game().ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex
               ? "McTailTextureGreen"
               : "McTailTexture";
}

}  // namespace

BlackTail::BlackTail(BodyHandle body, LevelBuilderBase& builder, std::string_view textureName)
    : body_(std::move(body)), builder_(builder) {
    if (body_) {
        lastPosition_ = Box2DConfig::ToDesignUnits(body_.Position());
    }
    points_.reserve(InitialCapacity);
    stamps_.reserve(InitialCapacity);
    pairs_.reserve(InitialCapacity);
    vertices_.reserve(2 * InitialCapacity);
    SetTexture(ClipFactory::GetTexture(textureName));
}

BlackTail::BlackTail(const VelvaneBodyClip& hero)
    : BlackTail(hero.Body(), hero.Builder(), HeroTexture(hero)) {}

void BlackTail::Initialize() {
    PrimitivesNode::Initialize();
    SetUpdating(false);
}

void BlackTail::Update(float /*dt*/) {
    const bool hasBody = !(body_ == BodyHandle());
    head_ = Box2DConfig::ToDesignUnits(hasBody ? body_.Position() : fixedEnd_);
    // While the last position is the origin the tail has not started: this update only records the
    // head and the midpoint as the base for the next update.
    if (lastPosition_ == Origin) {
        lastPosition_ = head_;
        lastMid_ = mid_;
    } else {
        mid_ = (head_ + lastPosition_) / 2.0f;
        const bool sampled = Sample();
        CreatePairs();
        // Two vertices per pair. With fewer than two pairs the strip is left unfilled, and
        // DrawPrimitives, which needs more than three vertices, draws nothing.
        vertices_.resize(2 * pairs_.size());
        if (pairs_.size() > 1) {
            const Pelmora2D::Graphics::Color color = GetTailColor();
            for (std::size_t i = 0; i < pairs_.size(); ++i) {
                const auto u = static_cast<float>(i);
                // u counts pairs, so the texture repeats once a pair; v is 0 on one side of the
                // ribbon and 1 on the other.
                vertices_[2 * i] = {{pairs_[i].First.X, pairs_[i].First.Y, 0}, color, {u, 0}};
                vertices_[2 * i + 1] = {{pairs_[i].Second.X, pairs_[i].Second.Y, 0}, color, {u, 1}};
            }
        }
        // Only a taken sample moves the base forward, so small moves add up until the midpoint is
        // more than SampleDistance from the last one.
        if (sampled) {
            lastMid_ = mid_;
            lastPosition_ = head_;
        }
    }
    RemoveTail();
    ++frame_;
}

bool BlackTail::Sample() {
    if (lastMid_ == Origin) {
        stamps_.insert(stamps_.begin(), frame_);
        points_.insert(points_.begin(), lastPosition_);
        return true;
    }
    const float distance = Vector2::Distance(mid_, lastMid_);
    if (!(distance > SampleDistance)) {
        return false;
    }
    // New points come every PointSpacing of distance, rounded up: a midpoint 7 units away gives
    // ceil(7 / 3) = 3 samples, all stamped with this frame.
    const int count = Pelmora2D::Numbers::TruncateToInt(std::ceil(distance / PointSpacing));
    samples_.clear();
    // lastPosition_ is the control point, so the curve bends toward the path the head took between
    // the two midpoints.
    Pelmora2D::Visual::BezierUtil::GetBezierPoints(lastMid_, lastPosition_, mid_, count, false, samples_);
    stamps_.insert(stamps_.begin(), static_cast<std::size_t>(count), frame_);
    if (points_.empty()) {
        points_.push_back(head_);
    } else {
        points_[0] = head_;
    }
    // After the head, the sample nearest the midpoint first.
    points_.insert(points_.begin() + 1, samples_.rbegin(), samples_.rend());
    return true;
}

void BlackTail::CreatePairs() {
    pairs_.clear();
    const std::size_t n = points_.size();
    for (std::size_t k = n; k-- > 0;) {
        // The loop runs from oldest to newest, so the strip goes from the tail's end to the head.
        // Width shrinks linearly with age: for three points and width 40 the newest gets 30, then
        // 20, the oldest 10.
        const float w = (1.0f - static_cast<float>(k + 1) / static_cast<float>(n + 1)) * width_;
        if (w <= MinPairWidth) {
            continue;
        }
        // Direction runs from the older neighbour to the newer one. The head stands in as the
        // newest point's newer neighbour, and the oldest point serves as its own older one.
        const Vector2 older = k + 1 < n ? points_[k + 1] : points_[k];
        const Vector2 newer = k > 0 ? points_[k - 1] : head_;
        const Vector2 direction = newer - older;
        // Two points on one spot give no direction to lay the ribbon across.
        if (direction == Origin) {
            continue;
        }
        const auto pair = Pelmora2D::VectorUtil::GetOrthoPoints(points_[k], direction, w);
        pairs_.push_back({pair[0], pair[1]});
    }
}

void BlackTail::RemoveTail() {
    // Stamps run newest first, so the oldest sit at the back: at frame 50 every point stamped 10
    // or earlier goes.
    while (!stamps_.empty() && stamps_.back() <= frame_ - MaxAge) {
        stamps_.pop_back();
        if (!points_.empty()) {
            points_.pop_back();
        }
    }
}

Pelmora2D::Graphics::Color BlackTail::GetTailColor() const noexcept {
    const int a = Pelmora2D::Numbers::TruncateToInt(OpacityFloat() * 255.0f);
    return {a, a, a, a};
}

void BlackTail::SetOpacityFloat(float value) {
    if (value == OpacityFloat()) {
        return;
    }
    PrimitivesNode::SetOpacityFloat(value);
    colorDirty_ = true;
}

void BlackTail::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    if (vertices_.size() <= 3) {
        return;
    }
    if (colorDirty_) {
        GraphUtil::SetColor(vertices_, GetTailColor());
    }
    GraphUtil::DrawTriangleStrip(vertices_);
}

}  // namespace Velvane::Gameplay
