/*
 * Runs the strong tentacle on top of SnotBodyClip. Initialize records the rest span and derives
 * the stretch limit and the break length from it. Each Update compares the current span with these
 * and moves a red tint, timing and ending any over-stretch. A drag also drags the parts after the
 * tip, and CanRelease keeps an airborne hero that only this tentacle holds.
 */
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Color.h"
#include "engine/util/Maths.h"
#include "engine/visual/Node.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/strips/TextureSnotSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// At least this much longer than its span before it counts as over-stretched (30 level pixels).
constexpr float kMinStretch = 30.0f / 30.0f;
constexpr float kStretchFactor = 1.25f;
constexpr float kNeckWidthUnits = 10.0f;
constexpr float kTintChange = 0.0001f;

// Clamps the tint to a colour channel; negative or NaN tints give 0 because !(tint > 0) holds for
// them.
int Channel(float tint) {
    if (!(tint > 0)) {
        return 0;
    }
    return tint >= 255.0f ? 255 : static_cast<int>(tint);
}

}  // namespace

StrongSnotBodyClip::StrongSnotBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                                       std::shared_ptr<Content::Hashtable> config)
    : SnotBodyClip(builder, std::move(rope), std::move(clip), std::move(config)) {}

void StrongSnotBodyClip::Initialize() {
    SnotBodyClip::Initialize();
    // Measured after the base set-up, so it is the rest span. With a span of 4 m the limit is
    // max(5, 5) = 5 and the break length 8; with 2 m the limit is max(2.5, 3) = 3.
    initialSpan_ = Span();
    stretchLimit_ = std::max(kStretchFactor * initialSpan_, initialSpan_ + kMinStretch);
    breakLength_ = 2.0f * initialSpan_;
    tint_ = 255;
}

float StrongSnotBodyClip::Span() const {
    return (Body().Position() - Snot().Parts().front().Position()).Length();
}

void StrongSnotBodyClip::InitSizes() {
    SnotBodyClip::InitSizes();
    // Replaces only the neck width that the base InitSizes set.
    SetNeckWidth(Box2DConfig::ToMetres(kNeckWidthUnits));
}

std::string StrongSnotBodyClip::BaseEndClipName() const {
    const VelvaneGame& game = Game();
    // The chapter checks come before the colour checks, so chapters 5, 6 and 4 get their own art
    // whatever IsBlack or IsWhite say.
    if (game.ChapterIndex() == 5) {
        return "McStrongSnotEnd_7";
    }
    if (game.ChapterIndex() == 6) {
        return "McSnotEnd_6";
    }
    if (game.ChapterIndex() == 4) {
        return "McStrongSnotEnd";
    }
    if (game.IsBlack()) {
        return "McStrongSnotEndBlack";
    }
    if (game.IsWhite()) {
        return "McStrongSnotEndWhite";
    }
    return "McStrongSnotEnd";
}

std::shared_ptr<SnotSprite> StrongSnotBodyClip::CreateClip() {
    const VelvaneGame& game = Game();
    const char* texture = "strongSnotTexture";
    if (game.ChapterIndex() == 5) {
        texture = "strongSnotTexture_7";
    } else if (game.ChapterIndex() == 6) {
        texture = "greenStrongSnotTexture";
    } else if (game.ChapterIndex() == 4) {
        texture = "strongSnotTexture";
    } else if (game.IsBlack()) {
        texture = "blackStrongSnotTexture";
    } else if (game.IsWhite()) {
        texture = "whiteStrongSnotTexture";
    }
    return Pelmora2D::Visual::Node::Create<TextureSnotSprite>(game, *this, StartWidth(), NeckWidth(), EndWidth(),
                                                              texture);
}

void StrongSnotBodyClip::UpdateDragBodyPosition(const DragTarget& target, float dt) {
    SnotBodyClip::UpdateDragBodyPosition(target, dt);
    // The parts follow the tip, each kept within its slack of the one nearer the tip.
    const std::vector<BodyHandle>& parts = Snot().Parts();
    const float slack = PartSlack * Snot().Metrics().PartLength;
    Vector2 previous = Body().Position();
    // Walks from index size-2 down toward the root and stops at the first part already within
    // slack, leaving every part before it where it was.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        const BodyHandle& part = parts[i];
        const Vector2 offset = part.Position() - previous;
        const float distance = offset.Length();
        if (!(distance > slack)) {
            break;
        }
        // Puts the part exactly slack from its neighbour along its present direction. With slack
        // 0.6 and a distance of 1.5 it moves to 0.6.
        const Vector2 placed = previous + offset * (slack / distance);
        part.SetTransform(placed, part.Angle());
        previous = placed;
    }
}

bool StrongSnotBodyClip::CanRelease() const {
    if (!IsLinked()) {
        return false;
    }
    auto* hero = dynamic_cast<HeroBodyClip*>(Linked());
    if (hero == nullptr) {
        return true;
    }
    // Gives false only for a hero that is airborne and held by this tentacle alone.
    return hero->OnGround() || hero->LinkCount() > 1;
}

void StrongSnotBodyClip::Update(float dt) {
    SnotBodyClip::Update(dt);
    const float span = Span();
    const bool canRelease = CanRelease();
    const bool overStretched = IsLinked() && span > stretchLimit_;
    const float before = tint_;
    if (canRelease && overStretched) {
        tint_ = Pelmora2D::Maths::StepTo(tint_, 0, TintStep);
        // Releases once the over-stretch has lasted OverStretchSeconds, or at once past the break
        // length; until then the time adds up.
        if (overStretchTime_ > OverStretchSeconds || span > breakLength_) {
            ReleaseSnot();
        } else {
            overStretchTime_ += dt;
        }
    } else {
        float target = 255;
        if (canRelease && span > initialSpan_ && initialSpan_ > 0) {
            // The target falls by 200 per extra rest span. At 1.5 times the rest span it is 255 -
            // 100 = 155, and at 2 times it is 55.
            target = 255 - 200 * (span - initialSpan_) / initialSpan_;
        }
        tint_ = Pelmora2D::Maths::StepTo(tint_, target, TintStep);
        // Any update that is not over-stretched starts the over-stretch timing again from zero.
        overStretchTime_ = 0;
    }
    // Recolours only when the tint actually moved.
    if (std::abs(tint_ - before) >= kTintChange) {
        if (auto* band = dynamic_cast<TextureSnotSprite*>(Sprite().get())) {
            const int channel = Channel(tint_);
            // Red stays full while green and blue fall with the tint, so the band reddens.
            band->SetTextureColor(Pelmora2D::Graphics::Color(255, channel, channel, 255));
        }
    }
}

}  // namespace Velvane::Gameplay
