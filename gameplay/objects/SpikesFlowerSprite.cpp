/*
 * Hands the flower's stem to LongNeckSprite as three cross-sections in head pixels and picks the
 * neck colour for the game's look. The neck and base points are fixed at construction, scaled by
 * the view's X scale. The top pair is worked out afresh at each GetPairs call from the flower's
 * EyePoint, so the band follows the eye that the flower moves each update.
 */
#include "gameplay/objects/SpikesFlowerSprite.h"

#include "content/tables/VelvaneConstants.h"
#include "gameplay/objects/SpikesFlowerBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// Half the stem's width at the eye, pixels (times the scale).
constexpr float kEyeHalfWidth = 5;

}  // namespace

// At scale 2 the base spans x = ±12 at y = -64 and the neck spans x = ±6 at y = 0.
SpikesFlowerSprite::SpikesFlowerSprite(SpikesFlowerBodyClip& flower, float scale)
    : flower_(flower),
      scale_(scale),
      stemBaseRight_(Vector2(6, -32) * scale),
      stemBaseLeft_(Vector2(-6, -32) * scale),
      neckLeft_(Vector2(-3, 0) * scale),
      neckRight_(Vector2(3, 0) * scale) {}

void SpikesFlowerSprite::Initialize() {
    LongNeckSprite::Initialize();
    const VelvaneGame& game = flower_.Game();
    // White games get a grey neck and the last chapter gets the flower green; otherwise the base
    // class's colour stays.
    if (game.IsWhite()) {
        SetNeckColor(Content::detail::Rgb(0x999999));
    } else if (game.ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex) {
        SetNeckColor(Content::VelvaneConstants::FlowerGreenColor);
    }
}

void SpikesFlowerSprite::GetPairs(std::vector<PointPair>& pairs) {
    const Vector2 eye = flower_.EyePoint();
    // At scale 2 the top of the band spans the eye's x ± 10.
    const Vector2 across(kEyeHalfWidth * scale_, 0);
    pairs.push_back({eye - across, eye + across});
    pairs.push_back({neckLeft_, neckRight_});
    pairs.push_back({stemBaseRight_, stemBaseLeft_});
}

}  // namespace Velvane::Gameplay
